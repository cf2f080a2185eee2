#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QtTest>

namespace {

const QString RuntimeDir = QStringLiteral(VX_RUNTIME_DIR);
const QStringList Themes = { "Land", "Aqua", "Grasslands", "Granite", "Newspaper" };

// What an image is for decides where it must be see-through.
enum class Role {
    Square, // paints the whole square: opaque everywhere
    Overlay, // a digit drawn over a square: transparent around the ink
    Hint, // candidate mark d: ink only inside cell d of a 3 by 3 grid
    Selection, // translucent overlay: Full, Hor (upper right) or Ver (lower left)
};

struct TileFile {
    QString name;
    Role role;
    QSize size;
    int number; // hint digit, or selection part 0 Full, 1 Hor, 2 Ver
};

// The 46 files of a theme, each drawn at twice the size the board shows it.
QList<TileFile> tileFiles()
{
    const QSize square(94, 94);
    QList<TileFile> files = { { "Square_Enabled.png", Role::Square, square, 0 },
        { "Square_Disabled.png", Role::Square, square, 0 },
        { "Square_Split.png", Role::Square, square, 0 } };
    for (int d = 1; d <= 9; ++d)
        files.append({ QString("numbig_%1.png").arg(d), Role::Overlay, QSize(50, 50), d });
    for (int d = 0; d <= 9; ++d)
        files.append({ QString("numsmall_0%1.png").arg(d), Role::Overlay, QSize(20, 22), d });
    for (int d = 1; d <= 9; ++d)
        files.append({ QString("Square_Prenote_%1.png").arg(d), Role::Hint, square, d });
    const QStringList parts = { "Full", "Hor", "Ver" };
    for (const char* color : { "White", "Black", "Red", "Green", "Blue" })
        for (int part = 0; part < 3; ++part)
            files.append({ QString("Selection_%1_%2.png").arg(parts[part], color), Role::Selection,
                square, part });
    return files;
}

QRect visibleBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool allOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

double meanGray(const QImage& image)
{
    double total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            total += qGray(image.pixel(x, y));
    return total / (image.width() * image.height());
}

double meanGrayOnDiagonal(const QImage& image, bool mainDiagonal)
{
    const int n = image.width();
    double total = 0;
    int count = 0;
    for (int i = n / 10; i < n - n / 10; ++i) {
        if (std::abs(i - n / 2) < n / 10)
            continue; // the diagonals cross in the middle
        total += qGray(image.pixel(i, mainDiagonal ? i : n - 1 - i));
        ++count;
    }
    return total / count;
}

} // namespace

class RuntimeTreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tileImages_data();
    void tileImages();
    void splitDiagonalRunsFromTopLeft_data();
    void splitDiagonalRunsFromTopLeft();
    void logoFitsTheStartWindow();
    void helpPageIsSelfContained();
};

void RuntimeTreeTest::tileImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("role");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("number");
    for (const QString& theme : Themes)
        for (const TileFile& file : tileFiles())
            QTest::newRow(qPrintable(theme + "/" + file.name))
                << RuntimeDir + "Res/Tilesets/" + theme + "/" + file.name << int(file.role)
                << file.size << file.number;
}

void RuntimeTreeTest::tileImages()
{
    QFETCH(QString, path);
    QFETCH(int, role);
    QFETCH(QSize, size);
    QFETCH(int, number);

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);

    if (Role(role) == Role::Square) {
        QVERIFY(allOpaque(image));
        return;
    }
    const QRect ink = visibleBounds(image);
    QVERIFY(!ink.isEmpty());
    QVERIFY(image.hasAlphaChannel());
    const int w = image.width();
    const int h = image.height();
    switch (Role(role)) {
    case Role::Overlay:
        QVERIFY(ink.width() < w && ink.height() < h);
        break;
    case Role::Hint: {
        const QRect cell((number - 1) % 3 * w / 3, (number - 1) / 3 * h / 3, w / 3, h / 3);
        QVERIFY2(cell.contains(ink),
            qPrintable(QString("ink %1,%2 %3x%4")
                           .arg(ink.x())
                           .arg(ink.y())
                           .arg(ink.width())
                           .arg(ink.height())));
        break;
    }
    case Role::Selection: {
        const int upperRight = qAlpha(image.pixel(3 * w / 4, h / 4));
        const int lowerLeft = qAlpha(image.pixel(w / 4, 3 * h / 4));
        QVERIFY(number == 2 ? upperRight == 0 : upperRight > 0);
        QVERIFY(number == 1 ? lowerLeft == 0 : lowerLeft > 0);
        // The middle of the covered part lets the square show through.
        const QPoint inside = number == 1 ? QPoint(2 * w / 3, h / 3)
            : number == 2                 ? QPoint(w / 3, 2 * h / 3)
                                          : QPoint(w / 2, h / 2);
        const int alpha = qAlpha(image.pixel(inside));
        QVERIFY(alpha > 0 && alpha < 160);
        break;
    }
    default:
        break;
    }
}

void RuntimeTreeTest::splitDiagonalRunsFromTopLeft_data()
{
    QTest::addColumn<QString>("theme");
    for (const QString& theme : Themes)
        QTest::newRow(qPrintable(theme)) << theme;
}

// The across clue sits in the upper-right half and the down clue in the
// lower-left half, so the line between them joins the top-left and the
// bottom-right corners: it stands out along that diagonal, not the other.
void RuntimeTreeTest::splitDiagonalRunsFromTopLeft()
{
    QFETCH(QString, theme);
    const QImage split(RuntimeDir + "Res/Tilesets/" + theme + "/Square_Split.png");
    QVERIFY(!split.isNull());
    const double background = meanGray(split);
    const double alongLine = std::abs(meanGrayOnDiagonal(split, true) - background);
    const double otherDiagonal = std::abs(meanGrayOnDiagonal(split, false) - background);
    QVERIFY2(alongLine > otherDiagonal + 60,
        qPrintable(QString("%1 against %2").arg(alongLine).arg(otherDiagonal)));
}

void RuntimeTreeTest::logoFitsTheStartWindow()
{
    // The start window is 320 by 260 with 20 pixels each for the menu and
    // status bars; the logo is centred in what is left.
    const QImage logo(RuntimeDir + "Res/Logo.png");
    QVERIFY(!logo.isNull());
    QVERIFY(logo.width() <= 320 && logo.height() <= 220);
    QVERIFY(logo.width() >= 200 && logo.height() >= 120);
}

void RuntimeTreeTest::helpPageIsSelfContained()
{
    QFile file(RuntimeDir + "Res/Help/index.html");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll()).toLower();
    QVERIFY(page.contains("<html") && page.contains("<style"));
    for (const char* forbidden : { "<script", "<link", "<img", "<iframe", "@import", "url(",
             "src=", "href=\"http", "javascript:" })
        QVERIFY2(!page.contains(forbidden), forbidden);
    // Every action of the menus but Help itself is explained.
    for (const char* entry : { "new game", "create game", "open...", "save...", "save as",
             "save rundown", "solver analysis", "exit", "check difficulty", "solve game",
             "show log window", "graphics settings", "solver settings", "group hints on click",
             "warn user if there is no solution left", "enable logging", "about" })
        QVERIFY2(page.contains(entry), entry);
}

QTEST_GUILESS_MAIN(RuntimeTreeTest)
#include "RuntimeTreeTest.moc"

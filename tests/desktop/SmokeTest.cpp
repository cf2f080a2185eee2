/*
 * Runs the game executable as a child process on the test's X display and polls screenshots until
 * its window has appeared at the centred place VXGeometry gives and the logo matches. One data row
 * builds its own application directory in a temporary directory, with a generated logo, a test
 * theme and the solver's table copied from the run-time tree. The other row runs the shipped tree
 * as it stands. changedShare compares each shot with one taken before start-up to tell whether the
 * window is shown, and findLogo searches offsets around the expected logo position for the best
 * match.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "TestImages.h"
#include "VXGeometry.h"

// Starts the game executable in the virtual X display this test runs in,
// photographs the screen from the root window and looks for the logo.
namespace {

QImage grabScreen()
{
    // Converting to RGB32 gives every shot one format, so pixels compare directly.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Share of the pixels of area that differ between two screenshots.
double changedShare(const QImage& before, const QImage& after, const QRect& area)
{
    // Bounds are inclusive and the area must lie inside both images. For example, a 320x260 window
    // has 83200 pixels, so more than 41600 changed pixels count as shown.
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    }
    return double(changed) / (area.width() * area.height());
}

bool closeColor(QRgb a, QRgb b)
{
    // Each channel may differ by up to 8, which allows for small colour shifts on screen.
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8
        && qAbs(qBlue(a) - qBlue(b)) <= 8;
}

struct LogoMatch {
    double share = 0; // of the sampled opaque logo pixels found on screen
    int samples = 0;
    QPoint at;
};

// Looks for the logo's opaque pixels on screen near where it should be,
// within the part of the screen where it can be seen.
LogoMatch findLogo(const QImage& screen, const QImage& logo, QPoint expected, QRect visible)
{
    LogoMatch best;
    // Samples about 40 steps across each side. A 180x110 logo gives steps of 4 and 2, so at most
    // 45 x 55 = 2475 samples per offset.
    const int stepX = qMax(1, logo.width() / 40);
    const int stepY = qMax(1, logo.height() / 40);
    // Tries 49 x 49 = 2401 offsets, each up to 24 pixels from the expected position.
    for (int dy = -24; dy <= 24; ++dy) {
        for (int dx = -24; dx <= 24; ++dx) {
            const QPoint origin = expected + QPoint(dx, dy);
            int samples = 0;
            int matches = 0;
            for (int y = 0; y < logo.height(); y += stepY) {
                for (int x = 0; x < logo.width(); x += stepX) {
                    const QRgb want = logo.pixel(x, y);
                    const QPoint onScreen = origin + QPoint(x, y);
                    // Pixels that are not fully opaque, or that fall outside visible, are skipped,
                    // so share counts only what could be seen.
                    if (qAlpha(want) != 255 || !visible.contains(onScreen))
                        continue;
                    ++samples;
                    matches += closeColor(screen.pixel(onScreen), want) ? 1 : 0;
                }
            }
            const double share = samples ? double(matches) / samples : 0;
            // The comparison is strict, so the first offset with the best share is kept. If
            // nothing matches anywhere, samples stays 0 and the samples check fails.
            if (share > best.share) {
                best.share = share;
                best.samples = samples;
                best.at = origin;
            }
        }
    }
    return best;
}

} // namespace

class SmokeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsAndShowsLogo_data();
    void startsAndShowsLogo();
};

void SmokeTest::initTestCase()
{
    // The expected window position is computed for this platform and this exact screen size.
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1280, 1024));
}

void SmokeTest::startsAndShowsLogo_data()
{
    QTest::addColumn<bool>("ownAppDir");
    QTest::newRow("test logo in a copied application directory") << true;
    QTest::newRow("shipped run-time tree") << false;
}

void SmokeTest::startsAndShowsLogo()
{
    QFETCH(bool, ownAppDir);

    QTemporaryDir temp;
    // VX_RUNTIME_DIR ends in a slash, as the concatenations with "Res/" show.
    QString dir = VX_RUNTIME_DIR;
    QString exe = VX_GAME_EXE;
    if (ownAppDir) {
        QVERIFY(temp.isValid());
        dir = temp.path() + "/";
        exe = dir + "kakuro_brevando";
        QVERIFY(QFile::copy(VX_GAME_EXE, exe));
        QVERIFY(QDir().mkpath(dir + "Res"));
        QVERIFY(TestImages::patternLogo(180, 110).save(dir + "Res/Logo.png"));
        QVERIFY(TestImages::writeTheme(dir + "Res/Tilesets/Land"));
        // Without the solver's table the game warns at start-up, over the logo.
        QVERIFY(QFile::copy(
            QString(VX_RUNTIME_DIR) + "Res/grouphints.txt", dir + "Res/grouphints.txt"));
    }
    const QString logoPath = dir + "Res/Logo.png";

    // Taken before the game starts, so changes are measured against the empty display.
    const QImage before = grabScreen();
    QProcess game;
    game.setWorkingDirectory(dir);
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    // The guard kills the game whenever a failed check returns early.
    auto stop = qScopeGuard([&game]() {
        game.kill();
        game.waitForFinished(5000);
    });
    game.start(exe, {});
    QVERIFY2(game.waitForStarted(10000), qPrintable(game.errorString()));

    // Where the window and its logo should appear on an otherwise empty display.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint corner = VXGeometry::centeredRect(320, 260, 320, 240, screen).topLeft();
    const QRect window(corner, QSize(320, 260));
    const QRect scrollArea(corner + QPoint(0, 20), QSize(320, 220));
    const QImage logo = QImage(logoPath).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!logo.isNull(), qPrintable(logoPath));
    const QPoint logoAt
        = scrollArea.topLeft() + VXGeometry::logoRect(320, 260, logo.size()).topLeft();

    QImage shot;
    bool windowShown = false;
    LogoMatch match;
    QElapsedTimer waited;
    waited.start();
    // Polls every 200 ms for up to 20 s, and stops early if the game exits.
    while (waited.elapsed() < 20000 && game.state() == QProcess::Running) {
        QTest::qWait(200);
        shot = grabScreen();
        // The window counts as shown once more than half of its expected area has changed.
        windowShown = changedShare(before, shot, window) > 0.5;
        if (windowShown)
            match = findLogo(shot, logo, logoAt, scrollArea);
        if (windowShown && match.share >= 0.95)
            break;
    }
    // The data tag with dashes for spaces names the saved shot, for example
    // "shipped-run-time-tree.png" in the current directory.
    const QString shotName = QString(QTest::currentDataTag()).replace(' ', '-');
    const QString shotPath = QDir::currentPath() + "/" + shotName + ".png";
    shot.save(shotPath);
    // The game must still be running, so an exit during start-up fails here.
    QCOMPARE(game.state(), QProcess::Running);
    QVERIFY2(windowShown, qPrintable("no window at the start-up place; see " + shotPath));

    // Ending it: the game holds nothing that must be saved at this point.
    game.terminate();
    QVERIFY(game.waitForFinished(5000));

    // Checked only after the game has ended, so a failure here leaves no process behind.
    QVERIFY2(match.samples >= 50, "too little of the logo is opaque and visible to judge");
    QVERIFY2(match.share >= 0.95,
        qPrintable(QString("logo found at %1%% of its pixels; see %2")
                       .arg(int(match.share * 100))
                       .arg(shotPath)));
}

QTEST_MAIN(SmokeTest)
#include "SmokeTest.moc"

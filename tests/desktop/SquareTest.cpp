/*
 * Checks the tile images and the square widget that draws a Kakuro field with them. The tileset
 * tests read a theme that TestImages writes to disk, and one that is missing. The painting tests
 * build a tileset in memory whose images are flat colours or transparent overlays with one
 * coloured block, grab the square and probe pixels to tell which image lies where. The mouse and
 * key tests send events straight to the square and watch its signals, its selected half and what
 * reaches its parent.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include "TestImages.h"
#include "VXField.h"
#include "VXKakuroSquarePC.h"
#include "VXTileset.h"

using Probes = QList<QPair<QPoint, QRgb>>;
// Registers the probe list and VXField so both can be Qt Test data columns.
Q_DECLARE_METATYPE(Probes)
Q_DECLARE_METATYPE(VXField)

namespace {

// Colours of the in-memory tileset, one group per image kind.
QRgb squareColor(int kind)
{
    // The field kind picks the colour directly, kinds 0 to 2 as flatTileset fills them.
    return TestImages::flatColor(kind);
}
// Each group starts at its own multiple of ten, so digit 5 gets flatColor(15) and no two images
// share a colour.
QRgb digitColor(int d)
{
    return TestImages::flatColor(10 + d);
}
QRgb clueColor(int d)
{
    return TestImages::flatColor(20 + d);
}
QRgb hintColor(int d)
{
    return TestImages::flatColor(30 + d);
}
QRgb selectionColor(int i)
{
    return TestImages::flatColor(40 + i);
}

// Hint marks and selections are overlays: transparent but for one block,
// so that what lies beneath stays visible elsewhere.
QPoint hintSpot(int d)
{
    // Lays hints on a 3 by 3 grid in 14-pixel steps: d = 1 gives (4, 4), d = 5 gives (18, 18), d =
    // 9 gives (32, 32).
    return QPoint(4 + 14 * ((d - 1) % 3), 4 + 14 * ((d - 1) / 3));
}
QPoint partSpot(int part)
{
    // By the painting rows, part 0 is the whole image, 1 the across half and 2 the down half; each
    // spot is a corner where a 6-pixel block stays inside 47 by 47, e.g. x and y 41 to 46 and 0 to
    // 5.
    const QPoint spots[] = { QPoint(0, 0), QPoint(41, 0), QPoint(0, 41) };
    return spots[part];
}

QPixmap* overlay(QPoint spot, int blockSize, QRgb color)
{
    // ARGB32, so every pixel outside the block can stay fully transparent.
    QImage image(47, 47, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < blockSize; ++y) {
        for (int x = 0; x < blockSize; ++x)
            image.setPixel(spot.x() + x, spot.y() + y, color);
    }
    return new QPixmap(QPixmap::fromImage(image));
}

QPixmap* flat(int size, QRgb color)
{
    return new QPixmap(QPixmap::fromImage(TestImages::flatImage(size, size, color)));
}

// A tileset of flat colours; images of other sizes than the rectangles they
// are drawn into show that each is scaled into its place.
VXTileset* flatTileset()
{
    // Starts from a missing theme, whose slots hold null images, and fills every slot the square
    // draws from.
    auto* tiles = new VXTileset("NoSuchTheme");
    for (int k = 0; k < 3; ++k)
        tiles->squareImage[k] = flat(47, squareColor(k));
    for (int d = 1; d <= 9; ++d) {
        tiles->digitImage[d] = flat(5, digitColor(d));
        tiles->hintImage[d] = overlay(hintSpot(d), 5, hintColor(d));
    }
    for (int d = 0; d <= 9; ++d)
        tiles->clueDigitImage[d] = flat(4, clueColor(d));
    // i % 3 picks the part, so image i is colour i / 3 at part i % 3: image 9 is colour 3 whole,
    // image 14 colour 4 down half.
    for (int i = 0; i < 15; ++i)
        tiles->selectionImage[i] = overlay(partSpot(i % 3), 6, selectionColor(i));
    return tiles;
}

VXField makeField(int kind, int digit = 0, int hints = 0, int across = 0, int down = 0)
{
    // Value-initialised first, so any member not set below is zero.
    VXField field {};
    field.kind = kind;
    field.digit = digit;
    field.hints = hints;
    field.acrossSum = across;
    field.downSum = down;
    return field;
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    // No button is held after a release, the given one otherwise; a move passes NoButton, so
    // nothing is held.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    // Maps the local point to a global one, so both positions in the event agree.
    QMouseEvent event(
        type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Stands as the square's parent and records the key code of every key press it receives.
class KeyRecorder : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

} // namespace

class SquareTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tilesetLoadsEachFileIntoItsSlot();
    void tilesetOfMissingThemeHasNullImages();
    void painting_data();
    void painting();
    void mouseMoveChoosesHalf_data();
    void mouseMoveChoosesHalf();
    void everyPressIsAClick();
    void keysPassToParent();
};

void SquareTest::tilesetLoadsEachFileIntoItsSlot()
{
    // Written beside the test binary, where VXTileset("Aqua") finds it.
    const QString dir = QCoreApplication::applicationDirPath() + "/Res/Tilesets/Aqua";
    QVERIFY(TestImages::writeTheme(dir));
    VXTileset tiles("Aqua");
    // A freshly loaded tileset starts at selection colour 0.
    QCOMPARE(tiles.selectionColor, 0);

    // Slots in the order of themeFiles(): 3 squares, digits 1 to 9, clue digits 0 to 9, hints 1 to
    // 9 and 15 selections, 46 in all.
    QList<QPixmap*> slots(tiles.squareImage, tiles.squareImage + 3);
    slots.append(QList<QPixmap*>(tiles.digitImage + 1, tiles.digitImage + 10));
    slots.append(QList<QPixmap*>(tiles.clueDigitImage, tiles.clueDigitImage + 10));
    slots.append(QList<QPixmap*>(tiles.hintImage + 1, tiles.hintImage + 10));
    slots.append(QList<QPixmap*>(tiles.selectionImage, tiles.selectionImage + 15));
    const QStringList files = TestImages::themeFiles();
    QCOMPARE(slots.size(), files.size());
    for (int k = 0; k < files.size(); ++k) {
        QVERIFY2(slots[k] && !slots[k]->isNull(), qPrintable(files[k]));
        // File k is flat colour k, so the top-left pixel tells which file went into each slot.
        QVERIFY2(slots[k]->toImage().pixel(0, 0) == TestImages::flatColor(k), qPrintable(files[k]));
    }
    // Digit and hint 0 have no file and stay null pointers.
    QVERIFY(tiles.digitImage[0] == nullptr);
    QVERIFY(tiles.hintImage[0] == nullptr);

    // The green down-half selection of Aqua, by name.
    const int greenVer = files.indexOf("Selection_Ver_Green.png");
    // Slot 11 is colour 3, part 2 under the colour * 3 + part layout flatTileset also uses.
    QCOMPARE(tiles.selectionImage[11]->toImage().pixel(0, 0), TestImages::flatColor(greenVer));
}

void SquareTest::tilesetOfMissingThemeHasNullImages()
{
    VXTileset tiles("NoSuchTheme");
    QList<QPixmap*> images(tiles.squareImage, tiles.squareImage + 3);
    images.append(QList<QPixmap*>(tiles.clueDigitImage, tiles.clueDigitImage + 10));
    images.append(QList<QPixmap*>(tiles.selectionImage, tiles.selectionImage + 15));
    for (int d = 1; d <= 9; ++d)
        images << tiles.digitImage[d] << tiles.hintImage[d];
    // 3 + 10 + 15 + 9 + 9 = 46 slots.
    QCOMPARE(images.size(), 46);
    for (QPixmap* image : images)
        QVERIFY(image && image->isNull());

    // Blank, but still a square that paints without fault.
    VXField field = makeField(SplitField, 0, 0, 12, 34);
    VXKakuroSquarePC square(nullptr, &tiles, &field, 0, 0);
    square.resize(47, 47);
    square.selected = true;
    square.deadEndMark = true;
    QVERIFY(!square.grab().isNull());
}

void SquareTest::painting_data()
{
    QTest::addColumn<VXField>("field");
    QTest::addColumn<bool>("deadEnd");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("half");
    QTest::addColumn<Probes>("probes");

    const QRgb white = squareColor(WhiteField);
    const QRgb split = squareColor(SplitField);
    QTest::newRow("white field, empty") << makeField(WhiteField) << false << false << 0 << 0
                                        << Probes { { { 23, 23 }, white }, { { 1, 1 }, white },
                                               { hintSpot(1), white }, { { 46, 46 }, white } };
    QTest::newRow("blocked square draws no digit, mark or clue")
        << makeField(BlockedField, 5, 0x1FF, 12, 34) << false << false << 0 << 0
        << Probes { { { 23, 23 }, squareColor(BlockedField) },
               { { 25, 13 }, squareColor(BlockedField) }, { { 13, 32 }, squareColor(BlockedField) },
               { hintSpot(5), squareColor(BlockedField) } };
    QTest::newRow("split 0 and 7: one clue digit, centred below") // 10 by 11 at (13, 27)
        << makeField(SplitField, 0, 0, 0, 7) << false << false << 0 << 0
        << Probes { { { 13, 27 }, clueColor(7) }, { { 22, 37 }, clueColor(7) },
               { { 12, 32 }, split }, { { 23, 32 }, split }, { { 18, 26 }, split },
               { { 18, 38 }, split }, { { 25, 13 }, split }, { { 35, 13 }, split } };
    // Each two-digit sum is drawn as two scaled clue digits side by side, e.g. the 2 of 23 covers
    // x 20 to 29 and the 3 covers x 30 to 39.
    QTest::newRow("split 23 and 45: two digits side by side")
        << makeField(SplitField, 0, 0, 23, 45) << false << false << 0 << 0
        << Probes { { { 20, 8 }, clueColor(2) }, { { 29, 18 }, clueColor(2) },
               { { 30, 8 }, clueColor(3) }, { { 39, 18 }, clueColor(3) }, { { 19, 13 }, split },
               { { 40, 13 }, split }, { { 8, 27 }, clueColor(4) }, { { 18, 37 }, clueColor(5) },
               { { 28, 32 }, split } };
    QTest::newRow("split 7 across: centred in the room of two")
        << makeField(SplitField, 0, 0, 7, 0) << false << false << 0 << 0
        << Probes { { { 25, 8 }, clueColor(7) }, { { 34, 18 }, clueColor(7) },
               { { 24, 13 }, split }, { { 35, 13 }, split }, { { 13, 32 }, split } };
    QTest::newRow("split 99 and 10")
        << makeField(SplitField, 0, 0, 99, 10) << false << false << 0 << 0
        << Probes { { { 25, 13 }, clueColor(9) }, { { 35, 13 }, clueColor(9) },
               { { 13, 32 }, clueColor(1) }, { { 23, 32 }, clueColor(0) } };
    // A sum of 0 draws nothing, as the rows above show, and 100 and -5 draw nothing either, while
    // 99 and 10 draw both their digits.
    QTest::newRow("split 100 and -5 show nothing")
        << makeField(SplitField, 0, 0, 100, -5) << false << false << 0 << 0
        << Probes { { { 25, 13 }, split }, { { 30, 13 }, split }, { { 35, 13 }, split },
               { { 13, 32 }, split }, { { 18, 32 }, split }, { { 23, 32 }, split } };
    QTest::newRow("digit hides the hint marks")
        << makeField(WhiteField, 5, 0x1FF) << false << false << 0 << 0
        << Probes { { { 11, 11 }, digitColor(5) }, { { 35, 35 }, digitColor(5) },
               { { 10, 23 }, white }, { { 36, 23 }, white }, { hintSpot(1), white },
               { hintSpot(3), white } };
    QTest::newRow("hint marks 2 and 9 overlay the square")
        << makeField(WhiteField, 0, (1 << 1) | (1 << 8)) << false << false << 0 << 0
        << Probes { { hintSpot(2), hintColor(2) }, { hintSpot(9), hintColor(9) },
               { hintSpot(1), white }, { hintSpot(5), white } };
    // The dead-end mark alone draws image 6, colour 2 whole, whatever the colour setting, here 3.
    QTest::newRow("dead end: red full image")
        << makeField(WhiteField) << true << false << 3 << 0
        << Probes { { partSpot(0), selectionColor(6) }, { partSpot(1), white },
               { partSpot(2), white } };
    QTest::newRow("selected blocked square, green, whole")
        << makeField(BlockedField) << false << true << 3 << 0
        << Probes { { partSpot(0), selectionColor(9) },
               { partSpot(1), squareColor(BlockedField) } };
    QTest::newRow("selected split square, blue, down half")
        << makeField(SplitField) << false << true << 4 << 2
        << Probes { { partSpot(2), selectionColor(14) }, { partSpot(0), split },
               { partSpot(1), split } };
    // Selection image 0 lies over image 6 of the dead-end mark at the same spot.
    QTest::newRow("selection drawn over the dead-end mark") << makeField(
        WhiteField) << true << true << 0 << 0 << Probes { { partSpot(0), selectionColor(0) } };
    // Both together: image 6 for the dead end, and image 4, colour 1 across half, for the
    // selection.
    QTest::newRow("dead-end mark beside the across half, black")
        << makeField(SplitField) << true << true << 1 << 1
        << Probes { { partSpot(0), selectionColor(6) }, { partSpot(1), selectionColor(4) } };
}

void SquareTest::painting()
{
    QFETCH(VXField, field);
    QFETCH(bool, deadEnd);
    QFETCH(bool, selected);
    QFETCH(int, color);
    QFETCH(int, half);
    QFETCH(Probes, probes);

    // Static, so it is built once and shared by every row; only the selection colour changes
    // between rows.
    static VXTileset* tiles = flatTileset();
    tiles->selectionColor = color;
    VXKakuroSquarePC square(nullptr, tiles, &field, 3, 4);
    square.resize(47, 47);
    square.deadEndMark = deadEnd;
    square.selected = selected;
    square.selectedHalf = half;

    const QImage image = square.grab().toImage();
    QCOMPARE(image.size(), QSize(47, 47));
    for (const auto& probe : probes) {
        // RGB_MASK drops alpha, so only the colour is compared.
        const QRgb seen = image.pixel(probe.first) & RGB_MASK;
        // On failure, prints the point and both colours as 6-digit hex.
        QVERIFY2(seen == (probe.second & RGB_MASK),
            qPrintable(QString("at (%1, %2): %3, expected %4")
                           .arg(probe.first.x())
                           .arg(probe.first.y())
                           .arg(seen, 6, 16)
                           .arg(probe.second & RGB_MASK, 6, 16)));
    }
}

void SquareTest::mouseMoveChoosesHalf_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("halfBefore");
    QTest::addColumn<int>("halfAfter");

    // Points on or above the diagonal (x >= y) choose the across half 1, points below it the down
    // half 2; e.g. (20, 20) gives 1 and (0, 46) gives 2. Other kinds keep their half.
    QTest::newRow("split, upper right is across") << SplitField << QPoint(30, 10) << 0 << 1;
    QTest::newRow("split, lower left is down") << SplitField << QPoint(10, 30) << 0 << 2;
    QTest::newRow("split, diagonal is across") << SplitField << QPoint(20, 20) << 2 << 1;
    QTest::newRow("split, corner below diagonal") << SplitField << QPoint(0, 46) << 1 << 2;
    QTest::newRow("split, top-left corner") << SplitField << QPoint(0, 0) << 2 << 1;
    QTest::newRow("blocked keeps its half") << BlockedField << QPoint(10, 30) << 0 << 0;
    QTest::newRow("white keeps its half") << WhiteField << QPoint(30, 10) << 2 << 2;
}

void SquareTest::mouseMoveChoosesHalf()
{
    QFETCH(int, kind);
    QFETCH(QPoint, pos);
    QFETCH(int, halfBefore);
    QFETCH(int, halfAfter);

    VXTileset tiles("NoSuchTheme");
    VXField field = makeField(kind);
    VXKakuroSquarePC square(nullptr, &tiles, &field, 2, 5);
    square.resize(47, 47);
    square.selectedHalf = halfBefore;
    QSignalSpy moves(&square, &VXKakuroSquarePC::mouseMoveSignal);

    // A move with no button held: it arrives only with mouse tracking on.
    sendMouse(&square, QEvent::MouseMove, pos, Qt::NoButton);
    QCOMPARE(square.selectedHalf, halfAfter);
    QCOMPARE(moves.count(), 1);
    // The signal carries the square itself.
    QCOMPARE(moves.at(0).at(0).value<VXKakuroSquarePC*>(), &square);
}

void SquareTest::everyPressIsAClick()
{
    VXTileset tiles("NoSuchTheme");
    VXField field = makeField(WhiteField);
    VXKakuroSquarePC square(nullptr, &tiles, &field, 0, 0);
    square.resize(47, 47);
    QSignalSpy clicks(&square, &VXKakuroSquarePC::mouseClickSignal);
    QSignalSpy buttonClicks(&square, &QAbstractButton::clicked);

    // Left, right and middle presses each count as a click, 3 in all.
    for (Qt::MouseButton button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        sendMouse(&square, QEvent::MouseButtonPress, QPoint(5, 5), button);
        sendMouse(&square, QEvent::MouseButtonRelease, QPoint(5, 5), button);
    }
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.at(0).at(0).value<VXKakuroSquarePC*>(), &square);

    // A double click is a press, a release and a double-click event: two clicks.
    clicks.clear();
    sendMouse(&square, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    sendMouse(&square, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
    sendMouse(&square, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
    sendMouse(&square, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
    // The press and the double-click event count; the releases do not.
    QCOMPARE(clicks.count(), 2);

    // The square does not stay down, and QAbstractButton's own clicked signal never fires.
    QVERIFY(!square.isDown());
    QCOMPARE(buttonClicks.count(), 0);
}

void SquareTest::keysPassToParent()
{
    KeyRecorder parent;
    VXTileset tiles("NoSuchTheme");
    VXField field = makeField(WhiteField);
    // A child of the recorder, which deletes it along with itself.
    auto* square = new VXKakuroSquarePC(&parent, &tiles, &field, 0, 0);
    QTest::keyClick(square, Qt::Key_7);
    QTest::keyClick(square, Qt::Key_Space);
    QTest::keyClick(square, Qt::Key_Left);
    // The digit, Space and the arrow key all reach the parent in the order sent.
    QCOMPARE(parent.keys, (QList<int> { Qt::Key_7, Qt::Key_Space, Qt::Key_Left }));
}

QTEST_MAIN(SquareTest)
#include "SquareTest.moc"

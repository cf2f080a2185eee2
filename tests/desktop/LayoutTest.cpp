/*
 * Checks VXGeometry's pure pixel functions against worked numbers, then drives a VXWindowPCTester
 * through its logo, board, editor, resize and maximize states and compares real widget geometry
 * with the same numbers. The helpers build LayoutInput values, and data rows pass them to
 * windowLayout through QFETCH. The window tests rely on a 1280 by 1024 primary screen, which
 * initTestCase checks first. Most of them begin as startup does, with showNormal and then
 * showLogo, before changing state.
 */
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

#include "VXGeometry.h"
#include "VXPixmapWidgetPC.h"
#include "VXWindowPCTester.h"

using VXGeometry::Layout;
using VXGeometry::LayoutInput;

// Registers LayoutInput as a metatype so it can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(LayoutInput)

namespace {

// Builds a play-mode room whose windowHeight equals its height; logoVisible is never set here, so
// only withLogo shows the logo.
LayoutInput room(int width, int height, int boardWidth, int boardHeight)
{
    LayoutInput input;
    input.width = width;
    input.height = height;
    input.boardWidth = boardWidth;
    input.boardHeight = boardHeight;
    input.windowHeight = height;
    input.logoSize = QSize(200, 100);
    return input;
}

LayoutInput withEdit(LayoutInput input)
{
    input.editMode = true;
    return input;
}

LayoutInput withFill(LayoutInput input)
{
    input.fill = true;
    return input;
}

LayoutInput withLogo(LayoutInput input, QSize logo)
{
    input.logoVisible = true;
    input.logoSize = logo;
    return input;
}

// Matches the screen that initTestCase requires, so the window tests and the pure rows share
// centring arithmetic.
const QRect Screen1280(0, 0, 1280, 1024);

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // Pure pixel arithmetic.
    void squareRect_data();
    void squareRect();
    void centeredRect_data();
    void centeredRect();
    void windowSizeWithin_data();
    void windowSizeWithin();
    void scrollArea_data();
    void scrollArea();
    void logoAndBoard();
    void editorPanel_data();
    void editorPanel();
    void editorLabelsHoldTheirText();

    // The window on a 1280 by 1024 screen.
    void startUpPlacesWindowAndTable();
    void showBoard_data();
    void showBoard();
    void returningToLogoKeepsCorner();
    void resizeLaysOutAgain();
    void logoLargerThanWindow();
};

// Runs before every other test; a different screen fails here instead of producing misleading
// offsets later.
void LayoutTest::initTestCase()
{
    // The worked examples assume this screen (see the test's platform configuration).
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
}

// Squares are 47 wide on a 46 pitch from a 10-pixel margin, so neighbours overlap by one pixel;
// for 3,7 that gives x = 46*3+10 = 148 and y = 46*7+10 = 332.
void LayoutTest::squareRect_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("0,0") << 0 << 0 << QRect(10, 10, 47, 47);
    QTest::newRow("1,0 shares a column with 0,0") << 1 << 0 << QRect(56, 10, 47, 47);
    QTest::newRow("0,1") << 0 << 1 << QRect(10, 56, 47, 47);
    QTest::newRow("3,7") << 3 << 7 << QRect(148, 332, 47, 47);
    QTest::newRow("39,39") << 39 << 39 << QRect(1804, 1804, 47, 47);
}

void LayoutTest::squareRect()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QRect, rect);
    const QRect got = VXGeometry::squareRect(column, row);
    QCOMPARE(got, rect);
    // right() is x+width-1, so 10+46*column+46 gives 46*column+56.
    QCOMPARE(got.right(), 46 * column + 56); // inclusive edges
    QCOMPARE(got.bottom(), 46 * row + 56);
}

// Rows centre the clamped size on the given screen; for the logo window, (1280-320)/2 = 480 and
// (1024-260)/2 = 382.
void LayoutTest::centeredRect_data()
{
    QTest::addColumn<QSize>("request");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("logo window") << QSize(320, 260) << QSize(320, 240) << Screen1280
                                 << QRect(480, 382, 320, 260);
    QTest::newRow("analysis table")
        << QSize(800, 600) << QSize(320, 240) << Screen1280 << QRect(240, 212, 800, 600);
    QTest::newRow("10 by 10 board")
        << QSize(530, 550) << QSize(320, 240) << Screen1280 << QRect(375, 237, 530, 550);
    // 208 by 228 is raised to 320 by 240, and then (1024-240)/2 = 392.
    QTest::newRow("raised to the minimum")
        << QSize(208, 228) << QSize(320, 240) << Screen1280 << QRect(480, 392, 320, 240);
    // The cap is the screen less 200 each way, 1080 by 824, which centres at 100,100.
    QTest::newRow("held to the screen less 200")
        << QSize(1864, 1884) << QSize(320, 240) << Screen1280 << QRect(100, 100, 1080, 824);
    // (1001-321)/2 = 340 and (801-261)/2 = 270 after integer truncation.
    QTest::newRow("odd sizes truncate") << QSize(321, 261) << QSize(320, 240)
                                        << QRect(0, 0, 1001, 801) << QRect(340, 270, 321, 261);
    QTest::newRow("small screen") << QSize(320, 260) << QSize(320, 240) << QRect(0, 0, 800, 600)
                                  << QRect(240, 170, 320, 260);
    // Offsets are added to the screen's origin: 1920+375 = 2295.
    QTest::newRow("second screen, right of the first")
        << QSize(530, 550) << QSize(320, 240) << QRect(1920, 0, 1280, 1024)
        << QRect(2295, 237, 530, 550);
    QTest::newRow("screen above the origin")
        << QSize(320, 260) << QSize(320, 240) << QRect(0, -1024, 1280, 1024)
        << QRect(480, -642, 320, 260);
}

void LayoutTest::centeredRect()
{
    QFETCH(QSize, request);
    QFETCH(QSize, minimum);
    QFETCH(QRect, screen);
    QFETCH(QRect, rect);
    QCOMPARE(VXGeometry::centeredRect(
                 request.width(), request.height(), minimum.width(), minimum.height(), screen),
        rect);
}

// Clamps the request between 320 by 240 and the screen less 200, with no centring.
void LayoutTest::windowSizeWithin_data()
{
    QTest::addColumn<QSize>("request");
    QTest::addColumn<QSize>("size");
    QTest::newRow("3 by 3 board raised") << QSize(208, 228) << QSize(320, 240);
    QTest::newRow("10 by 10 board") << QSize(530, 550) << QSize(530, 550);
    QTest::newRow("39 by 39 board held") << QSize(1864, 1884) << QSize(1080, 824);
    QTest::newRow("logo") << QSize(320, 260) << QSize(320, 260);
}

void LayoutTest::windowSizeWithin()
{
    QFETCH(QSize, request);
    QFETCH(QSize, size);
    QCOMPARE(
        VXGeometry::windowSizeWithin(request.width(), request.height(), Screen1280.size()), size);
}

// A fitting board gets an area 9 wider and 10 taller than 46N+11, centred sideways; every fitting
// row also matches y = (height-areaHeight)/2 + 10.
void LayoutTest::scrollArea_data()
{
    QTest::addColumn<LayoutInput>("input");
    QTest::addColumn<QRect>("area");

    QTest::newRow("logo shown: whole room")
        << withLogo(room(320, 260, 10, 10), QSize(200, 100)) << QRect(0, 20, 320, 220);
    QTest::newRow("fill: whole room") << withFill(room(530, 550, 10, 10)) << QRect(0, 20, 530, 510);
    QTest::newRow("fill in edit mode: no room kept")
        << withEdit(withFill(room(530, 550, 10, 10))) << QRect(0, 20, 530, 510);
    // Here the area is 480 by 481; x = (530-480)/2 = 25 and y = (550-481)/2+10 = 44.
    QTest::newRow("10 by 10 in play") << room(530, 550, 10, 10) << QRect(25, 44, 480, 481);
    QTest::newRow("10 by 10 in play, room to spare")
        << room(530, 600, 10, 10) << QRect(25, 69, 480, 481);
    // Edit mode keeps 30 pixels for the panel, so centring in 30 less moves the area 15 up, from
    // 69 to 54.
    QTest::newRow("10 by 10 in edit: 15 higher")
        << withEdit(room(530, 600, 10, 10)) << QRect(25, 54, 480, 481);
    QTest::newRow("10 by 10 in edit, no room for the panel")
        << withEdit(room(530, 550, 10, 10)) << QRect(25, 20, 480, 480);
    QTest::newRow("3 by 3 in a 320 by 240 room") << room(320, 240, 3, 3) << QRect(81, 50, 158, 159);
    // When the board fits neither way, the area is the whole room less 20 above and 20 below:
    // 824-40 = 784.
    QTest::newRow("39 by 39 does not fit") << room(1080, 824, 39, 39) << QRect(0, 20, 1080, 784);
    // Only the height overflows, so the width stays 480, centred at 300, and the height is
    // 824-40-30 = 754 in edit mode.
    QTest::newRow("too tall in edit: 30 shorter")
        << withEdit(room(1080, 824, 10, 39)) << QRect(300, 20, 480, 754);
    // With 472 wide the board still counts as fitting, so (472-480)/2 = -4; at 479 the half pixel
    // truncates to 0; at 471 the area takes the whole width instead.
    QTest::newRow("46W+12 wide starts 4 left of the edge")
        << room(46 * 10 + 12, 600, 10, 5) << QRect(-4, 184, 480, 251);
    QTest::newRow("46W+19 wide starts at the edge")
        << room(46 * 10 + 19, 600, 10, 5) << QRect(0, 184, 480, 251);
    QTest::newRow("46W+11 wide: whole width")
        << room(46 * 10 + 11, 600, 10, 5) << QRect(0, 184, 471, 251);
    // Fitting needs height at least board+61 (241+61 = 302); at 301 the height becomes 301-40 =
    // 261 while the width stays board+9.
    QTest::newRow("height one short of fitting")
        << room(600, 46 * 5 + 71, 5, 5) << QRect(175, 20, 250, 261);
    QTest::newRow("height just fitting")
        << room(600, 46 * 5 + 72, 5, 5) << QRect(175, 35, 250, 251);
}

void LayoutTest::scrollArea()
{
    QFETCH(LayoutInput, input);
    QFETCH(QRect, area);
    QCOMPARE(VXGeometry::windowLayout(input).scrollArea, area);
}

// The logo sits 10 above centre: (530-200)/2 = 165 and (550-100)/2-10 = 215.
void LayoutTest::logoAndBoard()
{
    const Layout layout = VXGeometry::windowLayout(room(530, 550, 10, 10));
    QCOMPARE(layout.board, QRect(0, 0, 471, 471));
    QCOMPARE(layout.logo, QRect(165, 215, 200, 100));

    // A logo larger than the room: negative offsets, truncated toward zero.
    QCOMPARE(VXGeometry::logoRect(320, 260, QSize(341, 263)), QRect(-10, -11, 341, 263));
    QCOMPARE(VXGeometry::logoRect(320, 260, QSize(0, 0)), QRect(160, 120, 0, 0));
}

// Each row gives seven measured text widths, one per panel widget, for a window 550 high; labels
// sit at 550-43 = 507 and boxes at 550-46 = 504.
void LayoutTest::editorPanel_data()
{
    using Row = QList<QRect>;
    QTest::addColumn<QList<int>>("textWidths");
    QTest::addColumn<Row>("rects");
    // Some fixed rects overlap, such as the X label (80..95) and the height box at 90; the test
    // expects these unchanged.
    const Row fixed = { QRect(3, 507, 21, 16), QRect(30, 504, 46, 22), QRect(80, 507, 16, 16),
        QRect(90, 504, 46, 22), QRect(140, 504, 69, 22), QRect(210, 504, 51, 22),
        QRect(260, 504, 61, 22) };
    // Widget `index` widened to `width`, every widget right of it moved `by` right.
    auto widened = [](Row rects, int index, int width, int by) {
        rects[index].setWidth(width);
        for (int i = index + 1; i < rects.size(); ++i)
            rects[i].translate(by, 0);
        return rects;
    };
    QTest::newRow("nothing asked: the fixed row") << QList<int>(7, 0) << fixed;
    QTest::newRow("texts that fit keep the fixed row, overlaps and all")
        << QList<int> { 21, 0, 10, 0, 0, 0, 0 } << fixed;
    // Dim starts at 3, so 3+27 = 30 just reaches the width box at 30 and nothing moves; 29 ends at
    // 32 and pushes the rest 2 right.
    QTest::newRow("Dim: needing 27 is widened and touches the width box")
        << QList<int> { 27, 0, 9, 0, 0, 0, 0 } << widened(fixed, 0, 27, 0);
    QTest::newRow("Dim: needing 29 moves the rest 2 right")
        << QList<int> { 29, 0, 9, 0, 0, 0, 0 } << widened(fixed, 0, 29, 2);
    // The X label at 80 needing 20 ends at 100, which is 10 past the height box at 90.
    QTest::newRow("X needing 20 moves the height box off its text")
        << QList<int> { 0, 0, 20, 0, 0, 0, 0 } << widened(fixed, 2, 20, 10);
    QTest::newRow("both widened: the shifts add up")
        << QList<int> { 29, 0, 20, 0, 0, 0, 0 } << widened(widened(fixed, 2, 20, 10), 0, 29, 2);
}

void LayoutTest::editorPanel()
{
    QFETCH(QList<int>, textWidths);
    QFETCH(QList<QRect>, rects);
    VXGeometry::EditorPanelWidths widths {};
    // Zero-initialised widths keep any entry not in the row at zero.
    std::copy(textWidths.begin(), textWidths.end(), widths.begin());
    const auto got = VXGeometry::editorPanelRects(550, widths);
    QCOMPARE(QList<QRect>(got.begin(), got.end()), rects);
}

// A fault seen: "Dim:" was cut to "Dim". At the test's font each label holds
// its text, and the widget to its right leaves that text uncovered.
void LayoutTest::editorLabelsHoldTheirText()
{
    VXWindowPCTester w;
    w.showNormal();
    w.showBoardOf(10, 10, EditorMode);
    for (QLabel* label : { w.dimLabel, w.xLabel }) {
        const int text = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(label->width() >= text, qPrintable(label->text()));
        QWidget* next = label == w.dimLabel ? w.widthSpinBox : w.heightSpinBox;
        QVERIFY2(next->x() >= label->x() + text, qPrintable(label->text()));
        QCOMPARE(label->y(), w.height() - 43);
    }
}

// The constructor alone already centres the logo-sized window and the 800 by 600 analysis table,
// matching the centeredRect rows.
void LayoutTest::startUpPlacesWindowAndTable()
{
    VXWindowPCTester w;
    QCOMPARE(w.pos(), QPoint(480, 382));
    QCOMPARE(w.qtwAnalysis->pos(), QPoint(240, 212));
    QCOMPARE(w.qtwAnalysis->size(), QSize(800, 600));

    // As the entry function does.
    w.showNormal();
    w.showLogo();
    QCOMPARE(w.pos(), QPoint(480, 382));
    QCOMPARE(w.size(), QSize(320, 260));
    QVERIFY(w.logoWidget->isVisible());
    QCOMPARE(w.scrollArea->geometry(), QRect(0, 20, 320, 220));
    const QSize logo = w.logoWidget->pixmap->size();
    QCOMPARE(w.logoWidget->geometry(), VXGeometry::logoRect(320, 260, logo));
    // The editor panel lies under the scroll area until first hidden; its
    // row moves right only as far as a widened label asks.
    QVERIFY(w.dimLabel->isVisible());
    // The same shift rule as the editor rows: Dim's needed width past the width box at 30, or
    // nothing.
    const int shift = std::max(0, 3 + w.dimLabel->sizeHint().width() - 30);
    // The window is 260 high here, so the boxes sit at 260-46 = 214.
    QCOMPARE(w.saveEditedButton->geometry(), QRect(260 + shift, 214, 61, 22));
}

void LayoutTest::showBoard_data()
{
    QTest::addColumn<int>("boardWidth");
    QTest::addColumn<int>("boardHeight");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("scrollArea");

    // Each window request is the board (46N+11) plus 59 wide and 79 tall; 10 by 10 gives 530 by
    // 550.
    QTest::newRow("10 by 10") << 10 << 10 << QRect(375, 237, 530, 550) << QRect(25, 44, 480, 481);
    // Asked 208 by 228, raised to 320 by 240 and then by the minimum size to
    // 320 by 260; the layout keeps the 240 it was given.
    QTest::newRow("3 by 3") << 3 << 3 << QRect(480, 382, 320, 260) << QRect(81, 50, 158, 159);
    QTest::newRow("39 by 39") << 39 << 39 << QRect(100, 100, 1080, 824) << QRect(0, 20, 1080, 784);
}

void LayoutTest::showBoard()
{
    QFETCH(int, boardWidth);
    QFETCH(int, boardHeight);
    QFETCH(QRect, window);
    QFETCH(QRect, scrollArea);

    VXWindowPCTester w;
    w.showNormal();
    w.showLogo();
    w.showBoardOf(boardWidth, boardHeight);
    QCOMPARE(QRect(w.pos(), w.size()), window);
    QCOMPARE(w.scrollArea->geometry(), scrollArea);
    // The board widget is exactly 46N+11 square, e.g. 471 for ten columns.
    QCOMPARE(w.boardWidget->size(), QSize(46 * boardWidth + 11, 46 * boardHeight + 11));
}

// Returning to the logo shrinks the window to 320 by 260 but keeps the corner at 100,100 instead
// of centring it again at 480,382.
void LayoutTest::returningToLogoKeepsCorner()
{
    VXWindowPCTester w;
    w.showNormal();
    w.showLogo();
    w.showBoardOf(39, 39);
    QCOMPARE(w.pos(), QPoint(100, 100));
    w.hideAllWidgets();
    w.showLogo();
    QCOMPARE(w.size(), QSize(320, 260));
    QCOMPARE(w.pos(), QPoint(100, 100));
    QCOMPARE(w.scrollArea->geometry(), QRect(0, 20, 320, 220));
}

void LayoutTest::resizeLaysOutAgain()
{
    VXWindowPCTester w;
    w.showNormal();
    w.showLogo();
    w.showBoardOf(5, 5);
    // For 5 by 5 (241 board): x = (700-250)/2 = 225, y = (600-251)/2+10 = 184, and the Dim label
    // is at 600-43 = 557.
    w.resize(700, 600);
    QCOMPARE(w.size(), QSize(700, 600));
    // Fill false: the area just holds the board, centred; the panel follows the bottom.
    QCOMPARE(w.scrollArea->geometry(), QRect(225, 184, 250, 251));
    QCOMPARE(w.dimLabel->pos(), QPoint(3, 557));

    // In a maximized window the board is spread over the whole room.
    w.showMaximized();
    // Maximizing may finish only after later window-system events, so this polls instead of
    // checking once.
    QTRY_VERIFY(w.isMaximized());
    const QSize before = w.size();
    const QPoint corner = w.pos();
    w.hideAllWidgets();
    // Showing the board again must keep the maximized size and position and use fill, leaving the
    // area the room less 40.
    w.showBoard();
    QCOMPARE(w.size(), before);
    QCOMPARE(w.pos(), corner);
    QCOMPARE(w.scrollArea->geometry(), QRect(0, 20, before.width(), before.height() - 40));
}

void LayoutTest::logoLargerThanWindow()
{
    VXWindowPCTester w;
    *w.logoWidget->pixmap = QPixmap(341, 263);
    w.showNormal();
    w.showLogo();
    QCOMPARE(w.logoWidget->geometry(), QRect(-10, -11, 341, 263));
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"

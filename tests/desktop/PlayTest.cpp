/*
 * Drives VXWindowPCTester with keys, clicks and pointer moves, and checks what play does to the
 * board: digits and hint bits in fields, the selected square and its half, the status bar's
 * "Fields [filled/white]" count, and which dialogs come up. Most tests use a 3 by 3 example puzzle
 * that init and exampleWindow write afresh into a new temporary directory for each test. Larger
 * tests play library or shared puzzles. The status bar is set to "-" after loading, so a test can
 * tell whether an input refreshed it. A ModalScript with no answers fails the test on any dialog,
 * which is how "no dialog" is asserted.
 */
#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTestEventList>

#include <memory>

#include "ModalScript.h"
#include "PlayInput.h"
#include "TestPuzzles.h"
#include "VXWindowPCTester.h"

namespace {

// The text of the box that reports a solved board.
const QString Solved = "Congratulations, you solved the puzzle!";
// Put in the status bar after loading, so an unchanged "-" means the input did not refresh it.
const QString NotRefreshed = "-";

void select(VXWindowPCTester& w, QPoint square, int half = 0)
{
    // The QPoint holds the column in x and the row in y.
    selectSquare(w, square.x(), square.y(), half);
}

// The hint bits of the example's four white fields, in row-major order.
QList<int> whiteHints(VXWindowPCTester& w)
{
    // fieldAt takes column then row: the whites are (1,1), (2,1), (1,2) and (2,2).
    return { w.kakuro.fieldAt(1, 1).hints, w.kakuro.fieldAt(2, 1).hints,
        w.kakuro.fieldAt(1, 2).hints, w.kakuro.fieldAt(2, 2).hints };
}

// Keys arrive where the platform would deliver them: at the focus widget.
void press(VXWindowPCTester& w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::focusWidget();
    // With no focus widget the key goes to the window itself.
    QTest::keyClick(target ? target : &w, key, modifiers);
}

bool selectedSquareInView(VXWindowPCTester& w)
{
    QWidget* viewport = w.scrollArea->viewport();
    // The square's rectangle in viewport coordinates must lie wholly inside the viewport.
    const QRect place(w.ksqSelected->mapTo(viewport, QPoint(0, 0)), w.ksqSelected->size());
    return viewport->rect().contains(place);
}

} // namespace

class PlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void fieldKeys_data();
    void fieldKeys();
    void arrowKeys_data();
    void arrowKeys();
    void keysWithoutSelection();
    void arrowsScrollSelectionIntoView();
    void groupHints_data();
    void groupHints();
    void editToggles_data();
    void editToggles();
    void solvedBoxOnEverySolvingInput();
    void noSolvedBoxWithoutPuzzle_data();
    void noSolvedBoxWithoutPuzzle();
    void playsPuzzleToTheEnd_data();
    void playsPuzzleToTheEnd();
    void keysOverTheBoardReachIt_data();
    void keysOverTheBoardReachIt();

private:
    // A shown window playing the 3 by 3 example: split squares (1,0) down 3,
    // (2,0) down 4, (0,1) across 4 and (0,2) across 3; (0,0) blocked.
    std::unique_ptr<VXWindowPCTester> exampleWindow();

    // Replaced in init before each test, which removes the previous test's directory with the old
    // object.
    std::unique_ptr<QTemporaryDir> temp;
};

void PlayTest::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
}

std::unique_ptr<VXWindowPCTester> PlayTest::exampleWindow()
{
    const QString example = temp->filePath("example.vxg");
    // loadGameFile reads the file directly, so no file dialog comes up.
    writeTextFile(example, puzzleText(exampleSolution()));
    auto w = std::make_unique<VXWindowPCTester>();
    w->show();
    w->loadGameFile(example);
    w->statusBar()->showMessage(NotRefreshed);
    return w;
}

void PlayTest::fieldKeys_data()
{
    QTest::addColumn<QPoint>("square");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("hints");

    const QPoint white(1, 1);
    const QPoint split(1, 0);
    const QPoint blocked(0, 0);
    // The hint bit of digit d is 1 << (d - 1): 5 gives 16, and a second digit replaces the first's
    // bit, 8 giving 128.
    QTest::newRow("5: the digit and its bit alone") << white << keys({ Qt::Key_5 }) << 5 << 16;
    QTest::newRow("5 then 8: the second digit and its bit")
        << white << keys({ Qt::Key_5, Qt::Key_8 }) << 8 << 128;
    // The first Delete removes the digit and the second the mark.
    QTest::newRow("5, Delete: the mark of 5 stays")
        << white << keys({ Qt::Key_5, Qt::Key_Delete }) << 0 << 16;
    QTest::newRow("5, Delete, Delete: the mark goes too")
        << white << keys({ Qt::Key_5, Qt::Key_Delete, Qt::Key_Delete }) << 0 << 0;
    // Control toggles marks: 3 on and off again, leaving 5 and 9, 16 | 256 = 272.
    QTest::newRow("Control marks toggle")
        << white << keys({ Qt::Key_3, Qt::Key_5, Qt::Key_3, Qt::Key_9 }, Qt::ControlModifier) << 0
        << (16 | 256);
    // 7 sets the digit and bit 64; Control+2 adds bit 2 without touching the digit.
    QTest::newRow("Control marks stay hidden under a digit")
        << white << keys({ Qt::Key_7 }) + keys({ Qt::Key_2 }, Qt::ControlModifier) << 7 << (64 | 2);
    QTest::newRow("the hidden marks show once the digit is deleted")
        << white
        << keys({ Qt::Key_7 }) + keys({ Qt::Key_2 }, Qt::ControlModifier) + keys({ Qt::Key_Delete })
        << 0 << (64 | 2);
    QTest::newRow("a digit after a Control mark is a digit again")
        << white << keys({ Qt::Key_2 }, Qt::ControlModifier) + keys({ Qt::Key_5 }) << 5 << 16;
    QTest::newRow("Control+Delete acts as Delete")
        << white << keys({ Qt::Key_4 }) + keys({ Qt::Key_Delete }, Qt::ControlModifier) << 0 << 8;
    QTest::newRow("keypad digits count")
        << white << keys({ Qt::Key_6 }, Qt::KeypadModifier) << 6 << 32;
    // 0 is no digit here, and letters and Backspace leave the field alone.
    QTest::newRow("0, letters and Backspace do nothing")
        << white << keys({ Qt::Key_0, Qt::Key_A, Qt::Key_Backspace }) << 0 << 0;
    QTest::newRow("a digit on a split square changes nothing")
        << split << keys({ Qt::Key_5, Qt::Key_Delete }) << 0 << 0;
    QTest::newRow("a Control mark on a split square changes nothing")
        << split << keys({ Qt::Key_5 }, Qt::ControlModifier) << 0 << 0;
    QTest::newRow("a digit on a blocked square changes nothing")
        << blocked << keys({ Qt::Key_5 }) + keys({ Qt::Key_5 }, Qt::ControlModifier) << 0 << 0;
}

void PlayTest::fieldKeys()
{
    QFETCH(QPoint, square);
    QFETCH(QTestEventList, events);
    QFETCH(int, digit);
    QFETCH(int, hints);

    auto w = exampleWindow();
    // Kind and clue taken before the keys, to show the keys never change them.
    const int kind = w->kakuro.fieldAt(square.x(), square.y()).kind;
    const int acrossSum = w->kakuro.fieldAt(square.x(), square.y()).acrossSum;
    select(*w, square);
    // No answers: a dialog would fail the test, and three empty whites cannot be a solved board.
    ModalScript script;
    // Keys go to the scroll area, which holds the board.
    events.simulate(w->scrollArea);

    const VXField& field = w->kakuro.fieldAt(square.x(), square.y());
    QCOMPARE(field.digit, digit);
    QCOMPARE(field.hints, hints);
    QCOMPARE(field.kind, kind);
    QCOMPARE(field.acrossSum, acrossSum);
    QCOMPARE(script.seen.size(), 0);
    // A digit fills one of the four whites; every other case leaves none filled.
    QCOMPARE(w->statusBar()->currentMessage(), QString("Fields [%1/4]").arg(digit ? 1 : 0));
}

void PlayTest::arrowKeys_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("startHalf");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QPoint>("selected");
    QTest::addColumn<int>("half");
    QTest::addColumn<bool>("statusRefreshed");

    const QPoint corner(0, 0);
    const QPoint downSplit(1, 0); // left of it the corner, below it a white field
    const QPoint acrossSplit(0, 1);
    const QPoint white(1, 1);
    // Halves: 1 is the across half, 2 the down half, 0 a whole square such as a white or the
    // blocked corner.
    QTest::newRow("Left on the across half only switches to the down half")
        << downSplit << 1 << keys({ Qt::Key_Left }) << downSplit << 2 << false;
    QTest::newRow("a second Left moves on")
        << downSplit << 1 << keys({ Qt::Key_Left, Qt::Key_Left }) << corner << 0 << true;
    QTest::newRow("Right on the down half only switches to the across half")
        << acrossSplit << 2 << keys({ Qt::Key_Right }) << acrossSplit << 1 << false;
    QTest::newRow("Up on the down half only switches")
        << downSplit << 2 << keys({ Qt::Key_Up }) << downSplit << 1 << false;
    QTest::newRow("Down on the across half only switches")
        << acrossSplit << 1 << keys({ Qt::Key_Down }) << acrossSplit << 2 << false;
    QTest::newRow("Left on the down half moves")
        << downSplit << 2 << keys({ Qt::Key_Left }) << corner << 0 << true;
    QTest::newRow("a split reached by Right gets the down half")
        << corner << 0 << keys({ Qt::Key_Right }) << downSplit << 2 << true;
    QTest::newRow("a split reached by Up gets the down half")
        << white << 0 << keys({ Qt::Key_Up }) << downSplit << 2 << true;
    QTest::newRow("a split reached by Left gets the across half")
        << white << 0 << keys({ Qt::Key_Left }) << acrossSplit << 1 << true;
    QTest::newRow("a split reached by Down gets the across half")
        << corner << 0 << keys({ Qt::Key_Down }) << acrossSplit << 1 << true;
    QTest::newRow("Right from the across half into a white field")
        << acrossSplit << 1 << keys({ Qt::Key_Right }) << white << 0 << true;
    // At an edge the selection stays, yet the status bar is still refreshed.
    QTest::newRow("column 0: Left stays")
        << corner << 0 << keys({ Qt::Key_Left }) << corner << 0 << true;
    QTest::newRow("row 0: Up stays") << corner << 0 << keys({ Qt::Key_Up }) << corner << 0 << true;
    QTest::newRow("last column: Right stays")
        << QPoint(2, 2) << 0 << keys({ Qt::Key_Right }) << QPoint(2, 2) << 0 << true;
    QTest::newRow("last row: Down stays")
        << QPoint(2, 2) << 0 << keys({ Qt::Key_Down }) << QPoint(2, 2) << 0 << true;
    QTest::newRow("a walk round the white block")
        << white << 0 << keys({ Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up }) << white
        << 0 << true;
}

void PlayTest::arrowKeys()
{
    QFETCH(QPoint, start);
    QFETCH(int, startHalf);
    QFETCH(QTestEventList, events);
    QFETCH(QPoint, selected);
    QFETCH(int, half);
    QFETCH(bool, statusRefreshed);

    auto w = exampleWindow();
    select(*w, start, startHalf);
    events.simulate(w->scrollArea);

    VXKakuroSquarePC* expected = w->square(selected.x(), selected.y());
    QVERIFY(w->ksqSelected == expected);
    QCOMPARE(expected->selectedHalf, half);
    // Exactly one square carries the selected flag.
    for (VXKakuroSquarePC* square : w->ksqSquares)
        QCOMPARE(square->selected, square == expected);
    QCOMPARE(
        w->statusBar()->currentMessage(), statusRefreshed ? QString("Fields [0/4]") : NotRefreshed);
}

// Without a selected square only digits act (they run the solved check);
// the rest change nothing but the status text.
void PlayTest::keysWithoutSelection()
{
    auto w = exampleWindow();
    // Loading a game leaves no square selected.
    QVERIFY(w->ksqSelected == nullptr);
    const QList<int> before = whiteHints(*w);
    ModalScript script;
    (keys({ Qt::Key_Left, Qt::Key_Space, Qt::Key_Delete, Qt::Key_5 })
        + keys({ Qt::Key_5 }, Qt::ControlModifier))
        .simulate(w->scrollArea);
    QVERIFY(w->ksqSelected == nullptr);
    QCOMPARE(whiteHints(*w), before);
    // One of these keys still refreshes the status text, with no field filled.
    QCOMPARE(w->statusBar()->currentMessage(), QString("Fields [0/4]"));
    QCOMPARE(script.seen.size(), 0);
}

void PlayTest::arrowsScrollSelectionIntoView()
{
    VXWindowPCTester w;
    w.show();
    // Puzzle 064 is large enough to need both scroll bars at 400 by 300.
    w.loadGameFile(libraryPuzzle("064"));
    w.resize(400, 300);
    // Lets the resize and the scroll bars settle before their ranges are checked.
    QCoreApplication::processEvents();
    QScrollBar* across = w.scrollArea->horizontalScrollBar();
    QScrollBar* down = w.scrollArea->verticalScrollBar();
    QVERIFY(across->maximum() > 0 && down->maximum() > 0);
    select(w, QPoint(0, 0));

    for (Qt::Key key : { Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up }) {
        // Thirty steps each way; the selection must be fully visible after every step.
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(w.scrollArea, key);
            QVERIFY2(selectedSquareInView(w),
                qPrintable(QString("square %1,%2 out of view")
                               .arg(w.ksqSelected->column)
                               .arg(w.ksqSelected->row)));
        }
        // Moving right must have scrolled sideways at least once, and down must have scrolled
        // down.
        if (key == Qt::Key_Right)
            QVERIFY(across->value() > 0);
        if (key == Qt::Key_Down)
            QVERIFY(down->value() > 0);
    }
    QVERIFY(w.ksqSelected == w.square(0, 0));
    QVERIFY(across->value() < 46 && down->value() < 46);
}

void PlayTest::groupHints_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("square");
    QTest::addColumn<int>("half");
    QTest::addColumn<bool>("groupHintsOn");
    QTest::addColumn<QList<int>>("hints");

    const QList<int> none { 0, 0, 0, 0 };
    // The down run of 3 under (1,0) can only be 1 + 2, so (1,1) and (1,2) get bits 1 | 2 = 3.
    QTest::newRow("down half: the down run of 3 gets 1 and 2")
        << int(PlayMode) << QPoint(1, 0) << 2 << true << QList<int> { 3, 0, 3, 0 };
    // Down 4 under (2,0) is 1 + 3: bits 1 | 4 = 5 on (2,1) and (2,2).
    QTest::newRow("whole square counts as the down half")
        << int(PlayMode) << QPoint(2, 0) << 0 << true << QList<int> { 0, 5, 0, 5 };
    // Across 4 beside (0,1) is 1 + 3: bits 5 on (1,1) and (2,1).
    QTest::newRow("across half: the across run of 4 gets 1 and 3")
        << int(PlayMode) << QPoint(0, 1) << 1 << true << QList<int> { 5, 5, 0, 0 };
    QTest::newRow("Group Hints on Click unchecked")
        << int(PlayMode) << QPoint(1, 0) << 2 << false << none;
    QTest::newRow("a white field") << int(PlayMode) << QPoint(1, 1) << 0 << true << none;
    QTest::newRow("no game in play") << int(NoGameMode) << QPoint(1, 0) << 2 << true << none;
}

// Space on the selected square does what a click on it does.
void PlayTest::groupHints()
{
    QFETCH(int, mode);
    QFETCH(QPoint, square);
    QFETCH(int, half);
    QFETCH(bool, groupHintsOn);
    QFETCH(QList<int>, hints);

    // Each row runs twice, by click and by Space, on a fresh window each time.
    for (bool bySpace : { false, true }) {
        auto w = exampleWindow();
        // Set directly, without the menu that would switch modes.
        w->gameMode = mode;
        w->groupHintsAct->setChecked(groupHintsOn);
        select(*w, square, half);
        if (bySpace)
            QTest::keyClick(w->scrollArea, Qt::Key_Space);
        else
            QTest::mouseClick(w->ksqSelected, Qt::LeftButton);
        QCOMPARE(whiteHints(*w), hints);
        QCOMPARE(w->statusBar()->currentMessage(), QString("Fields [0/4]"));
        // Neither the click nor Space changes the selected half.
        QCOMPARE(w->ksqSelected->selectedHalf, half);
    }
}

void PlayTest::editToggles_data()
{
    QTest::addColumn<QPoint>("square");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("newKind");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("hints");

    // The field starts with digit 7, its mark, and clue sums 12 and 34. The
    // clue update after the click makes a square beside white runs a split
    // square.
    QTest::newRow("white to blocked: digit and sums go, the mark stays")
        << QPoint(1, 1) << int(WhiteField) << 1 << int(SplitField) << 0 << 64;
    QTest::newRow("and back: a white field showing the mark")
        << QPoint(1, 1) << int(WhiteField) << 2 << int(WhiteField) << 0 << 64;
    QTest::newRow("split to white, keeping everything")
        << QPoint(2, 2) << int(SplitField) << 1 << int(WhiteField) << 7 << 64;
    QTest::newRow("blocked to white")
        << QPoint(2, 2) << int(BlockedField) << 1 << int(WhiteField) << 7 << 64;
    QTest::newRow("row 0 never changes")
        << QPoint(1, 0) << int(SplitField) << 1 << int(SplitField) << 7 << 64;
    QTest::newRow("column 0 never changes")
        << QPoint(0, 2) << int(SplitField) << 1 << int(SplitField) << 7 << 64;
}

// In edit mode a click, and Space on the selected square, toggle a square.
void PlayTest::editToggles()
{
    QFETCH(QPoint, square);
    QFETCH(int, kind);
    QFETCH(int, clicks);
    QFETCH(int, newKind);
    QFETCH(int, digit);
    QFETCH(int, hints);

    for (bool bySpace : { false, true }) {
        auto w = exampleWindow();
        w->gameMode = EditorMode;
        VXField& field = w->kakuro.fieldAt(square.x(), square.y());
        // Digit 7 with its own mark, bit 64, and across sum 34 and down sum 12.
        field = VXField { kind, 7, 0, 34, 12, 64 };
        // Half 1 is selected so that a toggle can be seen resetting it to 0.
        select(*w, square, 1);
        ModalScript script;
        for (int i = 0; i < clicks; ++i) {
            if (bySpace)
                QTest::keyClick(w->scrollArea, Qt::Key_Space);
            else
                w->ksqMouseClickSlot(w->ksqSelected);
        }
        QCOMPARE(field.kind, newKind);
        QCOMPARE(field.digit, digit);
        QCOMPARE(field.hints, hints);
        // Sums go when a white field turns blocked; a clue square then carries
        // the sums of its runs, whose fields are empty.
        const bool cleared = kind == WhiteField || newKind != WhiteField;
        QCOMPARE(field.acrossSum, cleared ? 0 : 34);
        QCOMPARE(field.downSum, cleared ? 0 : 12);
        // Squares in row 0 or column 0 are never toggled and keep half 1; a toggled square's
        // selection becomes the whole square.
        const bool toggled = square.x() != 0 && square.y() != 0;
        QCOMPARE(w->ksqSelected->selectedHalf, toggled ? 0 : 1);
        QCOMPARE(script.seen.size(), 0);
        // Only the prefix: the count depends on which squares are white after the toggle.
        QVERIFY(w->statusBar()->currentMessage().startsWith("Fields ["));
    }
}

// While the board stays solved, every input that checks asks again: digits,
// and group hints on a split square; marks, moves and Delete do not.
void PlayTest::solvedBoxOnEverySolvingInput()
{
    auto w = exampleWindow();
    w->groupHintsAct->setChecked(true);
    // One Ok answer for each solved box this test expects.
    ModalScript script({ ModalScript::press(QMessageBox::Ok), ModalScript::press(QMessageBox::Ok),
        ModalScript::press(QMessageBox::Ok), ModalScript::press(QMessageBox::Ok) });

    select(*w, QPoint(1, 1));
    // The solution is 1 and 3 on row 1, 2 and 1 on row 2; this leaves (1,2) empty, selected last.
    keys({ Qt::Key_1, Qt::Key_Right, Qt::Key_3, Qt::Key_Down, Qt::Key_1, Qt::Key_Left })
        .simulate(w->scrollArea);
    QCOMPARE(script.seen.size(), 0);
    // The last digit completes the board and brings the first solved box.
    QTest::keyClick(w->scrollArea, Qt::Key_2);
    QCOMPARE(script.texts(), QStringList { Solved });
    QCOMPARE(script.seen[0].title, QString("Solved!"));
    QCOMPARE(script.seen[0].icon, QMessageBox::Information);
    QCOMPARE(script.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(w->statusBar()->currentMessage(), QString("Fields [4/4]"));

    // Repeating the digit checks again and shows a second box.
    QTest::keyClick(w->scrollArea, Qt::Key_2); // the same digit again
    QCOMPARE(script.seen.size(), 2);
    (keys({ Qt::Key_7 }, Qt::ControlModifier) + keys({ Qt::Key_Up, Qt::Key_Left }))
        .simulate(w->scrollArea);
    QCOMPARE(script.seen.size(), 2);
    // groupHintsAct was checked above, so this click on a split square also checks.
    w->ksqMouseClickSlot(w->square(1, 0)); // group hints on a split square
    QCOMPARE(script.seen.size(), 3);
    // Cleared directly, with no key that would move a selection.
    w->ksqSelected = nullptr; // a digit with nothing selected still checks
    QTest::keyClick(w->scrollArea, Qt::Key_9);
    QCOMPARE(script.seen.size(), 4);
    select(*w, QPoint(2, 2));
    // Delete on the solved board checks nothing, so no fifth box.
    QTest::keyClick(w->scrollArea, Qt::Key_Delete);
    QCOMPARE(script.seen.size(), 4);
    // Every box was met by a scripted answer.
    QCOMPARE(script.unexpected(), 0);
}

void PlayTest::noSolvedBoxWithoutPuzzle_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("no game, board emptied by a failed load") << int(NoGameMode) << true;
    QTest::newRow("no game, old board behind the logo") << int(NoGameMode) << false;
    QTest::newRow("play mode left on an emptied board") << int(PlayMode) << true;
    QTest::newRow("edit mode never checks") << int(EditorMode) << false;
}

// An emptied board has no clue groups and would count as solved; no box is
// shown unless a puzzle is in play.
void PlayTest::noSolvedBoxWithoutPuzzle()
{
    QFETCH(int, mode);
    QFETCH(bool, emptied);
    auto w = exampleWindow();
    select(*w, QPoint(1, 1));
    // Fills three whites, leaving (1,2) selected and empty.
    keys({ Qt::Key_1, Qt::Key_Right, Qt::Key_3, Qt::Key_Down, Qt::Key_1, Qt::Key_Left })
        .simulate(w->scrollArea);
    if (emptied)
        w->kakuro.init(40, 40);
    w->gameMode = mode;
    ModalScript script;
    // The digit that would solve the example.
    QTest::keyClick(w->scrollArea, Qt::Key_2);
    QCOMPARE(script.seen.size(), 0);
}

void PlayTest::playsPuzzleToTheEnd_data()
{
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("whites");
    // The last column is the number of white fields each puzzle has.
    QTest::newRow("library 12 by 12") << false << "045" << 79;
    QTest::newRow("outside 12 by 10") << true << "000" << 73;
}

// A puzzle opened with Control+N and played to the end with the keyboard;
// the mouse only points at the first square, as nothing else can give the
// keys a square to start from.
void PlayTest::playsPuzzleToTheEnd()
{
    QFETCH(bool, outside);
    QFETCH(QString, number);
    QFETCH(int, whites);
    if (outside)
        SKIP_WITHOUT_OUTSIDE_PUZZLES();
    const QString path = outside ? sharedPuzzle(number) : libraryPuzzle(number);
    // One string per row, a digit per white and '.' elsewhere.
    const SolutionGrid solution = outside ? sharedSolution(number) : librarySolution(number);
    QVERIFY(!solution.isEmpty());
    VXWindowPCTester w;
    w.show();
    w.activateWindow();
    // Waits for activation, so keys sent to the focus widget reach the board.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Checked so that the end can assert that no square carries a dead-end mark after a correct
    // solve.
    w.warnUserAct->setChecked(true);

    // Control+N opens the file dialog, answered with the puzzle; the solved box then gets Ok.
    ModalScript script({ ModalScript::choose(path), ModalScript::press(QMessageBox::Ok) });
    press(w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.gameMode, int(PlayMode));
    // The loaded board is as wide as a solution row.
    QCOMPARE(w.kakuro.width, int(solution[0].size()));

    // Moving the pointer over a square selects it.
    QTest::mouseMove(w.square(0, 0), QPoint(5, 5));
    QVERIFY(w.ksqSelected == w.square(0, 0));

    // A snake over the rows; on a split square the first arrow may only move
    // the selection to the other half, so each step presses until it moves.
    auto step = [&](Qt::Key key) {
        VXKakuroSquarePC* from = w.ksqSelected;
        // At most two presses: on a split square the first may only switch the half.
        for (int tries = 0; tries < 2 && w.ksqSelected == from; ++tries)
            press(w, key);
        return w.ksqSelected != from;
    };
    for (int row = 0; row < solution.size(); ++row) {
        const bool rightwards = row % 2 == 0;
        for (int i = 0; i < solution[row].size(); ++i) {
            // Even rows go right, odd rows left; on a 12-wide odd row, i = 0 is column 11.
            const int column = rightwards ? i : int(solution[row].size()) - 1 - i;
            QVERIFY(w.ksqSelected == w.square(column, row));
            const char digit = solution[row][column];
            if (digit != '.')
                press(w, Qt::Key(Qt::Key_0 + (digit - '0')));
            if (i + 1 < solution[row].size())
                QVERIFY(step(rightwards ? Qt::Key_Right : Qt::Key_Left));
        }
        // Down keeps the column, which is where the next row's walk begins.
        if (row + 1 < solution.size())
            QVERIFY(step(Qt::Key_Down));
    }

    // Exactly two dialogs: the file dialog, by its caption, and the solved box.
    QCOMPARE(script.texts(), (QStringList { "Open Kakuro Game File", Solved }));
    QCOMPARE(w.statusBar()->currentMessage(), QString("Fields [%1/%1]").arg(whites));
    for (VXKakuroSquarePC* square : w.ksqSquares)
        QVERIFY(!square->deadEndMark);
}

void PlayTest::keysOverTheBoardReachIt_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("Create Game hides the square clicked before") << "create game";
    QTest::newRow("a puzzle opened through the file dialog") << "file dialog";
    QTest::newRow("a box closed while the width box had the focus") << "box";
    QTest::newRow("the pointer back over the board from the width box") << "pointer";
    QTest::newRow("Tab past the editor row") << "tab";
}

// Keys go where the platform sends them, to the window's focus widget, also
// after the window lost its activation to a dialog. The selection is set
// without the pointer unless the pointer is what gives the focus back. A
// fault seen: the size boxes took digits typed over the board and resized it.
void PlayTest::keysOverTheBoardReachIt()
{
    QFETCH(QString, road);
    // The shared puzzle beside the test program.
    const QString puzzle = QCoreApplication::applicationDirPath() + "/Puzzles/000.vxg";
    VXWindowPCTester w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    if (road == "create game") {
        w.loadGameFile(puzzle);
        // Selects a square of the loaded board before the board is replaced.
        QTest::mouseClick(w.square(3, 2), Qt::LeftButton);
        ModalScript script({ ModalScript::press(QMessageBox::Yes) });
        w.createGameAct->trigger();
        // The one Yes answer has been used.
        QVERIFY(script.scriptDone());
        // As a window manager gives the window back its activation.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    } else if (road == "file dialog") {
        ModalScript script({ ModalScript::choose(puzzle) });
        w.newGameAct->trigger();
        QCOMPARE(w.gameMode, int(PlayMode));
    } else {
        // A new empty board, with no dialog; the click then puts the focus in the width box.
        w.createGame();
        QTest::mouseClick(w.widthSpinBox, Qt::LeftButton, {}, QPoint(8, 11));
        QCOMPARE(QApplication::focusWidget(), w.widthSpinBox);
    }
    if (road == "box") {
        ModalScript script({ ModalScript::press(QMessageBox::Ok) });
        w.aboutAct->trigger();
        QVERIFY(script.scriptDone());
    } else if (road == "tab") {
        // Keys go to the window handle, as the platform delivers them, and Qt passes them to the
        // focus widget.
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.heightSpinBox);
        // The tab order here is width box, height box, scroll area.
        QTest::keyClick(w.windowHandle(), Qt::Key_Tab); // the difficulty box is disabled
        QCOMPARE(QApplication::focusWidget(), w.scrollArea);
    }
    // Lets focus and activation changes settle before the key.
    QCoreApplication::processEvents();

    const QSize board(w.kakuro.width, w.kakuro.height);
    // Recorded so that a digit taken by a size box shows up as a changed board or box value.
    const QSize boxes(w.widthSpinBox->value(), w.heightSpinBox->value());
    if (road == "pointer")
        pointAt(w.square(1, 1));
    else
        select(w, QPoint(1, 1));
    // The digit must land on (1,1), and nowhere else.
    QTest::keyClick(w.windowHandle(), Qt::Key_1);

    QCOMPARE(w.kakuro.fieldAt(1, 1).digit, 1);
    QCOMPARE(QSize(w.kakuro.width, w.kakuro.height), board);
    QCOMPARE(QSize(w.widthSpinBox->value(), w.heightSpinBox->value()), boxes);
    // A closed dialog leaves the window active again, also without a window manager.
    QTRY_VERIFY(w.isActiveWindow());
    // The board's scroll area has the focus at the end of every road.
    QCOMPARE(QApplication::focusWidget(), w.scrollArea);
}

QTEST_MAIN(PlayTest)
#include "PlayTest.moc"

/*
 * Drives a Kakuro window through Qt Test to check how it runs its solver: the check solve that
 * typed keys set off for the warning marks, the direct checkSolve call, Solve Game behind its
 * confirmation box, and solves run through VXSolveProgress. Each test loads a puzzle into a shown
 * VXWindowPCTester by writing puzzle text into a fresh temporary directory made by init. It then
 * reads back the board, the dead-end marks, the status line and the solver's switches and binding.
 * ModalScript answers message boxes ahead of time and ProgressCancel answers the progress box. The
 * solver's time limit is a global that init and TimeLimit put back to 0, so one test's limit does
 * not carry into the next.
 */
#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTestEventList>
#include <QWindow>

#include <cstring>
#include <memory>

#include "ModalScript.h"
#include "PlayInput.h"
#include "TestPuzzles.h"
#include "VXSolveProgress.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

// Registers the callback type so it can serve as a Qt Test data column, as
// cancelledCheckSolve_data needs.
Q_DECLARE_METATYPE(ProgressCancel::Answer)

namespace {

// The confirmation text Solve Game shows before it runs; tests compare it with the texts
// ModalScript records.
const QString SolveQuestion = "Do you really want to let the solver solve the whole game?";
// The box text that follows only a solve ending in a solved board, so its absence in
// script.texts() means the solve did not finish solved.
const QString Solved = "Congratulations, you solved the puzzle!";

// Every square marked, or none: the marks are never set on a single square.
int markedSquares(VXWindowPCTester& w)
{
    int count = 0;
    // Counts over every square widget the window holds; the tests expect 1600 when all are marked
    // and 0 when none are.
    for (VXKakuroSquarePC* square : w.ksqSquares)
        count += square->deadEndMark ? 1 : 0;
    return count;
}

bool sameFields(const VXKakuro& a, const VXKakuro& b)
{
    // Compares the raw bytes of the whole fields array, so a change to any member of any field,
    // digit or hints alike, makes the boards differ; the sizes are compared as well.
    return std::memcmp(a.fields, b.fields, sizeof a.fields) == 0 && a.width == b.width
        && a.height == b.height;
}

// Resets the time limit, which is global, whatever a test left behind.
struct TimeLimit {
    // Sets the global limit in milliseconds; by the stopCallback rows, 0 or a negative value means
    // no limit.
    explicit TimeLimit(int msecs) { solverTimeoutMsecs = msecs; }
    // Puts 0 back at scope end, so even a test that fails midway leaves no limit behind.
    ~TimeLimit() { solverTimeoutMsecs = 0; }
};

} // namespace

class SolveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void stopCallback_data();
    void stopCallback();
    void warningMarks_data();
    void warningMarks();
    void marksStayWhileNothingIsSelected();
    void strategiesKeptAfterCheckSolve_data();
    void strategiesKeptAfterCheckSolve();
    void checkSolve_data();
    void checkSolve();
    void everySolveRestartsTheStopwatch();
    void solveGame_data();
    void solveGame();
    void timeLimitStopsSolveGame();
    void cancelledSolveGame();
    void cancelledCheckSolve_data();
    void cancelledCheckSolve();
    void cancelledWarning();
    void longSolveAnswersEventsBeforeItsBox();
    void secondSolveIsRefused();
    void quickSolveShowsNoBox_data();
    void quickSolveShowsNoBox();

private:
    // A shown window playing a puzzle written from a solution grid.
    std::unique_ptr<VXWindowPCTester> windowWith(const SolutionGrid& grid);
    // A shown window playing the puzzle of the text.
    std::unique_ptr<VXWindowPCTester> windowWithPuzzle(const QByteArray& text);
    // A shown window playing the puzzle of a file.
    std::unique_ptr<VXWindowPCTester> windowWith(const QString& path);

    // Replaced for each test by init; every loaded puzzle is written into its puzzle.vxg, which
    // quickSolveShowsNoBox loads a second time.
    std::unique_ptr<QTemporaryDir> temp;
};

// Qt Test calls this before each test, so each one starts with an empty directory and no time
// limit.
void SolveTest::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    solverTimeoutMsecs = 0;
}

std::unique_ptr<VXWindowPCTester> SolveTest::windowWith(const SolutionGrid& grid)
{
    // Turns the grid into puzzle text first, so the puzzle goes through the same file load as any
    // other.
    return windowWithPuzzle(puzzleText(grid));
}

std::unique_ptr<VXWindowPCTester> SolveTest::windowWithPuzzle(const QByteArray& text)
{
    // Always the same file name, so a second puzzle written in one test replaces the first.
    const QString path = temp->filePath("puzzle.vxg");
    writeTextFile(path, text);
    return windowWith(path);
}

std::unique_ptr<VXWindowPCTester> SolveTest::windowWith(const QString& path)
{
    auto w = std::make_unique<VXWindowPCTester>();
    // Shown before loading; tests such as cancelledSolveGame send keys to its windowHandle().
    w->show();
    w->loadGameFile(path);
    return w;
}

void SolveTest::stopCallback_data()
{
    // Limit in milliseconds, time slept in milliseconds, and whether solverTimeout() should then
    // ask to stop.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("waited");
    QTest::addColumn<bool>("stop");
    QTest::newRow("no limit never stops") << 0 << 30 << false;
    QTest::newRow("a negative limit is none") << -5 << 30 << false;
    QTest::newRow("before the limit") << 10000 << 0 << false;
    // A 20 ms limit after 40 ms of sleep: the elapsed time is past the limit, so the answer is
    // stop.
    QTest::newRow("after the limit") << 20 << 40 << true;
}

void SolveTest::stopCallback()
{
    QFETCH(int, limit);
    QFETCH(int, waited);
    QFETCH(bool, stop);
    TimeLimit timeLimit(limit);
    // Starts the global stopwatch that solverTimeout() measures against solverTimeoutMsecs.
    solverTimer.start();
    QTest::qSleep(waited);
    QCOMPARE(solverTimeout(), stop);
}

void SolveTest::warningMarks_data()
{
    QTest::addColumn<bool>("warnOn");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<bool>("marked");

    // Typed into (1,1) of the example, whose down run of 3 allows 1 and 2 only.
    const int play = PlayMode;
    QTest::newRow("a fitting digit marks nothing") << true << play << keys({ Qt::Key_1 }) << false;
    QTest::newRow("a contradicting digit marks every square")
        << true << play << keys({ Qt::Key_9 }) << true;
    QTest::newRow("the first Delete keeps the digit's bit: still red")
        << true << play << keys({ Qt::Key_9, Qt::Key_Delete }) << true;
    QTest::newRow("the second Delete takes the marks away")
        << true << play << keys({ Qt::Key_9, Qt::Key_Delete, Qt::Key_Delete }) << false;
    QTest::newRow("a fitting digit takes the marks away")
        << true << play << keys({ Qt::Key_9, Qt::Key_1 }) << false;
    QTest::newRow("a Control mark runs no check")
        << true << play << keys({ Qt::Key_9 }, Qt::ControlModifier) << false;
    QTest::newRow("warning off") << false << play << keys({ Qt::Key_9 }) << false;
    QTest::newRow("edit mode never warns")
        << true << int(EditorMode) << keys({ Qt::Key_9 }) << false;
    QTest::newRow("no game: the warning still runs")
        << true << int(NoGameMode) << keys({ Qt::Key_9 }) << true;
}

// The check solve runs on a copy: the board holds only what was typed.
void SolveTest::warningMarks()
{
    QFETCH(bool, warnOn);
    QFETCH(int, mode);
    QFETCH(QTestEventList, events);
    QFETCH(bool, marked);

    auto w = windowWith(exampleSolution());
    w->warnUserAct->setChecked(warnOn);
    w->gameMode = mode;
    // Selects (1,1) so the events sent to the scroll area land on that square.
    selectSquare(*w, 1, 1);
    events.simulate(w->scrollArea);

    QCOMPARE(markedSquares(*w), marked ? 1600 : 0);
    // The neighbours of (1,1) stay empty; had the check solve's results gone back into the board,
    // they would hold digits or hints.
    for (const QPoint other : { QPoint(2, 1), QPoint(1, 2), QPoint(2, 2) }) {
        const VXField& field = w->kakuro.fieldAt(other.x(), other.y());
        QCOMPARE(field.digit, 0);
        QCOMPARE(field.hints, 0);
    }
}

// Marks left by a dead end go only when a marked square is selected.
void SolveTest::marksStayWhileNothingIsSelected()
{
    auto w = windowWith(exampleSolution());
    w->warnUserAct->setChecked(true);
    // Writes the contradicting 9 straight into the board with hint bit 256, which is 1 << 8, the
    // bit of digit 9, so no key sets it.
    w->kakuro.fieldAt(1, 1).digit = 9;
    w->kakuro.fieldAt(1, 1).hints = 256;

    QTest::keyClick(w->scrollArea, Qt::Key_5); // nothing selected: checks the board as it is
    QCOMPARE(markedSquares(*w), 1600);
    // Makes (1,1) fit again; the next key still leaves all 1600 marks because no marked square is
    // selected.
    w->kakuro.fieldAt(1, 1).digit = 1;
    w->kakuro.fieldAt(1, 1).hints = 1;
    QTest::keyClick(w->scrollArea, Qt::Key_5);
    QCOMPARE(markedSquares(*w), 1600);

    // Selecting a marked square and typing a fitting digit is what takes the marks away.
    selectSquare(*w, 2, 2);
    QTest::keyClick(w->scrollArea, Qt::Key_1);
    QCOMPARE(markedSquares(*w), 0);
}

void SolveTest::strategiesKeptAfterCheckSolve_data()
{
    QTest::addColumn<unsigned int>("strategies");
    QTest::newRow("all on") << 0xFFu;
    QTest::newRow("Backtracking and Match Search on, the rest off") << 0xC0u;
    QTest::newRow("Backtracking on, Match Search off") << 0xBFu;
    QTest::newRow("all off") << 0x00u;
}

void SolveTest::strategiesKeptAfterCheckSolve()
{
    QFETCH(unsigned int, strategies);
    auto w = windowWith(libraryPuzzle("044"));
    w->warnUserAct->setChecked(true);
    // The mask in force before the keys; each key's check solve switches strategies off for its
    // own run, and the test checks they come back unchanged.
    w->solver->setStrategies(strategies);
    selectSquare(*w, 2, 1);
    // Three keys, each setting off a check solve: a digit, a Delete and another digit.
    keys({ Qt::Key_9, Qt::Key_Delete, Qt::Key_3 }).simulate(w->scrollArea);
    QCOMPARE(w->solver->getStrategies(), strategies);
    // A pointer comparison: the solver must still point at the window's own board, not at the copy
    // the check solve worked on.
    QVERIFY(w->solver->kakuro == &w->kakuro);
}

void SolveTest::checkSolve_data()
{
    QTest::addColumn<bool>("outside"); // an outside puzzle, else the library's
    QTest::addColumn<QString>("puzzle"); // its number, "example" or "match"
    QTest::addColumn<bool>("filled"); // the solution typed in first
    QTest::addColumn<int>("nine"); // 9 typed into (1,1) first
    QTest::addColumn<unsigned int>("switchedOff");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("result");

    // By the row names, the switches a typed digit's check turns off; deleteKey holds the ones a
    // Delete's check turns off, leaving Match Search on.
    const unsigned int digitKey = Backtracking | MatchSearch;
    const unsigned int deleteKey = Backtracking;
    QTest::newRow("a fresh puzzle, as after a digit")
        << false << "044" << false << 0 << digitKey << false << SolveSolved;
    QTest::newRow("a puzzle that needs a guess is given up without Backtracking")
        << false << "011" << false << 0 << digitKey << false << SolveGiveUp;
    QTest::newRow("with every switch on it is solved")
        << false << "011" << false << 0 << 0u << false << SolveSolved;
    QTest::newRow("a contradiction is a dead end")
        << false << "example" << false << 9 << digitKey << false << SolveDeadEnd;
    QTest::newRow("cleared first, the contradiction is gone")
        << false << "example" << false << 9 << deleteKey << true << SolveSolved;
    QTest::newRow("a filled board cleared first: solved from the clues alone")
        << false << "044" << true << 0 << deleteKey << true << SolveSolved;
    QTest::newRow("without Match Search a puzzle that needs it is given up")
        << false << "match" << false << 0 << digitKey << false << SolveGiveUp;
    QTest::newRow("with Match Search, as after Delete, it is solved")
        << false << "match" << false << 0 << deleteKey << false << SolveSolved;
    QTest::newRow("outside: without Match Search a hard puzzle is given up")
        << true << "009" << false << 0 << digitKey << false << SolveGiveUp;
    QTest::newRow("outside: with Match Search, as after Delete, it is solved")
        << true << "009" << false << 0 << deleteKey << false << SolveSolved;
    QTest::newRow("outside: a filled board cleared first")
        << true << "000" << true << 0 << deleteKey << true << SolveSolved;
}

// The window's board, the solver's binding and its switches are as before.
void SolveTest::checkSolve()
{
    QFETCH(bool, outside);
    QFETCH(QString, puzzle);
    QFETCH(bool, filled);
    QFETCH(int, nine);
    QFETCH(unsigned int, switchedOff);
    QFETCH(bool, clear);
    QFETCH(int, result);

    // The macro may skip rows that need outside puzzles.
    if (outside)
        SKIP_WITHOUT_OUTSIDE_PUZZLES();
    // The row picks the source: "example" and "match" are built-in solution grids, and any other
    // text is a puzzle number from the outside set or the library.
    auto w = puzzle == "example" ? windowWith(exampleSolution())
        : puzzle == "match"      ? windowWith(matchSearchSolution())
        : outside                ? windowWith(sharedPuzzle(puzzle))
                                 : windowWith(libraryPuzzle(puzzle));
    if (filled) {
        const SolutionGrid grid = outside ? sharedSolution(puzzle) : librarySolution(puzzle);
        QVERIFY(!grid.isEmpty());
        // Grid rows are board rows, so grid[row][column] goes into fieldAt(column, row); '.' cells
        // stay as loaded, and a digit character becomes its value, e.g. '7' - '0' = 7.
        for (int row = 0; row < grid.size(); ++row) {
            for (int column = 0; column < grid[row].size(); ++column) {
                if (grid[row][column] != '.')
                    w->kakuro.fieldAt(column, row).digit = grid[row][column] - '0';
            }
        }
    }
    // Replaces (1,1) whole with a white field holding digit 9 and hint bit 256, the bit of 9.
    if (nine)
        w->kakuro.fieldAt(1, 1) = VXField { WhiteField, 9, 0, 0, 0, 256 };
    // Copied after all setup, so the check must leave exactly the board the row built.
    const VXKakuro before(w->kakuro);

    // switchedOff names the strategies turned off for this one check; clear asks, by the row
    // names, for the board to be cleared before solving.
    QCOMPARE(w->checkSolve(switchedOff, clear), result);
    QVERIFY(sameFields(w->kakuro, before));
    QVERIFY(w->solver->kakuro == &w->kakuro);
    // Whatever the row switched off, every strategy is back on afterwards.
    QCOMPARE(w->solver->getStrategies(), AllStrategies);
}

// A stopwatch started long ago does not cut short the next solve: each solve
// measures its own time.
void SolveTest::everySolveRestartsTheStopwatch()
{
    auto w = windowWith(libraryPuzzle("044"));
    // A 100 ms limit with a stopwatch already 150 ms old: a solve that did not restart the
    // stopwatch would time out at once instead of returning SolveSolved.
    TimeLimit timeLimit(100);
    solverTimer.start();
    QTest::qSleep(150);
    QCOMPARE(w->checkSolve(Backtracking, false), SolveSolved);

    // Another 150 ms go by before Solve Game, which must also restart the stopwatch to reach the
    // Solved box.
    QTest::qSleep(150);
    // Answers the boxes in order: Yes to the question, then Ok to the result.
    ModalScript script(
        { ModalScript::press(QMessageBox::Yes), ModalScript::press(QMessageBox::Ok) });
    w->solveGame();
    QCOMPARE(script.texts(), (QStringList { SolveQuestion, Solved }));
}

void SolveTest::solveGame_data()
{
    QTest::addColumn<int>("answer"); // a button, or 0 for Escape
    QTest::addColumn<bool>("contradiction");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("counted"); // the status line counts the fields anew

    QTest::newRow("Yes: solved, and the box once")
        << int(QMessageBox::Yes) << false << true << QStringList { SolveQuestion, Solved } << true;
    QTest::newRow("No changes nothing")
        << int(QMessageBox::No) << false << false << QStringList { SolveQuestion } << false;
    QTest::newRow("Escape changes nothing")
        << 0 << false << false << QStringList { SolveQuestion } << false;
    // The board with two 9s: Yes is answered, yet no Solved box follows.
    QTest::newRow("Yes on an unsolvable board says nothing more")
        << int(QMessageBox::Yes) << true << false << QStringList { SolveQuestion } << true;
}

// Solve Game leaves the marks and the game mode alone; once it has run, the
// status line counts the fields it filled.
void SolveTest::solveGame()
{
    QFETCH(int, answer);
    QFETCH(bool, contradiction);
    QFETCH(bool, solved);
    QFETCH(QStringList, texts);
    QFETCH(bool, counted);

    auto w = windowWith(libraryPuzzle("044"));
    // Two 9s at (1,1) and (2,1) give the board the row calls unsolvable.
    if (contradiction) {
        w->kakuro.fieldAt(1, 1).digit = 9;
        w->kakuro.fieldAt(2, 1).digit = 9;
    }
    // Marks every square and puts a placeholder in the status line, so the test can see that Solve
    // Game keeps the marks and whether it rewrote the status line.
    w->setDeadEndMarks(true);
    w->statusBar()->showMessage("-");
    const VXKakuro before(w->kakuro);

    // Escape stands for answer 0; the second entry answers the Solved box, which only a solved
    // board brings up.
    ModalScript script(
        { answer ? ModalScript::press(QMessageBox::StandardButton(answer)) : ModalScript::escape(),
            ModalScript::press(QMessageBox::Ok) });
    // Triggers the menu action instead of calling solveGame, so the action's connection is
    // exercised too.
    w->solveGameAct->trigger();

    QCOMPARE(script.texts(), texts);
    // The first box is the question in every row, whatever the answer.
    const ModalScript::Seen& question = script.seen[0];
    QCOMPARE(question.title, QString("Warning"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    if (solved)
        QCOMPARE(script.seen[1].title, QString("Solved!"));
    QCOMPARE(w->solver->isSolved(false), solved);
    // Only a refusal promises an untouched board; after Yes the solver may have changed fields
    // even without solving.
    if (!answer || answer == QMessageBox::No)
        QVERIFY(sameFields(w->kakuro, before));
    QCOMPARE(markedSquares(*w), 1600);
    // The expected text is built from the window's own counters as they stand after the solve.
    const QString count = QString("Fields [%1/%2]")
                              .arg(w->statistics.countSolvedFields())
                              .arg(w->statistics.countTotalFields());
    QCOMPARE(w->statusBar()->currentMessage(), counted ? count : QString("-"));
    QCOMPARE(w->gameMode, int(PlayMode));
}

// A board without a fitting digit keeps the backtracking solve busy far
// longer than the limit, however fast the solver; once the limit is gone, a
// board of many arrangements is solved.
void SolveTest::timeLimitStopsSolveGame()
{
    {
        // The inner scope ends the 5 ms limit and the first window before the second part, which
        // runs with no limit.
        auto w = windowWithPuzzle(borderCluePuzzle());
        TimeLimit timeLimit(5);
        ModalScript script({ ModalScript::press(QMessageBox::Yes) });
        w->solveGame();
        // With the limit reached, only the question shows: no Solved box follows.
        QCOMPARE(script.texts(), QStringList { SolveQuestion });
        QVERIFY(!w->solver->isSolved(false));
    }
    // With no limit set, this board is solved and the status line counts all 1225 fields.
    auto w = windowWith(latinBlockSolution(39, 9));
    ModalScript script(
        { ModalScript::press(QMessageBox::Yes), ModalScript::press(QMessageBox::Ok) });
    w->solveGame();
    QCOMPARE(script.texts(), (QStringList { SolveQuestion, Solved }));
    QCOMPARE(w->statusBar()->currentMessage(), QString("Fields [1225/1225]"));
}

// Without a limit the backtracking solve of this puzzle runs far longer than
// anyone waits.
void SolveTest::cancelledSolveGame()
{
    auto w = windowWithPuzzle(borderCluePuzzle());
    // Selects (1,1) so the 5 sent after the cancel has a square to fill.
    selectSquare(*w, 1, 1);
    // Keys go to the native window, so they pass through the application's event handling as a
    // user's would rather than straight to a widget.
    QWindow* window = w->windowHandle();
    ModalScript script({ ModalScript::press(QMessageBox::Yes) });
    // Pressed while the box is up: neither the digit nor Solve Game's
    // shortcut reaches the window.
    ProgressCancel cancel(solveProgressDelayMsecs, [window](QProgressDialog* box) {
        QTest::keyClick(window, Qt::Key_5);
        QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
        ProgressCancel::pressCancel(box);
    });
    w->solveGameAct->trigger();

    // One progress box appeared, with the text "Solving...".
    QCOMPARE(cancel.texts, QStringList { "Solving..." });
    QCOMPARE(script.texts(), QStringList { SolveQuestion });
    // No key reached the window while the box was up.
    QVERIFY(w->keysHandled.isEmpty());
    // The one box was application modal.
    QCOMPARE(cancel.applicationModal, QList<bool> { true });
    QVERIFY(!w->solver->isSolved(false));
    // After the cancel, no modal widget is left open.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w->gameMode, int(PlayMode));

    // The same key now reaches the window and fills the selected square.
    QTest::keyClick(window, Qt::Key_5);
    QCOMPARE(w->keysHandled, QList<int> { Qt::Key_5 });
    QCOMPARE(w->kakuro.fieldAt(1, 1).digit, 5);
}

void SolveTest::cancelledCheckSolve_data()
{
    QTest::addColumn<unsigned int>("switchedOff");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<ProgressCancel::Answer>("answer");
    // Three ways to end the box: its Cancel button, Escape, or closing it.
    const ProgressCancel::Answer escape
        = [](QProgressDialog* box) { QTest::keyClick(box, Qt::Key_Escape); };
    const ProgressCancel::Answer close = [](QProgressDialog* box) { box->close(); };
    // The cast turns the plain function pressCancel into the Answer type the column holds.
    QTest::newRow("after a digit, Cancel") << (Backtracking | MatchSearch) << false
                                           << ProgressCancel::Answer(ProgressCancel::pressCancel);
    QTest::newRow("after Delete, Escape") << Backtracking << false << escape;
    QTest::newRow("the editor's check, cleared first; the box closed")
        << Backtracking << true << close;
}

// A cancelled check solve gives what a timeout gives, and still leaves the
// board, the solver's binding and its switches as they were.
void SolveTest::cancelledCheckSolve()
{
    QFETCH(unsigned int, switchedOff);
    QFETCH(bool, clear);
    QFETCH(ProgressCancel::Answer, answer);
    auto w = windowWithPuzzle(borderCluePuzzle());
    const VXKakuro before(w->kakuro);

    // A delay of 0 lets the box appear at once for the row's answer to end it.
    ProgressCancel cancel(0, answer);
    // A cancel is reported as SolveTimeout, the result a reached limit gives.
    QCOMPARE(w->checkSolve(switchedOff, clear), SolveTimeout);
    QCOMPARE(cancel.texts, QStringList { "Solving..." });
    QVERIFY(sameFields(w->kakuro, before));
    QVERIFY(w->solver->kakuro == &w->kakuro);
    QCOMPARE(w->solver->getStrategies(), AllStrategies);
}

// Column 1 adds up to 36, so it has no 9: the warning marks the board. A
// cancelled check takes the marks away as a timed-out one does.
void SolveTest::cancelledWarning()
{
    auto w = windowWithPuzzle(borderCluePuzzle());
    w->warnUserAct->setChecked(true);
    selectSquare(*w, 1, 1);
    // The first 9 runs its check to the end: a dead end, and all 1600 squares marked.
    QTest::keyClick(w->scrollArea, Qt::Key_9);
    QCOMPARE(markedSquares(*w), 1600);
    {
        ProgressCancel cancel(0);
        // The second 9 on the same square starts a check that ProgressCancel ends.
        QTest::keyClick(w->scrollArea, Qt::Key_9);
        QCOMPARE(cancel.texts, QStringList { "Solving..." });
    }
    QCOMPARE(markedSquares(*w), 0);
    // The typed digit stays although its check was cancelled.
    QCOMPARE(w->kakuro.fieldAt(1, 1).digit, 9);

    // Sent to the native window: keysHandled now counts all three 9s, and the finished check marks
    // the board again.
    QTest::keyClick(w->windowHandle(), Qt::Key_9);
    QCOMPARE(w->keysHandled.size(), 3);
    QCOMPARE(markedSquares(*w), 1600);
}

// Until its box shows, a solve still handles the window's events, timers and
// repaints among them; the time limit ends it as before.
void SolveTest::longSolveAnswersEventsBeforeItsBox()
{
    auto w = windowWithPuzzle(borderCluePuzzle());
    // The 200 ms limit ends the solve; the 60000 ms delay keeps the box from showing within that
    // time.
    TimeLimit timeLimit(200);
    ProgressCancel noBox(60000);
    bool answered = false;
    // A zero-time single shot fires only if the solve lets the event loop run.
    QTimer::singleShot(0, [&answered]() { answered = true; });
    VXSolveProgress progress(w.get(), "-");
    QCOMPARE(progress.solve(*w->solver, nullptr), SolveTimeout);
    QVERIFY(answered);
    QVERIFY(noBox.texts.isEmpty());
}

// A solve reached from events handled during a solve is refused in every
// build, and the running solve keeps its board and switches.
void SolveTest::secondSolveIsRefused()
{
    auto w = windowWithPuzzle(borderCluePuzzle());
    TimeLimit timeLimit(200);
    ProgressCancel noBox(60000);
    // Both start at SolveSolved, so only a refusal sets them to SolveError.
    int checked = SolveSolved;
    int nested = SolveSolved;
    // Runs inside the outer solve's event handling: a checkSolve and a second VXSolveProgress both
    // try to solve while the first still runs.
    QTimer::singleShot(0, [&]() {
        checked = w->checkSolve(Backtracking, false);
        VXSolveProgress inner(w.get(), "-");
        nested = inner.solve(*w->solver, nullptr);
    });
    VXSolveProgress progress(w.get(), "-");
    QCOMPARE(progress.solve(*w->solver, nullptr), SolveTimeout);
    QCOMPARE(checked, SolveError);
    QCOMPARE(nested, SolveError);
    QVERIFY(w->solver->kakuro == &w->kakuro);
    QCOMPARE(w->solver->getStrategies(), AllStrategies);
}

void SolveTest::quickSolveShowsNoBox_data()
{
    QTest::addColumn<QByteArray>("puzzle");
    QTest::newRow("the example") << puzzleText(exampleSolution());
    QTest::newRow("a board of guesses") << puzzleText(latinBlockSolution(14));
    // A solution grid with 9 twice in each run, a board that ends as a dead end.
    QTest::newRow("a dead end") << puzzleText({ "...", ".99", ".99" });
}

// Solving through the window gives the board, the result and the counters
// that the solver gives alone.
void SolveTest::quickSolveShowsNoBox()
{
    QFETCH(QByteArray, puzzle);
    auto w = windowWithPuzzle(puzzle);
    // The expected board is a copy solved by a second solver on its own, with the window's app
    // directory, its strategies and the same timeout check.
    VXKakuro expected(w->kakuro);
    VXSolver alone(w->appDir.toLocal8Bit().constData());
    alone.setKakuro(&expected);
    alone.setStrategies(w->solver->getStrategies());
    VXStatistics expectedCounts;
    expectedCounts.setKakuro(&expected);
    // Passes solverTimeout as the stop test, as the window's solve gets, and collects counters in
    // expectedCounts.
    const int expectedResult = alone.solve(solverTimeout, &expectedCounts);

    // With the normal delay, a quick solve ends before any box shows; the empty texts at the end
    // check that.
    ProgressCancel cancel(solveProgressDelayMsecs);
    ModalScript script(
        { ModalScript::press(QMessageBox::Yes), ModalScript::press(QMessageBox::Ok) });
    w->solveGame();
    QVERIFY(sameFields(w->kakuro, expected));
    // Two boxes when solved, the question and Solved, otherwise only the question.
    QCOMPARE(script.texts().size(), expectedResult == SolveSolved ? 2 : 1);

    // Reloads the puzzle file to put the board back unsolved before solving it again through
    // VXSolveProgress with the window's statistics.
    w->loadGameFile(temp->filePath("puzzle.vxg"));
    VXSolveProgress progress(w.get(), "-");
    QCOMPARE(progress.solve(*w->solver, &w->statistics), expectedResult);
    QVERIFY(sameFields(w->kakuro, expected));
    QCOMPARE(w->statistics.getTotalCount(), expectedCounts.getTotalCount());
    // Per-strategy counters for strategies 0 to 4, the changed and the unchanged count of each,
    // must match the lone solver's.
    for (int strategy = 0; strategy < 5; ++strategy) {
        for (const bool changed : { true, false }) {
            QCOMPARE(w->statistics.getStrategyCount(strategy, changed),
                expectedCounts.getStrategyCount(strategy, changed));
        }
    }
    QVERIFY(cancel.texts.isEmpty());
}

// Generates main, which creates the QApplication the widgets need and runs every slot above; the
// moc include builds the meta-object for the Q_OBJECT class declared in this file.
QTEST_MAIN(SolveTest)
#include "SolveTest.moc"

#include <QAction>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTestEventList>

#include <cstring>
#include <memory>

#include "ModalScript.h"
#include "PlayInput.h"
#include "TestPuzzles.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

namespace {

const QString SolveQuestion = "Do you really want to let the solver solve the whole game?";
const QString Solved = "Congratulations, you solved the puzzle!";

// Every square marked, or none: the marks are never set on a single square.
int markedSquares(VXWindowPCTester& w)
{
    int count = 0;
    for (VXKakuroSquarePC* square : w.ksqSquares)
        count += square->deadEndMark ? 1 : 0;
    return count;
}

bool sameFields(const VXKakuro& a, const VXKakuro& b)
{
    return std::memcmp(a.fields, b.fields, sizeof a.fields) == 0 && a.width == b.width
        && a.height == b.height;
}

// Resets the time limit, which is global, whatever a test left behind.
struct TimeLimit {
    explicit TimeLimit(int msecs) { solverTimeoutMsecs = msecs; }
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

private:
    // A shown window playing a puzzle written from a solution grid.
    std::unique_ptr<VXWindowPCTester> windowWith(const SolutionGrid& grid);
    // A shown window playing a shared puzzle.
    std::unique_ptr<VXWindowPCTester> windowWith(const QString& number);

    std::unique_ptr<QTemporaryDir> temp;
};

void SolveTest::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    solverTimeoutMsecs = 0;
}

std::unique_ptr<VXWindowPCTester> SolveTest::windowWith(const SolutionGrid& grid)
{
    const QString path = temp->filePath("puzzle.vxg");
    writeTextFile(path, puzzleText(grid));
    auto w = std::make_unique<VXWindowPCTester>();
    w->show();
    w->loadGameFile(path);
    return w;
}

std::unique_ptr<VXWindowPCTester> SolveTest::windowWith(const QString& number)
{
    auto w = std::make_unique<VXWindowPCTester>();
    w->show();
    w->loadGameFile(sharedPuzzle(number));
    return w;
}

void SolveTest::stopCallback_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("waited");
    QTest::addColumn<bool>("stop");
    QTest::newRow("no limit never stops") << 0 << 30 << false;
    QTest::newRow("a negative limit is none") << -5 << 30 << false;
    QTest::newRow("before the limit") << 10000 << 0 << false;
    QTest::newRow("after the limit") << 20 << 40 << true;
}

void SolveTest::stopCallback()
{
    QFETCH(int, limit);
    QFETCH(int, waited);
    QFETCH(bool, stop);
    TimeLimit timeLimit(limit);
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
    selectSquare(*w, 1, 1);
    events.simulate(w->scrollArea);

    QCOMPARE(markedSquares(*w), marked ? 1600 : 0);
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
    w->kakuro.fieldAt(1, 1).digit = 9;
    w->kakuro.fieldAt(1, 1).hints = 256;

    QTest::keyClick(w->scrollArea, Qt::Key_5); // nothing selected: checks the board as it is
    QCOMPARE(markedSquares(*w), 1600);
    w->kakuro.fieldAt(1, 1).digit = 1;
    w->kakuro.fieldAt(1, 1).hints = 1;
    QTest::keyClick(w->scrollArea, Qt::Key_5);
    QCOMPARE(markedSquares(*w), 1600);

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
    auto w = windowWith("004");
    w->warnUserAct->setChecked(true);
    w->solver->setStrategies(strategies);
    selectSquare(*w, 2, 1);
    keys({ Qt::Key_9, Qt::Key_Delete, Qt::Key_3 }).simulate(w->scrollArea);
    QCOMPARE(w->solver->getStrategies(), strategies);
    QVERIFY(w->solver->kakuro == &w->kakuro);
}

void SolveTest::checkSolve_data()
{
    QTest::addColumn<QString>("puzzle"); // a shared puzzle, or "example"
    QTest::addColumn<bool>("filled"); // the solution typed in first
    QTest::addColumn<int>("nine"); // 9 typed into (1,1) first
    QTest::addColumn<unsigned int>("switchedOff");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("result");

    const unsigned int digitKey = Backtracking | MatchSearch;
    const unsigned int deleteKey = Backtracking;
    QTest::newRow("a fresh puzzle, as after a digit")
        << "000" << false << 0 << digitKey << false << SolveSolved;
    QTest::newRow("without Match Search a hard puzzle is given up")
        << "009" << false << 0 << digitKey << false << SolveGiveUp;
    QTest::newRow("with Match Search, as after Delete, it is solved")
        << "009" << false << 0 << deleteKey << false << SolveSolved;
    QTest::newRow("a contradiction is a dead end")
        << "example" << false << 9 << digitKey << false << SolveDeadEnd;
    QTest::newRow("cleared first, the contradiction is gone")
        << "example" << false << 9 << deleteKey << true << SolveSolved;
    QTest::newRow("a filled board cleared first: solved from the clues alone")
        << "000" << true << 0 << deleteKey << true << SolveSolved;
}

// The window's board, the solver's binding and its switches are as before.
void SolveTest::checkSolve()
{
    QFETCH(QString, puzzle);
    QFETCH(bool, filled);
    QFETCH(int, nine);
    QFETCH(unsigned int, switchedOff);
    QFETCH(bool, clear);
    QFETCH(int, result);

    auto w = puzzle == "example" ? windowWith(exampleSolution()) : windowWith(puzzle);
    if (filled) {
        const SolutionGrid grid = sharedSolution(puzzle);
        for (int row = 0; row < grid.size(); ++row) {
            for (int column = 0; column < grid[row].size(); ++column) {
                if (grid[row][column] != '.')
                    w->kakuro.fieldAt(column, row).digit = grid[row][column] - '0';
            }
        }
    }
    if (nine)
        w->kakuro.fieldAt(1, 1) = VXField { WhiteField, 9, 0, 0, 0, 256 };
    const VXKakuro before(w->kakuro);

    QCOMPARE(w->checkSolve(switchedOff, clear), result);
    QVERIFY(sameFields(w->kakuro, before));
    QVERIFY(w->solver->kakuro == &w->kakuro);
    QCOMPARE(w->solver->getStrategies(), AllStrategies);
}

// A stopwatch started long ago does not cut short the next solve: each solve
// measures its own time.
void SolveTest::everySolveRestartsTheStopwatch()
{
    auto w = windowWith("000");
    TimeLimit timeLimit(100);
    solverTimer.start();
    QTest::qSleep(150);
    QCOMPARE(w->checkSolve(Backtracking, false), SolveSolved);

    QTest::qSleep(150);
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

    QTest::newRow("Yes: solved, and the box once")
        << int(QMessageBox::Yes) << false << true << QStringList { SolveQuestion, Solved };
    QTest::newRow("No changes nothing")
        << int(QMessageBox::No) << false << false << QStringList { SolveQuestion };
    QTest::newRow("Escape changes nothing") << 0 << false << false << QStringList { SolveQuestion };
    QTest::newRow("Yes on an unsolvable board says nothing more")
        << int(QMessageBox::Yes) << true << false << QStringList { SolveQuestion };
}

// Solve Game leaves the marks, the status text and the game mode alone.
void SolveTest::solveGame()
{
    QFETCH(int, answer);
    QFETCH(bool, contradiction);
    QFETCH(bool, solved);
    QFETCH(QStringList, texts);

    auto w = windowWith("006");
    if (contradiction) {
        w->kakuro.fieldAt(1, 1).digit = 9;
        w->kakuro.fieldAt(2, 1).digit = 9;
    }
    w->setDeadEndMarks(true);
    w->statusBar()->showMessage("-");
    const VXKakuro before(w->kakuro);

    ModalScript script(
        { answer ? ModalScript::press(QMessageBox::StandardButton(answer)) : ModalScript::escape(),
            ModalScript::press(QMessageBox::Ok) });
    w->solveGameAct->trigger();

    QCOMPARE(script.texts(), texts);
    const ModalScript::Seen& question = script.seen[0];
    QCOMPARE(question.title, QString("Warning"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    if (solved)
        QCOMPARE(script.seen[1].title, QString("Solved!"));
    QCOMPARE(w->solver->isSolved(false), solved);
    if (!answer || answer == QMessageBox::No)
        QVERIFY(sameFields(w->kakuro, before));
    QCOMPARE(markedSquares(*w), 1600);
    QCOMPARE(w->statusBar()->currentMessage(), QString("-"));
    QCOMPARE(w->gameMode, int(PlayMode));
}

// A board of many arrangements keeps the backtracking solve busy far longer
// than the limit; without a limit it is solved.
void SolveTest::timeLimitStopsSolveGame()
{
    auto w = windowWith(latinBlockSolution(39, 9));
    {
        TimeLimit timeLimit(5);
        ModalScript script({ ModalScript::press(QMessageBox::Yes) });
        w->solveGame();
        QCOMPARE(script.texts(), QStringList { SolveQuestion });
        QVERIFY(!w->solver->isSolved(false));
    }
    ModalScript script(
        { ModalScript::press(QMessageBox::Yes), ModalScript::press(QMessageBox::Ok) });
    w->solveGame();
    QCOMPARE(script.texts(), (QStringList { SolveQuestion, Solved }));
}

QTEST_MAIN(SolveTest)
#include "SolveTest.moc"

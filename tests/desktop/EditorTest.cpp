/*
 * Qt Test cases for the main window's puzzle editor, driven through a tester window that exposes
 * its widgets, board and solver. One window is built in initTestCase and shared by every test, so
 * each test first calls createGame to get a fresh 3×3 editor board. Boards are typed as text rows
 * and laid with lay. edited() then refreshes the Save button and the clues, as an edit in the
 * editor does. Every message box or file dialog is answered by a ModalScript created before the
 * action that opens it. Results are checked through render's text form of the board and through
 * shown's list of what the boxes displayed.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <optional>

#include "DiskFull.h"
#include "ModalScript.h"
#include "PlayInput.h"
#include "TestPuzzles.h"
#include "VXPixmapWidgetPC.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

namespace {

// Expected box contents in shown()'s "title: text" form: the part before the first colon is the
// box title. They must match the window's strings exactly, line breaks included.
const QString NoFreeFields = "Warning: Game cannot be saved, there are one or more free fields\n"
                             "that don't have a value set!";
const QString DoubleEntries
    = "Warning: Game cannot be saved, there could be double entries for some groups!";
const QString NotSolvable
    = "Warning: Game cannot be saved, it isn't solvable by the current solver configuration!";
const QString Saved = "Success!: Game has been saved.";
// The box shown when the file chosen in the dialog could not be written; the path appears in it
// exactly as it was chosen.
QString notWritten(const QString& path)
{
    return "Warning: " + path + " could not be saved.\nA file of that name is left as it was.";
}

// For example, difficultyBox(1, "very easy") gives "Difficulty: This Kakuro has a Difficulty of
// 1/7\nit is very easy."
QString difficultyBox(int level, const QString& name)
{
    return QString("Difficulty: This Kakuro has a Difficulty of %1/7\nit is %2.")
        .arg(level)
        .arg(name);
}

// Shorthand for an answer that presses OK on the next message box.
ModalScript::Answer ok()
{
    return ModalScript::press(QMessageBox::Ok);
}

// What the script's boxes and dialogs showed: "title: text" for a message
// box, the caption of a file dialog.
QStringList shown(const ModalScript& script)
{
    QStringList list;
    // The list keeps the order in which the script met the boxes, so comparisons also check the
    // sequence.
    for (const ModalScript::Seen& seen : script.seen)
        list << (seen.fileDialog ? seen.title : seen.title + ": " + seen.text);
    return list;
}

QString appDir()
{
    // Ends with a slash so that relative names can be appended directly. The ini file, Puzzles and
    // Res are all looked up beside the executable.
    return QCoreApplication::applicationDirPath() + "/";
}

// The used part of a board, one string per row: "#" a blocked square, "-" an
// empty white field, a digit a filled one, "down\across" a split square.
QStringList render(const VXKakuro& board)
{
    QStringList rows;
    // Only the width × height in use is walked, so hidden squares of the larger grid never show. A
    // new puzzle renders as "# # #", "# - -", "# - -".
    for (int row = 0; row < board.height; ++row) {
        QStringList tokens;
        for (int column = 0; column < board.width; ++column) {
            const VXField& field = board.fieldAt(column, row);
            if (field.kind == BlockedField)
                tokens << "#";
            else if (field.kind == SplitField)
                tokens << QString("%1\\%2").arg(field.downSum).arg(field.acrossSum);
            else
                tokens << (field.digit ? QString::number(field.digit) : QString("-"));
        }
        rows << tokens.join(' ');
    }
    return rows;
}

} // namespace

// Qt Test runs these slots in declaration order, all on the one shared window.
// createGameStartsA3By3Puzzle must therefore stay first, while no game exists yet. The later tests
// rely on the window being left in editor mode.
class EditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void createGameStartsA3By3Puzzle();
    void createGameAsksFirstInEditMode_data();
    void createGameAsksFirstInEditMode();
    void cluesFollowTheDigits();
    void clueUpdate_data();
    void clueUpdate();
    void saveButtonFollowsTheValidator_data();
    void saveButtonFollowsTheValidator();
    void resizingKeepsHiddenSquares();
    void spinBoxesKeepTheirValuesAcrossGames();
    void saveRefusals_data();
    void saveRefusals();
    void savedPuzzleLoadsBackAlike();
    void cancelledFileDialogAfterTheDifficulty();
    void unwritableFileIsReported_data();
    void unwritableFileIsReported();
    void timeLimitRefusesASlowCheck_data();
    void timeLimitRefusesASlowCheck();
    void cancelledCheckRefuses();
    void builtPuzzleIsPlayedToTheEnd();
    void difficultyNames();

private:
    // Created once in initTestCase and destroyed together with the test object.
    std::unique_ptr<VXWindowPCTester> window;

    void createGame();
    void lay(const QStringList& rows);
    void edited();
    // lay alone lets a test change squares before the refresh, as clueUpdate does with the
    // selected halves.
    void build(const QStringList& rows)
    {
        lay(rows);
        edited();
    }
    QStringList save(const QList<ModalScript::Answer>& answers, bool* result = nullptr);
};

void EditorTest::initTestCase()
{
    // Removing the ini lets the window start without settings saved by an earlier run.
    QFile::remove(appDir() + "kakuro_brevando.ini");
    // The save tests write here, and the file dialog is expected to open in this folder.
    QVERIFY(QDir().mkpath(appDir() + "Puzzles"));
    window = std::make_unique<VXWindowPCTester>();
    window->show();
    // The run needs this resource file beside the executable.
    QVERIFY(QFile::exists(appDir() + "Res/grouphints.txt"));
}

// "&Create Game", answering Yes when it asks.
void EditorTest::createGame()
{
    QList<ModalScript::Answer> answers;
    // The question is only expected when an editor board exists. Tests that change gameMode
    // restore EditorMode, so later calls still answer Yes.
    if (window->gameMode == EditorMode)
        answers << ModalScript::press(QMessageBox::Yes);
    ModalScript script(answers);
    window->createGameAct->trigger();
    // Fails if an answer was left unused, that is, if the question did not come.
    QVERIFY(script.scriptDone());
}

// The board of the rows: "#" blocked, "S" split, "." empty white, a digit a
// filled white field.
void EditorTest::lay(const QStringList& rows)
{
    VXWindowPCTester& w = *window;
    // The width is taken from the first row, so all rows must have the same length.
    w.widthSpinBox->setValue(rows[0].size());
    w.heightSpinBox->setValue(rows.size());
    // Called explicitly because setValue emits nothing when the value does not change. Without
    // this call, a board of the same size would not be laid again.
    w.changeGameDimension();
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            VXField& field = w.kakuro.fieldAt(column, row);
            const QChar token = rows[row][column];
            // Squares that are not digits get digit 0, which includes split and blocked squares.
            field.digit = token.isDigit() ? token.digitValue() : 0;
            field.kind = token == '#' ? BlockedField : token == 'S' ? SplitField : WhiteField;
            // Clues are cleared so that only the refresh in edited() produces sums.
            field.acrossSum = field.downSum = 0;
        }
    }
}

// What follows every edit of a square.
void EditorTest::edited()
{
    window->updateSaveEditedButton();
    window->updateClues();
}

// Presses the editor's Save button, answers what it shows and tells what
// that was. Every message box is an information box with an OK button alone,
// in front of the main window.
QStringList EditorTest::save(const QList<ModalScript::Answer>& answers, bool* result)
{
    // The script must exist before saveEditedGame, because the boxes are modal and are answered as
    // they open.
    ModalScript script(answers);
    const bool saved = window->saveEditedGame();
    if (result)
        *result = saved;
    for (const ModalScript::Seen& seen : script.seen) {
        if (seen.fileDialog)
            continue;
        // The checks run in a lambda because QCOMPARE and QVERIFY return on failure, which would
        // not compile in a function returning QStringList. A failure is still recorded, and the
        // loop goes on.
        [&] {
            QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(seen.icon, QMessageBox::Information);
            QVERIFY(seen.parent == window.get());
        }();
    }
    return shown(script);
}

void EditorTest::createGameStartsA3By3Puzzle()
{
    VXWindowPCTester& w = *window;
    const QString title = w.windowTitle();
    {
        // This runs while the window has no game, so the first Create Game asks nothing.
        ModalScript script; // no game yet: nothing is asked
        w.createGameAct->trigger();
        QCOMPARE(shown(script), QStringList());
    }

    // 2 is editor mode, the value the other tests also write as EditorMode.
    QCOMPARE(w.gameMode, 2);
    QCOMPARE(render(w.kakuro), (QStringList { "# # #", "# - -", "# - -" }));
    QVERIFY(w.saveEditedButton->isEnabled());
    QVERIFY(!w.saveAct->isEnabled());
    QVERIFY(!w.saveAsAct->isEnabled());
    QVERIFY(!w.saveRundownAct->isEnabled());
    QVERIFY(!w.solveGameAct->isEnabled());
    QVERIFY(w.checkDifficultyAct->isEnabled());
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(!w.logoWidget->isVisible());
    for (QWidget* widget : std::initializer_list<QWidget*> { w.dimLabel, w.widthSpinBox, w.xLabel,
             w.heightSpinBox, w.difficultyComboBox, w.fillButton, w.saveEditedButton })
        QVERIFY(widget->isVisible());
    QVERIFY(!w.difficultyComboBox->isEnabled());
    QVERIFY(!w.fillButton->isEnabled());
    // The window holds a 40×40 grid of squares; only the 3×3 in use is visible.
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 40; ++column)
            QCOMPARE(w.square(column, row)->isVisible(), column < 3 && row < 3);
    }

    // The panel lies in the row kept for it at the bottom of the window.
    QCOMPARE(w.saveEditedButton->y(), w.height() - 46);
    QCOMPARE(w.saveEditedButton->size(), QSize(61, 22));

    // Nothing is written in yet: the Save button refuses, and the difficulty is 0.
    QCOMPARE(save({ ok() }), QStringList { NoFreeFields });
    ModalScript script({ ok() });
    w.checkDifficultyAct->trigger();
    // An unfilled board is rated 0, which is named "unknown".
    QCOMPARE(shown(script), QStringList { difficultyBox(0, "unknown") });
}

void EditorTest::createGameAsksFirstInEditMode_data()
{
    // mode is the gameMode in force before Create Game: 2 for editing and 1 for a puzzle in play.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("yes");
    QTest::newRow("edit mode, No keeps the edit") << 2 << false;
    QTest::newRow("edit mode, Yes starts afresh") << 2 << true;
    QTest::newRow("a puzzle in play, Yes") << 1 << true;
}

void EditorTest::createGameAsksFirstInEditMode()
{
    QFETCH(int, mode);
    QFETCH(bool, yes);
    VXWindowPCTester& w = *window;
    createGame();
    // Builds a board with seven filled fields, so the "No" case can show that nothing was reset.
    build({ "####", "#12#", "#345", "##67" });
    const QStringList edited = render(w.kakuro);
    w.gameMode = mode;
    if (mode == 1)
        qstrcpy(w.kakuro.gamePath, "Puzzles/some.vxg");
    // What a game shown before left in the title and the status line.
    const QString title = "Kakuro Brevando 1.0.1 - Puzzles/some.vxg";
    w.setWindowTitle(title);
    w.statusBar()->showMessage("Fields [7/7]");

    ModalScript script({ ModalScript::press(yes ? QMessageBox::Yes : QMessageBox::No) });
    w.createGameAct->trigger();
    QCOMPARE(shown(script),
        QStringList { "Warning: Creating a new game destroys your current game,\ndo you really "
                      "want to continue?" });
    if (yes) {
        QCOMPARE(w.gameMode, 2);
        QCOMPARE(render(w.kakuro), (QStringList { "# # #", "# - -", "# - -" }));
        QCOMPARE(w.kakuro.gamePath, "");
        QCOMPARE(w.windowTitle(), QString("Kakuro Brevando 1.0.1")); // the new puzzle has no file
        // The new puzzle has four white fields, none of them filled.
        QCOMPARE(w.statusBar()->currentMessage(), QString("Fields [0/4]"));
    } else {
        QCOMPARE(w.gameMode, mode);
        QCOMPARE(render(w.kakuro), edited);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.statusBar()->currentMessage(), QString("Fields [7/7]"));
    }
    // Restores editor mode so that the next createGame expects the question.
    w.gameMode = EditorMode;
}

// Typing 9 and 8 into the first white row of a new puzzle.
void EditorTest::cluesFollowTheDigits()
{
    VXWindowPCTester& w = *window;
    createGame();
    w.kakuro.fieldAt(1, 1).digit = 9;
    w.updateClues();
    w.kakuro.fieldAt(2, 1).digit = 8;
    w.updateClues();
    // Worked example: 9+8 gives the across sum 17 at (0,1), and the squares above the digits get
    // down sums of 9 and 8.
    QCOMPARE(render(w.kakuro), (QStringList { "# 9\\0 8\\0", "0\\17 9 8", "0\\0 - -" }));
    w.kakuro.fieldAt(1, 2).digit = 4;
    w.updateClues();
    // Adding 4 at (1,2) raises the down sum at (1,0) to 9+4=13 and gives (0,2) an across sum of 4.
    QCOMPARE(render(w.kakuro), (QStringList { "# 13\\0 8\\0", "0\\17 9 8", "0\\4 4 -" }));
}

void EditorTest::clueUpdate_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("clues");
    QTest::newRow("runs of empty fields give sums of 0") << QStringList { "###", "#..",
        "#.." } << QStringList { "# 0\\0 0\\0", "0\\0 - -", "0\\0 - -" };
    // The top S squares sit above no white field and become blocked. The blocked square at (1,1)
    // lies above the digit 1, so it becomes a split square with down sum 1.
    QTest::newRow("a split square without white neighbours becomes blocked")
        << QStringList { "#SS#", "S#S#", "S12#", "####" }
        << QStringList { "# # # #", "# 1\\0 2\\0 #", "0\\3 1 2 #", "# # # #" };
    QTest::newRow("every square beside a run carries its sums")
        << QStringList { "####", "#12#", "#345", "##67" }
        << QStringList { "# 4\\0 12\\0 #", "0\\3 1 2 12\\0", "0\\12 3 4 5", "# 0\\13 6 7" };
    QTest::newRow("white fields past the last column head nothing") << QStringList { "###", "#1#",
        "#2#" } << QStringList { "# 3\\0 #", "0\\1 1 #", "0\\2 2 #" };
    // In row 2, "5." gives an across sum of 5. After the blocked square, the empty pair starts a
    // new run with a sum of 0.
    QTest::newRow("a run ends at the first non-white square")
        << QStringList { "######", "#12#34", "#5.#..", "######" }
        << QStringList { "# 6\\0 2\\0 # 3\\0 4\\0", "0\\3 1 2 0\\7 3 4", "0\\5 5 - 0\\0 - -",
               "# # # # # #" };
}

void EditorTest::clueUpdate()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, clues);
    VXWindowPCTester& w = *window;
    createGame();
    lay(rows);
    // On a 3-wide board, column 3 of the full grid is still white. This row therefore shows that
    // runs stop at the width in use.
    if (w.kakuro.width == 3)
        QCOMPARE(w.kakuro.fieldAt(3, 1).kind, WhiteField); // beyond the board in use
    for (int row = 0; row < w.kakuro.height; ++row) {
        for (int column = 0; column < w.kakuro.width; ++column) {
            if (w.kakuro.fieldAt(column, row).kind == SplitField)
                w.square(column, row)->selectedHalf = 2;
        }
    }
    edited();
    QCOMPARE(render(w.kakuro), clues);
    // A split square turned blocked loses its selected half; the others keep theirs.
    for (int row = 0; row < w.kakuro.height; ++row) {
        for (int column = 0; column < w.kakuro.width; ++column) {
            const bool wasSplit = rows[row][column] == 'S';
            const bool split = w.kakuro.fieldAt(column, row).kind == SplitField;
            // Only squares that were S and are still split keep half 2. Squares that became split
            // from "#" have none.
            QCOMPARE(w.square(column, row)->selectedHalf, wasSplit && split ? 2 : 0);
        }
    }
}

void EditorTest::saveButtonFollowsTheValidator_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("enabled");
    // Each row lists whether the editor's validator enables Save for that layout. A run of one
    // field and a run longer than nine fields disable it, as do white fields that are not joined
    // edge to edge.
    QTest::newRow("the new puzzle") << QStringList { "###", "#..", "#.." } << true;
    QTest::newRow("no white field at all") << QStringList { "###", "###", "###" } << true;
    QTest::newRow("fields cut off by blocked squares")
        << QStringList { "######", "#..#..", "#..#.." } << false;
    QTest::newRow("touching only diagonally")
        << QStringList { "#####", "#..##", "#..##", "###..", "###.." } << false;
    QTest::newRow("a run of one") << QStringList { "####", "#..#", "#.##", "####" } << false;
    QTest::newRow("a run of nine")
        << QStringList { "##########", "#.........", "#........." } << true;
    QTest::newRow("a run of ten") << QStringList { "###########", "#..........", "#.........." }
                                  << false;
}

void EditorTest::saveButtonFollowsTheValidator()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, enabled);
    VXWindowPCTester& w = *window;
    createGame();
    // The button is first set to the opposite state, so the comparison shows that build decided
    // its state.
    w.saveEditedButton->setEnabled(!enabled);
    build(rows);
    QCOMPARE(w.saveEditedButton->isEnabled(), enabled);
}

// The squares outside the board in use keep what they hold while hidden.
void EditorTest::resizingKeepsHiddenSquares()
{
    VXWindowPCTester& w = *window;
    createGame();
    build({ "####", "#12#", "#345", "##67" });
    const QStringList full = { "# 4\\0 12\\0 #", "0\\3 1 2 12\\0", "0\\12 3 4 5", "# 0\\13 6 7" };
    QCOMPARE(render(w.kakuro), full);
    QVERIFY(w.saveEditedButton->isEnabled());
    // A selection, a selected half and dead-end marks are set here so the checks below can show
    // what resizing keeps or clears.
    w.ksqSelected = w.square(3, 2);
    w.square(3, 2)->selected = true;
    w.square(2, 0)->selectedHalf = 2;
    w.setDeadEndMarks(true);

    // Narrower: the run of row 3 is one field long now.
    w.widthSpinBox->setValue(3);
    QCOMPARE(w.kakuro.width, 3);
    QCOMPARE(
        render(w.kakuro), (QStringList { "# 4\\0 12\\0", "0\\3 1 2", "0\\7 3 4", "# 0\\6 6" }));
    // Save turns off because row 3 now has a run of one.
    QVERIFY(!w.saveEditedButton->isEnabled());
    QCOMPARE(w.kakuro.fieldAt(3, 2).digit, 5);
    // The hidden square keeps both its digit and its old down sum, because clues are only
    // recomputed inside the width in use.
    QCOMPARE(w.kakuro.fieldAt(3, 1).downSum, 12);
    QVERIFY(!w.square(3, 2)->isVisible());
    QVERIFY(w.square(2, 2)->isVisible());
    QVERIFY(w.ksqSelected == w.square(3, 2) && w.square(3, 2)->selected);
    // Dead-end marks are cleared over the whole 40×40 grid, not only the visible part.
    QVERIFY(!w.square(0, 0)->deadEndMark && !w.square(39, 39)->deadEndMark);
    // The selected half is cleared even on (2,0), which is still a split square.
    QCOMPARE(w.square(2, 0)->selectedHalf, 0);
    // The five visible white fields are 1, 2, 3, 4 and 6, and all of them are filled.
    QCOMPARE(w.statusBar()->currentMessage(), QString("Fields [5/5]"));
    QVERIFY(w.dimLabel->isVisible() && w.saveEditedButton->isVisible());

    // Wider again: the hidden field comes back with its digit.
    w.widthSpinBox->setValue(4);
    QCOMPARE(render(w.kakuro), full);
    QVERIFY(w.saveEditedButton->isEnabled());

    // Squares that come in for the first time are white.
    w.heightSpinBox->setValue(5);
    w.widthSpinBox->setValue(5);
    QCOMPARE(render(w.kakuro),
        (QStringList { "# 4\\0 12\\0 # 0\\0", "0\\3 1 2 12\\0 -", "0\\12 3 4 5 -", "# 0\\13 6 7 -",
            "0\\0 - - - -" }));
    // 7 = the seven digits; 14 = those 7 plus (4,1) to (4,4) and (1,4) to (3,4).
    QCOMPARE(w.statusBar()->currentMessage(), QString("Fields [7/14]"));
    QVERIFY(w.square(4, 4)->isVisible());
}

void EditorTest::spinBoxesKeepTheirValuesAcrossGames()
{
    VXWindowPCTester& w = *window;
    createGame();
    w.widthSpinBox->setValue(10);
    w.heightSpinBox->setValue(8);
    // The new game is 3×3 again, but the spin boxes keep 10 and 8.
    createGame();
    QCOMPARE(w.kakuro.width, 3);
    QCOMPARE(w.kakuro.height, 3);
    QCOMPARE(w.widthSpinBox->value(), 10);
    w.widthSpinBox->stepUp();
    // One step up applies the spin boxes as they stand: width 11 and height 8 from the earlier
    // values.
    QCOMPARE(w.kakuro.width, 11);
    QCOMPARE(w.kakuro.height, 8);
    QVERIFY(w.square(10, 7)->isVisible());
    QVERIFY(!w.square(11, 7)->isVisible());
    // The spin boxes allow 3 to 32, although the window holds a 40×40 grid.
    QCOMPARE(w.widthSpinBox->minimum(), 3);
    QCOMPARE(w.widthSpinBox->maximum(), 32);
}

void EditorTest::saveRefusals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("an empty field") << QStringList { "###", "#13", "#2." } << NoFreeFields;
    QTest::newRow("an empty field beside a double digit")
        << QStringList { "####", "#113", "#2.1" } << NoFreeFields;
    QTest::newRow("a digit twice in a run")
        << QStringList { "####", "#113", "#231" } << DoubleEntries;
    // 12/21 also fits the clues when swapped to 21/12, so the check solve cannot finish without a
    // guess.
    QTest::newRow("two solutions need a guess")
        << QStringList { "###", "#12", "#21" } << NotSolvable;
}

// Each refusal leaves the board, the solver and the editor as they were; the
// check solve runs without Backtracking even when it is switched on.
void EditorTest::saveRefusals()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, refusal);
    VXWindowPCTester& w = *window;
    createGame();
    build(rows);
    const QStringList before = render(w.kakuro);
    // The solver starts with every strategy, including Backtracking.
    QCOMPARE(w.solver->getStrategies(), AllStrategies);

    bool result = true;
    QCOMPARE(save({ ok() }, &result), QStringList { refusal });
    QVERIFY(!result);
    QCOMPARE(render(w.kakuro), before);
    QCOMPARE(w.solver->getStrategies(), AllStrategies);
    // After the check, the solver points at the window's board again.
    QVERIFY(w.solver->kakuro == &w.kakuro);
    QCOMPARE(w.gameMode, 2);
}

void EditorTest::savedPuzzleLoadsBackAlike()
{
    VXWindowPCTester& w = *window;
    createGame();
    // A 5×5 puzzle that passes the validator and rates as very easy.
    build({ "#####", "##13#", "#289#", "#6489", "###27" });
    QVERIFY(w.saveEditedButton->isEnabled());
    const QString title = w.windowTitle();
    // Rated before saving, so the reloaded file can be compared against this level.
    const int level = w.solver->rateDifficulty();
    const QString path = appDir() + "Puzzles/edited.vxg";
    // Removed first, so the file loaded below can only be the one this save writes.
    QFile::remove(path);

    // The file dialog: a save dialog for puzzle files, starting in Puzzles.
    QString directory;
    QStringList filters;
    // Starts as AcceptOpen, so the comparison shows that the dialog itself was in save mode.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    // Typed without its suffix, which the dialog adds.
    const ModalScript::Answer choose = ModalScript::choose(appDir() + "Puzzles/edited");
    bool result = false;
    // The answers are the difficulty box, a dialog handler that records the dialog's state before
    // choosing the file, and the Saved box.
    QCOMPARE(save({ ok(),
                      [&](QWidget* widget) {
                          auto* dialog = qobject_cast<QFileDialog*>(widget);
                          directory = dialog->directory().absolutePath();
                          filters = dialog->nameFilters();
                          mode = dialog->acceptMode();
                          choose(widget);
                      },
                      ok() },
                 &result),
        (QStringList { difficultyBox(1, "very easy"), "Save Edited Game", Saved }));
    QVERIFY(result);
    QCOMPARE(directory, QDir(appDir() + "Puzzles").absolutePath());
    QCOMPARE(filters, QStringList { "Kakuro Brevando Game (*.vxg)" });
    QCOMPARE(mode, QFileDialog::AcceptSave);
    // savePath holds the name with the ".vxg" suffix that the dialog added.
    QCOMPARE(QString(w.kakuro.savePath), path);

    // The editor goes on as it was.
    QCOMPARE(w.gameMode, 2);
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(w.saveEditedButton->isVisible());
    QVERIFY(!w.saveAct->isEnabled());

    VXKakuro loaded;
    QVERIFY(loaded.loadGame(path.toLocal8Bit().constData()));
    QCOMPARE(loaded.width, 5);
    QCOMPARE(loaded.height, 5);
    // Only the layout and clues are saved; every white field loads empty.
    QCOMPARE(render(loaded),
        (QStringList { "# # 13\\0 22\\0 #", "# 8\\4 - - #", "0\\19 - - - 16\\0", "0\\27 - - - -",
            "# # 0\\9 - -" }));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            QCOMPARE(loaded.fieldAt(column, row).kind, w.kakuro.fieldAt(column, row).kind);
            QCOMPARE(
                loaded.fieldAt(column, row).acrossSum, w.kakuro.fieldAt(column, row).acrossSum);
            QCOMPARE(loaded.fieldAt(column, row).downSum, w.kakuro.fieldAt(column, row).downSum);
        }
    }
    // A separate solver rates the loaded file and must reach the same level.
    VXSolver rater(appDir().toLocal8Bit().constData());
    rater.setKakuro(&loaded);
    QCOMPARE(rater.rateDifficulty(), level);
}

void EditorTest::cancelledFileDialogAfterTheDifficulty()
{
    VXWindowPCTester& w = *window;
    createGame();
    build({ "###", "#13", "#21" });
    bool result = true;
    // Cancelling the file dialog after the difficulty box makes the save return false and leaves
    // savePath empty.
    QCOMPARE(save({ ok(), ModalScript::cancel() }, &result),
        (QStringList { difficultyBox(1, "very easy"), "Save Edited Game" }));
    QVERIFY(!result);
    QCOMPARE(w.kakuro.savePath, "");
}

void EditorTest::unwritableFileIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("diskFull");
    // Refused before any file is opened.
    QTest::newRow("name the board's path buffer cannot hold")
        << QString(250, 'x') + ".vxg" << false;
    QTest::newRow("folder that does not exist") << "missing/puzzle.vxg" << false;
    // Once reported as saved with nothing written.
    QTest::newRow("full disk") << "full.vxg" << true;
}

// "Game has been saved." only follows a file that is in place; a failed
// write names the file and changes nothing.
void EditorTest::unwritableFileIsReported()
{
    QFETCH(QString, name);
    QFETCH(bool, diskFull);
    VXWindowPCTester& w = *window;
    createGame();
    build({ "###", "#13", "#21" });
    const QString path = appDir() + "Puzzles/" + name;
    QFile::remove(path);
    bool result = false;
    QStringList shown;
    {
        // DiskFull is held in an optional, so the limit applies only for rows that ask for it. Its
        // destructor lifts the limit before the checks and the second save.
        std::optional<DiskFull> full;
        if (diskFull)
            full.emplace();
        shown = save({ ok(), ModalScript::choose(path), ok() }, &result);
    }
    QCOMPARE(shown,
        (QStringList { difficultyBox(1, "very easy"), "Save Edited Game", notWritten(path) }));
    // The save still returns true here; the failure shows only in the box.
    QVERIFY(result);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(w.kakuro.savePath, "");
    QCOMPARE(w.gameMode, int(EditorMode));

    // A save in the same session then succeeds, so the failed write left the editor usable.
    const QString good = appDir() + "Puzzles/written.vxg";
    QFile::remove(good);
    QCOMPARE(save({ ok(), ModalScript::choose(good), ok() }),
        (QStringList { difficultyBox(1, "very easy"), "Save Edited Game", Saved }));
    QVERIFY(QFile::exists(good));
}

void EditorTest::difficultyNames()
{
    VXWindowPCTester& w = *window;
    const QStringList names = { "unknown", "very easy", "easy", "medium", "less hard", "hard",
        "very hard", "ultra hard" };
    // Levels 0 to 7 map to these names; anything outside that range is "unknown".
    for (int level = 0; level < names.size(); ++level)
        QCOMPARE(w.difficultyText(level), names[level]);
    QCOMPARE(w.difficultyText(8), QString("unknown"));
    QCOMPARE(w.difficultyText(-1), QString("unknown"));
}

void EditorTest::timeLimitRefusesASlowCheck_data()
{
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QString>("puzzle");
    // Stacked copies make the check solve larger and slower.
    QTest::addColumn<int>("copies"); // stacked one above the other

    QTest::newRow("a library puzzle of many sweeps") << false << "042" << 2;
    QTest::newRow("outside: a large puzzle that needs the match search") << true << "009" << 2;
}

// However fast the solver, a check that runs past the limit is refused: the
// progress box shows at once and its answer stalls the solve for longer than
// the limit, as a slow machine would, so the next sweep finds the time up.
// Without a limit the same stalled check passes.
void EditorTest::timeLimitRefusesASlowCheck()
{
    QFETCH(bool, outside);
    QFETCH(QString, puzzle);
    QFETCH(int, copies);
    if (outside)
        SKIP_WITHOUT_OUTSIDE_PUZZLES();
    VXWindowPCTester& w = *window;
    createGame();

    VXKakuro board;
    const QString path = outside ? sharedPuzzle(puzzle) : libraryPuzzle(puzzle);
    QVERIFY(board.loadGame(path.toLocal8Bit().constData()));
    VXSolver solver(appDir().toLocal8Bit().constData());
    solver.setKakuro(&board);
    // The full solver must solve the puzzle first; otherwise the check below would not mean
    // anything.
    QCOMPARE(solver.solve(nullptr, nullptr), SolveSolved);
    // The stop callback is asked before every sweep: the check solve must
    // need a second one for the stall to be noticed.
    static int sweeps;
    // The counter is static because the lambda is turned into a plain function pointer with "+",
    // and such a lambda cannot capture.
    sweeps = 0;
    // The copy keeps only the clues: digits and hints are cleared, as in a freshly built puzzle.
    VXKakuro clues(board);
    for (int row = 0; row < clues.height; ++row) {
        for (int column = 0; column < clues.width; ++column)
            clues.fieldAt(column, row).digit = clues.fieldAt(column, row).hints = 0;
    }
    solver.setKakuro(&clues);
    // Mirrors the check solve, which runs without Backtracking.
    solver.setStrategies(AllStrategies & ~Backtracking);
    QCOMPARE(solver.solve(
                 +[]() {
                     ++sweeps;
                     return false;
                 },
                 nullptr),
        SolveSolved);
    QVERIFY2(sweeps > 1, qPrintable(QString::number(sweeps)));

    for (int copy = 0; copy < copies; ++copy) {
        // Each copy is shifted down by one board height. For a board 12 high, copy 1 lands in rows
        // 12 to 23.
        for (int row = 0; row < board.height; ++row) {
            for (int column = 0; column < board.width; ++column)
                w.kakuro.fieldAt(column, row + copy * board.height) = board.fieldAt(column, row);
        }
    }
    // The fields are written first, and the spin boxes then bring them into view. Resizing keeps
    // what hidden squares hold.
    w.widthSpinBox->setValue(board.width);
    w.heightSpinBox->setValue(copies * board.height);

    // A 20 ms sleep for each progress answer, far beyond the 1 ms limit set below.
    const auto stall = [](QProgressDialog*) { QTest::qSleep(20); };
    {
        ProgressCancel stalled(0, stall);
        // With no limit, the stalled check still passes: the difficulty box shows, and the file
        // dialog is cancelled.
        const QStringList passed = save({ ok(), ModalScript::cancel() });
        QCOMPARE(passed.size(), 2);
        QVERIFY(passed[0].startsWith("Difficulty: "));
        QVERIFY(!stalled.texts.isEmpty());
    }
    // The solver's time limit in milliseconds; 0 means no limit.
    solverTimeoutMsecs = 1;
    // A failed comparison returns at once; the next row must not inherit the limit.
    const auto noLimitAfterwards = qScopeGuard([] { solverTimeoutMsecs = 0; });
    ProgressCancel stalled(0, stall);
    QCOMPARE(save({ ok() }), QStringList { NotSolvable });
    // The progress box showed once, with its single text.
    QCOMPARE(stalled.texts, QStringList { "Solving..." });
}

namespace {

// Keys typed at the selected square, which hands them on to the window:
// digits, and arrows as "<", ">", "^", "v".
void type(VXWindowPCTester& w, const QString& keys)
{
    for (QChar key : keys) {
        // Any other character is taken as a digit key.
        const int code = key == '<' ? Qt::Key_Left
            : key == '>'            ? Qt::Key_Right
            : key == '^'            ? Qt::Key_Up
            : key == 'v'            ? Qt::Key_Down
                                    : Qt::Key_0 + key.digitValue();
        // Keys go to the selected square, so one must be selected before typing.
        QTest::keyClick(w.ksqSelected, Qt::Key(code));
    }
}

// A menu shortcut, typed into the window once it is active again (the
// dialogs before may have left no window active).
void shortcut(VXWindowPCTester& w, Qt::Key key)
{
    QApplication::setActiveWindow(&w);
    // A failure here returns from this helper only, but the test is still marked as failed.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, key, Qt::ControlModifier);
}

} // namespace

// A cancelled check refuses as a timed-out one does, and changes nothing.
void EditorTest::cancelledCheckRefuses()
{
    VXWindowPCTester& w = *window;
    createGame();
    build({ "###", "#13", "#21" });
    const QStringList before = render(w.kakuro);
    {
        // ProgressCancel(0) cancels the check solve, which gives the same refusal as a timeout.
        ProgressCancel cancel(0);
        QCOMPARE(save({ ok() }), QStringList { NotSolvable });
        QCOMPARE(cancel.texts, QStringList { "Solving..." });
    }
    QCOMPARE(render(w.kakuro), before);
    QCOMPARE(w.solver->getStrategies(), AllStrategies);
    QVERIFY(w.solver->kakuro == &w.kakuro);

    // The same board passes once nothing cancels, so the earlier refusal came from the cancel.
    const QStringList passed = save({ ok(), ModalScript::cancel() });
    QCOMPARE(passed.size(), 2);
    QVERIFY(passed[0].startsWith("Difficulty: "));
}

// The whole road of a new puzzle, mostly by the pointer and the keyboard:
// built and saved in the editor, opened as a game and solved by play.
void EditorTest::builtPuzzleIsPlayedToTheEnd()
{
    VXWindowPCTester& w = *window;
    const QString path = appDir() + "Puzzles/built.vxg";
    QFile::remove(path);

    // The answers in order: confirm the new game, the difficulty, the save path, Saved, confirm
    // starting a game, the open path, and Solved.
    ModalScript script({ ModalScript::press(QMessageBox::Yes), ok(), ModalScript::choose(path),
        ok(), ModalScript::press(QMessageBox::Yes), ModalScript::choose(path), ok() });
    // Ctrl+K is Create Game; the window is still in editor mode from earlier tests, so it asks
    // first.
    shortcut(w, Qt::Key_K);
    QCOMPARE(w.gameMode, 2);
    w.widthSpinBox->setValue(3);
    w.heightSpinBox->setValue(3);
    // Each Up key grows the board by one, from 3×3 to 4×4.
    QTest::keyClick(w.widthSpinBox, Qt::Key_Up);
    QTest::keyClick(w.heightSpinBox, Qt::Key_Up);
    QCOMPARE(w.kakuro.width, 4);
    QCOMPARE(w.kakuro.height, 4);
    // The two clicks turn (3,1) and (1,3) from white fields into clue squares in the render below.
    QTest::mouseClick(w.square(3, 1), Qt::LeftButton);
    QTest::mouseClick(w.square(1, 3), Qt::LeftButton);
    pointAt(w.square(1, 1));
    // Typing starts at (1,1): 3 there, then 4 at (2,1), 8 at (2,2), 1 at (1,2), 9 at (3,2), 7 at
    // (3,3) and 1 at (2,3).
    type(w, "3>4v8<1>>9v7<1");
    QCOMPARE(render(w.kakuro),
        (QStringList { "# 4\\0 13\\0 #", "0\\7 3 4 16\\0", "0\\18 1 8 9", "# 0\\8 1 7" }));
    QVERIFY(w.saveEditedButton->isEnabled());

    // Clicking Save uses the difficulty, path and Saved answers of the script.
    QTest::mouseClick(w.saveEditedButton, Qt::LeftButton);
    QVERIFY(QFile::exists(path));

    // Ctrl+N starts a game from a file: it confirms first, then opens the path just saved.
    shortcut(w, Qt::Key_N);
    QCOMPARE(w.gameMode, 1);
    QCOMPARE(w.windowTitle(), "Kakuro Brevando 1.0.1 - " + path);
    QCOMPARE(render(w.kakuro),
        (QStringList { "# 4\\0 13\\0 #", "0\\7 - - 16\\0", "0\\18 - - -", "# 0\\8 - -" }));

    pointAt(w.square(1, 1));
    // The same keys as before, without the final 1.
    type(w, "3>4v8<1>>9v7<");
    QCOMPARE(script.seen.size(), 6); // not solved before the last digit
    // The last digit completes the solution and brings up the Solved box.
    type(w, "1");
    QVERIFY(script.scriptDone());
    QCOMPARE(shown(script),
        (QStringList { "Warning: Creating a new game destroys your current game,\ndo you "
                       "really want to continue?",
            difficultyBox(1, "very easy"), "Save Edited Game", Saved,
            "Warning: Starting a new game destroys your current game,\ndo you really want to "
            "continue?",
            "Open Kakuro Game File", "Solved!: Congratulations, you solved the puzzle!" }));
    QVERIFY(w.solver->isSolved(false));
}

QTEST_MAIN(EditorTest)
#include "EditorTest.moc"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ModalScript.h"
#include "TestPuzzles.h"
#include "VXAnalysis.h"
#include "VXLogWidgetPC.h"
#include "VXPixmapWidgetPC.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

// Runs in a working directory of its own: the difficulty table and the log
// file are found there, and the puzzles of the runs lie in its "Library"
// folder, whose path holds no three digits in a row.
namespace {

const QString GuardQuestion
    = "Starting the Solver Analysis destroys your current game,\ndo you really want to continue?";

// Down clues 3 and 4 over two across clues of 4: both fields of column 1
// must be 1, so every branch ends in a dead end.
const char* const ClashPuzzle = "clash\nnone\n3\n3\n\n0:300:400\n4:-:-\n4:-:-\n";

QString libraryPath(const QString& name)
{
    return QDir::current().absoluteFilePath("Library/" + name);
}

// A 39 by 39 board of white fields behind a blocked border: no clue groups.
QByteArray puzzleWithoutClues()
{
    QByteArray text = "open\nnone\n39\n39\n\n";
    QByteArray border = "0";
    QByteArray row = "0";
    for (int column = 1; column < 39; ++column) {
        border += ":0";
        row += ":-";
    }
    text += border + "\n";
    for (int r = 1; r < 39; ++r)
        text += row + "\n";
    return text;
}

using Shown = QList<ModalScript::Seen>;

// Runs the analysis over the paths, answering the dialog with them and the
// closing box with OK; gives what was shown.
Shown runOver(VXWindowPCTester& window, const QStringList& paths, bool* result = nullptr)
{
    ModalScript script({ ModalScript::chooseFiles(paths), ModalScript::press(QMessageBox::Ok) });
    const bool ran = window.solverAnalysis();
    if (result)
        *result = ran;
    return script.seen;
}

QString describe(const Shown& shown)
{
    QStringList texts;
    for (const ModalScript::Seen& seen : shown)
        texts << seen.title + ": " + seen.text;
    return texts.join(" | ");
}

// The closing box at the end of what a run showed: an information box with
// an OK button, over the main window.
QRegularExpressionMatch doneBox(const Shown& shown, int solved, int processed)
{
    if (shown.isEmpty() || !shown.first().fileDialog || shown.first().title != "Open Files")
        return {};
    const ModalScript::Seen& box = shown.last();
    if (shown.size() != 2 || box.title != "Analysis Done!" || box.icon != QMessageBox::Information
        || box.buttons != QMessageBox::Ok || !qobject_cast<VXWindowPC*>(box.parent))
        return {};
    return QRegularExpression(
        QString("^Analysis Done!\\n%1/%2 solved!\\nTime elapsed: (\\d+)msec\\.$")
            .arg(solved)
            .arg(processed))
        .match(box.text);
}

QStringList rowOf(QTreeWidgetItem* item)
{
    QStringList cells;
    for (int column = 0; column < 8; ++column)
        cells << item->text(column);
    return cells;
}

QStringList columnOf(QTreeWidget* table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->topLevelItemCount(); ++row)
        cells << table->topLevelItem(row)->text(column);
    return cells;
}

// The lines of the log view after the first `skip`, without their stamp (the
// main window's empty format leaves a single space in front).
QStringList logLinesAfter(VXLogWidgetPC* log, int skip)
{
    QStringList lines = log->textEdit->toPlainText().split('\n', Qt::SkipEmptyParts);
    lines = lines.mid(skip);
    for (QString& line : lines) {
        if (line.startsWith(' '))
            line.remove(0, 1);
    }
    return lines;
}

int logLineCount(VXLogWidgetPC* log)
{
    return log->textEdit->toPlainText().split('\n', Qt::SkipEmptyParts).size();
}

} // namespace

class AnalysisTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void solvedPercentage_data();
    void solvedPercentage();
    void puzzleNumber_data();
    void puzzleNumber();
    void statusText_data();
    void statusText();
    void dataLineFormats();

    void runOverPuzzles();
    void runWithoutAnyLoadedPuzzle();
    void runWithoutLogging();
    void unwritableSavegameIsACriticalLine_data();
    void unwritableSavegameIsACriticalLine();
    void guardAndCancel_data();
    void guardAndCancel();
    void runInEditModeKeepsTheMode();
    void newRowsTakeTheirPlaceInTheSortOrder();
    void doubleClickOpensSavegameOrElsePuzzle();
    void doubleClickBringsTheGameToTheFront();
    void columnsHoldTheirTexts();
    void timeLimitEndsEachSolve();
    void cancelEndsTheRun();
    void showLogWindow();

private:
    std::unique_ptr<VXWindowPCTester> window;
    QStringList library; // the files of a full run, in the order chosen
};

void AnalysisTest::initTestCase()
{
    QVERIFY2(!QDir::currentPath().contains(QRegularExpression("[0-9]{3}")),
        "the puzzle numbers of the runs are read from paths under the working directory");

    // Level = line number: 000 is level 1, 001 level 2, 123 level 3.
    QDir().mkpath("Resource");
    QVERIFY(writeTextFile("Resource/difficulty.txt", "7\n0\n1\n123\n"));
    QDir().mkpath("Puzzles"); // the dialog's start directory, beside the executable
    QDir("Library").removeRecursively();
    QVERIFY(QDir().mkpath("Library"));
    // Game library puzzles of 79, 88 and 270 white fields, none needing a guess.
    QVERIFY(QFile::copy(libraryPuzzle("045"), libraryPath("000.vxg")));
    QVERIFY(QFile::copy(libraryPuzzle("044"), libraryPath("001.vxg")));
    QVERIFY(QFile::copy(libraryPuzzle("100"), libraryPath("12345.vxg")));
    QVERIFY(writeTextFile(libraryPath("clash.vxg"), ClashPuzzle));
    QVERIFY(writeTextFile(libraryPath("broken.vxg"), "too small\nnone\n2\n2\n\n0:0\n0:-\n"));
    QVERIFY(writeTextFile(libraryPath("noclues.vxg"), puzzleWithoutClues()));
    // No digits fit, which only a backtracking solve of many millions of
    // guesses finds out: it outlasts any limit, however fast the solver.
    QVERIFY(writeTextFile(libraryPath("slow.vxg"), borderCluePuzzle()));
    library
        = QStringList { libraryPath("000.vxg"), libraryPath("broken.vxg"), libraryPath("clash.vxg"),
              libraryPath("12345.vxg"), libraryPath("noclues.vxg"), libraryPath("001.vxg") };

    window = std::make_unique<VXWindowPCTester>();
    window->show();
}

// Every test starts without savegames, without a log file, with logging on
// and the table sorted by puzzle.
void AnalysisTest::init()
{
    for (const QString& name : QDir("Library").entryList({ "*.vxs" }))
        QFile::remove("Library/" + name);
    QDir("Logs").removeRecursively();
    QDir().mkdir("Logs");
    window->enableLoggingAct->setChecked(true);
    window->qtwAnalysis->sortByColumn(0, Qt::AscendingOrder);
    window->kakuro.init(40, 40);
    window->gameMode = NoGameMode;
}

void AnalysisTest::solvedPercentage_data()
{
    QTest::addColumn<int>("solved");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("53 of 100 rounds down in single precision") << 53 << 100 << "052";
    QTest::newRow("59 of 100") << 59 << 100 << "058";
    QTest::newRow("29 of 100 stays") << 29 << 100 << "029";
    QTest::newRow("1 of 3") << 1 << 3 << "033";
    QTest::newRow("all solved") << 73 << 73 << "100";
    QTest::newRow("none solved") << 0 << 154 << "000";
    QTest::newRow("no white fields") << 0 << 0 << "nan";
}

void AnalysisTest::solvedPercentage()
{
    QFETCH(int, solved);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(VXAnalysis::percentageText(solved, total), text);
}

void AnalysisTest::puzzleNumber_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("number");
    QTest::newRow("leading zeros") << "/games/Puzzles/042.vxg" << 42;
    QTest::newRow("a folder's digits come first") << "/home/me/2009/kakuro 017.vxg" << 200;
    QTest::newRow("five digits give the first three") << "12345.vxg" << 123;
    QTest::newRow("no three digits in a row") << "/p/1/22/kakuro.vxg" << -1;
    QTest::newRow("after shorter runs") << "a1b22c333.vxg" << 333;
    QTest::newRow("500 and above") << "Puzzles/777.vxg" << 777;
}

void AnalysisTest::puzzleNumber()
{
    QFETCH(QString, path);
    QFETCH(int, number);
    QCOMPARE(VXAnalysis::puzzleNumber(path), number);
}

void AnalysisTest::statusText_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("error") << SolveError << "Error";
    QTest::newRow("solved") << SolveSolved << "Solved";
    QTest::newRow("give up") << SolveGiveUp << "Give Up";
    QTest::newRow("dead end") << SolveDeadEnd << "Dead End";
    QTest::newRow("timeout") << SolveTimeout << "Timeout";
    QTest::newRow("above the codes") << 4 << "UNKNOWN";
    QTest::newRow("below the codes") << -2 << "UNKNOWN";
}

void AnalysisTest::statusText()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QCOMPARE(VXAnalysis::statusText(result), text);
}

void AnalysisTest::dataLineFormats()
{
    VXAnalysis::Record record;
    record.path = "/p/Puzzles/042.vxg";
    record.freeFields = 47;
    record.solvedFields = 53;
    record.totalFields = 100;
    record.result = SolveGiveUp;
    record.milliseconds = 1234;
    record.groups = 3;
    record.permutations = 10;
    record.totalCount = 3;
    record.strategyCounts[0] = 1; // Get
    record.strategyCounts[3] = 2; // !Clique
    record.difficulty = 4;
    QCOMPARE(VXAnalysis::dataLine(record),
        QString("/p/Puzzles/042.vxg;047;053;100;052;Give Up;1234;3;3.333333;0.333333;0.000000;"
                "0.000000;0.666667;0.000000;0.000000;0.000000;0.000000;0.000000;0.000000;4"));
    QCOMPARE(VXAnalysis::rowTexts(record),
        (QStringList { "/p/Puzzles/042.vxg", "/p/Puzzles/042.vxg.vxs", "047", "053", "100", "052",
            "Give Up", "1234" }));

    // Four-digit counts, no strategy applications, no groups: "nan" where the divisor is 0.
    VXAnalysis::Record open;
    open.path = "open.vxg";
    open.freeFields = 1444;
    open.totalFields = 1444;
    QCOMPARE(VXAnalysis::dataLine(open),
        QString("open.vxg;1444;000;1444;000;Solved;0;0;nan;nan;nan;nan;nan;nan;nan;nan;nan;nan;"
                "nan;-1"));

    // A ';' in the path is written as it is, so the line splits into more fields.
    open.path = "a;b.vxg";
    QCOMPARE(VXAnalysis::dataLine(open).split(';').size(), VXAnalysis::LogFields + 1);
    QCOMPARE(VXAnalysis::headerLine().split(';').size(), VXAnalysis::LogFields);
}

void AnalysisTest::runOverPuzzles()
{
    VXWindowPCTester& w = *window;
    for (QAction* action :
        { w.saveAct, w.saveAsAct, w.saveRundownAct, w.solveGameAct, w.checkDifficultyAct })
        action->setEnabled(true);
    const int logBefore = logLineCount(w.logWidget);

    bool ran = false;
    const Shown seen = runOver(w, library, &ran);
    QVERIFY(ran);

    const ModalScript::Seen& dialog = seen.first();
    QCOMPARE(dialog.directory, QDir::cleanPath(w.appDir + "Puzzles"));
    QCOMPARE(dialog.filters, QStringList { "Kakuro Brevando Game (*.vxg)" });
    QCOMPARE(dialog.fileMode, QFileDialog::ExistingFiles);
    QVERIFY(dialog.parent == &w);

    // No question without a game; the box counts the puzzles that loaded,
    // not the paths chosen.
    const QRegularExpressionMatch box = doneBox(seen, 4, 5);
    QVERIFY2(box.hasMatch(), qPrintable(describe(seen)));

    // One row per loaded puzzle, sorted by path.
    QTreeWidget* table = w.qtwAnalysis;
    QVERIFY(table->isVisible());
    QCOMPARE(table->topLevelItemCount(), 5);
    const QStringList solvedPaths = { libraryPath("000.vxg"), libraryPath("001.vxg"),
        libraryPath("12345.vxg"), libraryPath("noclues.vxg") };
    QCOMPARE(columnOf(table, 0),
        (QStringList { solvedPaths[0], solvedPaths[1], solvedPaths[2], libraryPath("clash.vxg"),
            solvedPaths[3] }));
    const QStringList fixedCells[] = {
        { "000", "079", "079", "100", "Solved" },
        { "000", "088", "088", "100", "Solved" },
        { "000", "270", "270", "100", "Solved" },
        {},
        { "1444", "000", "1444", "000", "Solved" },
    };
    for (int row = 0; row < 5; ++row) {
        const QStringList cells = rowOf(table->topLevelItem(row));
        QCOMPARE(cells[1], cells[0] + ".vxs");
        QVERIFY2(QRegularExpression("^\\d+$").match(cells[7]).hasMatch(), qPrintable(cells[7]));
        if (!fixedCells[row].isEmpty())
            QCOMPARE(cells.mid(2, 5), fixedCells[row]);
    }
    const QStringList clash = rowOf(table->topLevelItem(3));
    QCOMPARE(clash[4], QString("004"));
    QCOMPARE(clash[2].toInt() + clash[3].toInt(), 4);
    QCOMPARE(clash[5], VXAnalysis::percentageText(clash[3].toInt(), 4));
    QCOMPARE(clash[6], QString("Dead End"));

    // A savegame only for the puzzle that was not solved, holding where the solver stopped.
    QCOMPARE(QDir("Library").entryList({ "*.vxs" }), QStringList { "clash.vxg.vxs" });
    VXKakuro saved;
    QVERIFY(saved.loadSavegame(clash[1].toLocal8Bit().constData(), false));
    QCOMPARE(QString(saved.gamePath), clash[0]);
    VXStatistics savedCounts;
    savedCounts.setKakuro(&saved);
    QCOMPARE(savedCounts.countSolvedFields(), clash[3].toInt());

    // The log: start, header, one line of 20 fields per loaded puzzle in the
    // order chosen, end; the same lines appended to the log file.
    const QStringList lines = logLinesAfter(w.logWidget, logBefore);
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[0], QString("[Starting Analysis of 6 Kakuros]"));
    QCOMPARE(lines[1], VXAnalysis::headerLine());
    QCOMPARE(lines[1].split(';').first(), QString("Filename"));
    QCOMPARE(lines[1].split(';').last(), QString("Difficulty"));
    QCOMPARE(lines[7], QString("[Analysis done, time taken: %1msecs.]").arg(box.captured(1)));
    QFile logFile("Logs/current.log");
    QVERIFY(logFile.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(logFile.readAll()), " " + lines.join("\n ") + "\n");

    const QStringList order = { libraryPath("000.vxg"), libraryPath("clash.vxg"),
        libraryPath("12345.vxg"), libraryPath("noclues.vxg"), libraryPath("001.vxg") };
    const int difficulties[] = { 1, -1, 3, -1, 2 };
    for (int i = 0; i < 5; ++i) {
        const QStringList fields = lines[2 + i].split(';');
        QCOMPARE(fields.size(), VXAnalysis::LogFields);
        QCOMPARE(fields[0], order[i]);
        QTreeWidgetItem* item = table->findItems(order[i], Qt::MatchExactly).value(0);
        QVERIFY(item);
        QCOMPARE(fields.mid(1, 6), rowOf(item).mid(2, 6));
        QCOMPARE(fields[19].toInt(), difficulties[i]);

        // Groups and permutations per group, counted on the puzzle itself.
        VXKakuro puzzle;
        QVERIFY(puzzle.loadGame(order[i].toLocal8Bit().constData()));
        VXStatistics counter;
        counter.setKakuro(&puzzle);
        VXSolver solver(w.appDir.toLocal8Bit().constData());
        solver.setKakuro(&puzzle);
        QCOMPARE(fields[7].toInt(), counter.countGroups());
        QCOMPARE(fields[8],
            QString::asprintf("%f", double(solver.countPermutations()) / counter.countGroups()));

        // The strategy ratios share out every recorded application.
        if (order[i] == libraryPath("noclues.vxg")) {
            QCOMPARE(fields.mid(8, 11), QStringList(11, "nan"));
            continue;
        }
        double sum = 0;
        for (int field = 9; field <= 18; ++field)
            sum += fields[field].toDouble();
        QVERIFY2(std::abs(sum - 1.0) < 1e-5, qPrintable(lines[2 + i]));
        const bool guessed = fields[17].toDouble() > 0;
        QCOMPARE(guessed, order[i] == libraryPath("clash.vxg"));
    }

    // The board is empty again, the logo shows, and no game action is left on.
    QCOMPARE(w.kakuro.width, 0);
    QCOMPARE(w.kakuro.gamePath[0], '\0');
    QVERIFY(w.logoWidget->isVisible());
    for (VXKakuroSquarePC* square : w.ksqSquares)
        QVERIFY(square->isHidden());
    for (QAction* action :
        { w.saveAct, w.saveAsAct, w.saveRundownAct, w.solveGameAct, w.checkDifficultyAct })
        QVERIFY(!action->isEnabled());
    QCOMPARE(w.gameMode, NoGameMode);
}

void AnalysisTest::runWithoutAnyLoadedPuzzle()
{
    VXWindowPCTester& w = *window;
    new QTreeWidgetItem(w.qtwAnalysis, QStringList { "row of an earlier run" });
    const int logBefore = logLineCount(w.logWidget);

    bool ran = false;
    const Shown seen = runOver(w, { libraryPath("broken.vxg") }, &ran);
    QVERIFY(ran);
    QVERIFY2(doneBox(seen, 0, 0).hasMatch(), qPrintable(describe(seen)));
    QVERIFY(w.qtwAnalysis->isVisible());
    QCOMPARE(w.qtwAnalysis->topLevelItemCount(), 0);
    const QStringList lines = logLinesAfter(w.logWidget, logBefore);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString("[Starting Analysis of 1 Kakuros]"));
    QCOMPARE(lines[1], VXAnalysis::headerLine());
    QVERIFY(lines[2].startsWith("[Analysis done, time taken: "));
    QVERIFY(QDir("Library").entryList({ "*.vxs" }).isEmpty());
}

void AnalysisTest::runWithoutLogging()
{
    VXWindowPCTester& w = *window;
    w.enableLoggingAct->setChecked(false);
    const QString view = w.logWidget->textEdit->toPlainText();

    const Shown seen = runOver(w, { libraryPath("clash.vxg"), libraryPath("000.vxg") });
    QVERIFY2(doneBox(seen, 1, 2).hasMatch(), qPrintable(describe(seen)));
    QCOMPARE(w.qtwAnalysis->topLevelItemCount(), 2);
    QCOMPARE(w.logWidget->textEdit->toPlainText(), view);
    QVERIFY(!QFile::exists("Logs/current.log"));
    QVERIFY(QFile::exists(libraryPath("clash.vxg.vxs")));
}

void AnalysisTest::unwritableSavegameIsACriticalLine_data()
{
    QTest::addColumn<bool>("logging");
    QTest::newRow("logging on") << true;
    QTest::newRow("logging off: the failure is logged all the same") << false;
}

// A savegame that could not be written went unnoticed. Here a folder stands
// where the savegame of the unsolved puzzle belongs; the run goes on.
void AnalysisTest::unwritableSavegameIsACriticalLine()
{
    QFETCH(bool, logging);
    VXWindowPCTester& w = *window;
    w.enableLoggingAct->setChecked(logging);
    const QString blocked = libraryPath("clash.vxg.vxs");
    QVERIFY(QDir().mkpath(blocked));
    auto removeFolder = qScopeGuard([&] { QDir(blocked).removeRecursively(); });
    const int logBefore = logLineCount(w.logWidget);

    const Shown seen = runOver(w, { libraryPath("clash.vxg"), libraryPath("noclues.vxg") });
    QVERIFY2(doneBox(seen, 1, 2).hasMatch(), qPrintable(describe(seen)));
    QCOMPARE(w.qtwAnalysis->topLevelItemCount(), 2);

    const QString failure = "Could not write the savegame " + blocked;
    const QStringList lines = logLinesAfter(w.logWidget, logBefore);
    QCOMPARE(lines.count(failure), 1);
    QCOMPARE(lines.size(), logging ? 6 : 1);
    QTextCursor found = w.logWidget->textEdit->document()->find(failure);
    QVERIFY(!found.isNull());
    QCOMPARE(found.charFormat().foreground().color(), QColor(Qt::red));

    QFile file("Logs/current.log");
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList fileLines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(fileLines.size(), logging ? 6 : 1);
    QVERIFY(fileLines.contains(" " + failure));
}

void AnalysisTest::guardAndCancel_data()
{
    QTest::addColumn<bool>("gameOpen");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("answer"); // to the guard question, when it is asked
    QTest::addColumn<bool>("dialogShown");

    QTest::newRow("no game: no question, dialog cancelled")
        << false << int(NoGameMode) << 0 << true;
    QTest::newRow("game open, No") << true << int(PlayMode) << int(QMessageBox::No) << false;
    QTest::newRow("game open, Yes, dialog cancelled")
        << true << int(PlayMode) << int(QMessageBox::Yes) << true;
    QTest::newRow("editing, No") << false << int(EditorMode) << int(QMessageBox::No) << false;
    QTest::newRow("editing, Escape counts as No")
        << false << int(EditorMode) << int(QMessageBox::Escape) << false;
}

void AnalysisTest::guardAndCancel()
{
    QFETCH(bool, gameOpen);
    QFETCH(int, mode);
    QFETCH(int, answer);
    QFETCH(bool, dialogShown);

    VXWindowPCTester& w = *window;
    w.qtwAnalysis->clear();
    new QTreeWidgetItem(w.qtwAnalysis, QStringList { "row of an earlier run" });
    if (gameOpen)
        QVERIFY(w.kakuro.loadGame(libraryPath("000.vxg").toLocal8Bit().constData()));
    w.gameMode = mode;
    w.saveAct->setEnabled(true);
    const int logBefore = logLineCount(w.logWidget);

    QList<ModalScript::Answer> answers;
    if (answer) {
        answers << (answer == QMessageBox::Escape
                ? ModalScript::escape()
                : ModalScript::press(QMessageBox::StandardButton(answer)));
    }
    if (dialogShown)
        answers << ModalScript::cancel();
    ModalScript script(answers);
    QVERIFY(!w.solverAnalysis());

    QVERIFY(script.scriptDone());
    QCOMPARE(script.unexpected(), 0);
    QStringList expected;
    if (answer) {
        const ModalScript::Seen& question = script.seen.first();
        QCOMPARE(question.title, QString("Warning"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::Yes);
        expected << GuardQuestion;
    }
    if (dialogShown)
        expected << "Open Files";
    QCOMPARE(script.texts(), expected);
    // Nothing has changed.
    QCOMPARE(w.qtwAnalysis->topLevelItemCount(), 1);
    QCOMPARE(w.kakuro.width, gameOpen ? 12 : 0);
    QCOMPARE(w.gameMode, mode);
    QVERIFY(w.saveAct->isEnabled());
    QCOMPARE(logLineCount(w.logWidget), logBefore);
}

void AnalysisTest::runInEditModeKeepsTheMode()
{
    VXWindowPCTester& w = *window;
    w.gameMode = EditorMode;
    w.setWindowTitle("Kakuro Brevando 1.0.1 - earlier.vxg");
    ModalScript script({ ModalScript::press(QMessageBox::Yes),
        ModalScript::chooseFiles({ libraryPath("000.vxg") }),
        ModalScript::press(QMessageBox::Ok) });
    QVERIFY(w.solverAnalysis());

    QCOMPARE(script.seen.size(), 3);
    QCOMPARE(script.seen[0].text, GuardQuestion);
    QVERIFY2(doneBox(script.seen.mid(1), 1, 1).hasMatch(), qPrintable(describe(script.seen)));
    QCOMPARE(w.gameMode, EditorMode);
    QCOMPARE(w.windowTitle(), QString("Kakuro Brevando 1.0.1 - earlier.vxg"));
    QVERIFY(w.saveEditedButton->isHidden());
    QCOMPARE(w.kakuro.width, 0);
}

void AnalysisTest::newRowsTakeTheirPlaceInTheSortOrder()
{
    VXWindowPCTester& w = *window;
    QTreeWidget* table = w.qtwAnalysis;
    table->sortByColumn(4, Qt::AscendingOrder);
    const Shown seen = runOver(w, library);
    QVERIFY2(doneBox(seen, 4, 5).hasMatch(), qPrintable(describe(seen)));

    // Counts sort as text: four digits come before "270".
    QCOMPARE(columnOf(table, 4), (QStringList { "004", "079", "088", "1444", "270" }));

    // A click on a header sorts by that column.
    const int statusLeft = table->header()->sectionViewportPosition(6);
    QTest::mouseClick(table->header()->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(statusLeft + 5, table->header()->height() / 2));
    QCOMPARE(table->header()->sortIndicatorSection(), 6);
    QCOMPARE(columnOf(table, 6).first(), QString("Dead End"));
}

void AnalysisTest::doubleClickOpensSavegameOrElsePuzzle()
{
    VXWindowPCTester& w = *window;
    w.enableLoggingAct->setChecked(false);
    QVERIFY(doneBox(
        runOver(w, { libraryPath("000.vxg"), libraryPath("001.vxg"), libraryPath("clash.vxg") }), 2,
        3)
                .hasMatch());
    // A savegame left there that does not load.
    QVERIFY(writeTextFile(libraryPath("001.vxg.vxs"), ""));
    QTreeWidget* table = w.qtwAnalysis;
    // The boxes shown while the row of the puzzle is opened; any box but the
    // first is closed unanswered.
    auto open = [&](const QString& name, int column) {
        ModalScript script({ ModalScript::press(QMessageBox::Ok) });
        Q_EMIT table->itemDoubleClicked(
            table->findItems(libraryPath(name), Qt::MatchExactly).value(0), column);
        return describe(script.seen);
    };

    // The savegame of an unsolved puzzle opens where the solver stopped.
    const QStringList clash
        = rowOf(table->findItems(libraryPath("clash.vxg"), Qt::MatchExactly)[0]);
    QCOMPARE(open("clash.vxg", 6), QString());
    QCOMPARE(w.gameMode, PlayMode);
    QCOMPARE(QString(w.kakuro.gamePath), libraryPath("clash.vxg"));
    QCOMPARE(QString(w.kakuro.savePath), libraryPath("clash.vxg.vxs"));
    QCOMPARE(w.windowTitle(), "Kakuro Brevando 1.0.1 - " + libraryPath("clash.vxg"));
    QCOMPARE(w.statistics.countSolvedFields(), clash[3].toInt());
    QVERIFY(w.saveAct->isEnabled());

    // With that game open, a solved puzzle's row opens the puzzle, unasked.
    QCOMPARE(open("000.vxg", 0), QString());
    QCOMPARE(QString(w.kakuro.gamePath), libraryPath("000.vxg"));
    QCOMPARE(QString(w.kakuro.savePath), QString());
    QCOMPARE(w.statistics.countSolvedFields(), 0);

    // A savegame that does not load: its failure message, then the puzzle.
    QCOMPARE(open("001.vxg", 0), QString("Warning: An Error occured opening the Savegame!"));
    QCOMPARE(QString(w.kakuro.gamePath), libraryPath("001.vxg"));
    QCOMPARE(w.gameMode, PlayMode);
    QVERIFY(w.square(2, 2)->isVisible());

    // An edit in progress is replaced without a question, too.
    w.gameMode = EditorMode;
    QCOMPARE(open("clash.vxg", 0), QString());
    QCOMPARE(w.gameMode, PlayMode);
    QCOMPARE(QString(w.kakuro.savePath), libraryPath("clash.vxg.vxs"));
}

// A fault seen: the game opened from a row could stay behind the table.
void AnalysisTest::doubleClickBringsTheGameToTheFront()
{
    VXWindowPCTester& w = *window;
    w.enableLoggingAct->setChecked(false);
    QVERIFY(doneBox(runOver(w, { libraryPath("clash.vxg") }), 0, 1).hasMatch());
    QTRY_VERIFY(w.isActiveWindow()); // the closed box gives the keyboard back to the board
    QTreeWidget* table = w.qtwAnalysis;
    table->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(table));

    ModalScript script; // the savegame of the dead end loads without a box
    Q_EMIT table->itemDoubleClicked(table->topLevelItem(0), 0);
    QTRY_VERIFY(w.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), w.scrollArea);
    QCOMPARE(script.seen.size(), 0);
    QCOMPARE(w.statusBar()->currentMessage(),
        QString("Fields [%1/4]").arg(table->topLevelItem(0)->text(3).toInt()));
}

// A fault seen: the columns were narrower than a puzzle's path and than the
// header "Solved Percentage".
void AnalysisTest::columnsHoldTheirTexts()
{
    VXWindowPCTester& w = *window;
    w.enableLoggingAct->setChecked(false);
    QVERIFY(doneBox(runOver(w, { libraryPath("clash.vxg") }), 0, 1).hasMatch());
    QTreeWidget* table = w.qtwAnalysis;
    const QFontMetrics headers = table->header()->fontMetrics();
    const QFontMetrics cells = table->fontMetrics();
    for (int column = 0; column < table->columnCount(); ++column) {
        if (table->isColumnHidden(column))
            continue;
        const QString header = table->headerItem()->text(column);
        const int needed = std::max(headers.horizontalAdvance(header),
            cells.horizontalAdvance(table->topLevelItem(0)->text(column)));
        QVERIFY2(table->columnWidth(column) >= needed, qPrintable(header));
    }
}

void AnalysisTest::timeLimitEndsEachSolve()
{
    VXWindowPCTester& w = *window;
    solverTimeoutMsecs = 5;
    const auto noLimit = qScopeGuard([] { solverTimeoutMsecs = 0; });
    const Shown seen = runOver(w, { libraryPath("slow.vxg"), libraryPath("000.vxg") });
    QVERIFY2(doneBox(seen, 1, 2).hasMatch(), qPrintable(describe(seen)));

    // Each solve has the whole limit: the slow one stops, the next one is solved.
    const QStringList slow = rowOf(w.qtwAnalysis->topLevelItem(1));
    QCOMPARE(slow[0], libraryPath("slow.vxg"));
    QCOMPARE(slow[6], QString("Timeout"));
    QVERIFY(slow[7].toInt() >= 5);
    QVERIFY(slow[3].toInt() < slow[4].toInt());
    QVERIFY(QFile::exists(libraryPath("slow.vxg.vxs")));
    QCOMPARE(rowOf(w.qtwAnalysis->topLevelItem(0))[6], QString("Solved"));
}

// The border puzzle would keep the run busy on and on. Cancel ends its solve
// as a timeout, with its row, savegame and log line; the run ends there.
void AnalysisTest::cancelEndsTheRun()
{
    VXWindowPCTester& w = *window;
    QVERIFY(writeTextFile(libraryPath("border.vxg"), borderCluePuzzle()));
    const int logBefore = logLineCount(w.logWidget);
    ProgressCancel cancel(solveProgressDelayMsecs);
    const Shown seen = runOver(
        w, { libraryPath("noclues.vxg"), libraryPath("border.vxg"), libraryPath("clash.vxg") });

    QCOMPARE(cancel.texts,
        QStringList { "Solving...\n1 of 3 files done\n" + libraryPath("border.vxg") });
    QVERIFY2(doneBox(seen, 1, 2).hasMatch(), qPrintable(describe(seen)));
    QCOMPARE(columnOf(w.qtwAnalysis, 0),
        (QStringList { libraryPath("border.vxg"), libraryPath("noclues.vxg") }));
    QCOMPARE(columnOf(w.qtwAnalysis, 6), (QStringList { "Timeout", "Solved" }));
    QVERIFY(QFile::exists(libraryPath("border.vxg.vxs")));
    QVERIFY(!QFile::exists(libraryPath("clash.vxg.vxs")));
    const QStringList lines = logLinesAfter(w.logWidget, logBefore);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[3].startsWith(libraryPath("border.vxg") + ";"));
    QVERIFY(lines[3].contains(";Timeout;"));
    QVERIFY(lines[4].startsWith("[Analysis done, time taken: "));
    QCOMPARE(w.kakuro.width, 0);

    const int keys = w.keysHandled.size();
    w.scrollArea->setFocus(); // where the board's keys go
    QTest::keyClick(w.windowHandle(), Qt::Key_5);
    QCOMPARE(w.keysHandled.size(), keys + 1);
}

void AnalysisTest::showLogWindow()
{
    VXWindowPCTester& w = *window;
    w.logWidget->hide();
    w.showLogWindowAct->trigger();
    QVERIFY(w.logWidget->isVisible());
    w.logWidget->close();
    QVERIFY(w.logWidget->isHidden());
    w.showLogWindowAct->trigger();
    QVERIFY(w.logWidget->isVisible());
    w.logWidget->hide();
}

QTEST_MAIN(AnalysisTest)
#include "AnalysisTest.moc"

// The solver analysis over the whole puzzle library, run through the window's
// own slot with every strategy switch on, no time limit and logging enabled:
// the run time that the closing box reports, the slowest puzzle, and the run's
// own overhead beyond the solves (loading, repaints, table rows, log lines,
// savegames), measured as the run time less the same solves timed alone.
//
// The library is build/bin/Puzzles when it holds puzzles, else the outside
// test puzzles; a directory given as the first argument takes precedence. Its files
// are copied to a scratch directory, which is also the working directory, so
// that savegames and the log file land there. A small library is chosen
// several times over (copies under other names) so that the millisecond clock
// of the run is fine enough.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ModalScript.h"
#include "OutsidePuzzles.h"
#include "VXAnalysis.h"
#include "VXLogWidgetPC.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

namespace {

constexpr int Runs = 5; // analysis runs; the median counts
constexpr int SolveRepeats = 5; // solves of each puzzle alone; the median counts
constexpr int MinimumFiles = 1000; // files per run, reached by choosing the library again

struct Puzzle {
    QString name;
    qint64 solveNs = 0; // median of the solves alone
    int result = SolveError;
    int whiteFields = 0;
};

QString libraryDirectory(int argc, char** argv, const QString& appDir)
{
    if (argc > 1)
        return QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QDir library(appDir + "Puzzles");
    if (!library.entryList({ "*.vxg" }, QDir::Files).isEmpty())
        return library.absolutePath();
    return QDir(QString::fromStdString(outsidePuzzleDir())).absolutePath();
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times each puzzle's solve alone, on a board and statistics of its own, as
// the analysis solves it.
void timeSolves(std::vector<Puzzle>& puzzles, const QString& directory, const QString& appDir)
{
    VXKakuro board;
    VXStatistics statistics;
    statistics.setKakuro(&board);
    VXSolver solver(AllStrategies, appDir.toLocal8Bit().constData());
    solver.setKakuro(&board);
    for (Puzzle& puzzle : puzzles) {
        const QByteArray path = (directory + "/" + puzzle.name).toLocal8Bit();
        std::vector<qint64> times;
        for (int repeat = 0; repeat < SolveRepeats; ++repeat) {
            if (!board.loadGame(path.constData()))
                break;
            QElapsedTimer clock;
            clock.start();
            solverTimer.start();
            puzzle.result = solver.solve(solverTimeout, &statistics);
            times.push_back(clock.nsecsElapsed());
        }
        if (!times.empty()) {
            puzzle.solveNs = median(times);
            puzzle.whiteFields = statistics.countTotalFields();
        }
    }
}

// One analysis run over the chosen names; returns the run's milliseconds as
// the closing box reports them.
int runAnalysis(VXWindowPCTester& window, const QString& directory, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << directory + "/" + name;
    ModalScript script({ ModalScript::chooseFiles(paths), ModalScript::press(QMessageBox::Ok) });
    window.solverAnalysis();
    const QString text = script.seen.value(1).text;
    const QRegularExpressionMatch match
        = QRegularExpression("Time elapsed: (\\d+)msec").match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Where the overhead goes: each per-file step of the run timed on its own over
// as many files as a run has, in milliseconds per file.
struct Breakdown {
    double repaint = 0;
    double load = 0;
    double logFigures = 0; // groups, permutations, counters, difficulty
    double logLine = 0; // the view and the log file
    double tableRow = 0;
};

Breakdown timeSteps(VXWindowPCTester& window, const QString& directory, const QStringList& files)
{
    Breakdown steps;
    const double perFile = 1e6 * files.size();
    QElapsedTimer clock;

    clock.start();
    for (int i = 0; i < files.size(); ++i)
        window.repaint();
    steps.repaint = clock.nsecsElapsed() / perFile;

    VXAnalysis::Record record;
    qint64 loadNs = 0;
    qint64 figuresNs = 0;
    for (const QString& file : files) {
        const QString path = directory + "/" + file;
        clock.start();
        window.kakuro.loadGame(path.toLocal8Bit().constData());
        loadNs += clock.nsecsElapsed();
        clock.start();
        record.path = path;
        record.groups = window.statistics.countGroups();
        record.permutations = window.solver->countPermutations();
        record.totalCount = window.statistics.getTotalCount();
        for (int counter = 0; counter < VXAnalysis::StrategyRatios; ++counter)
            record.strategyCounts[counter]
                = window.statistics.getStrategyCount(counter / 2, counter % 2 == 0);
        record.difficulty = window.statistics.getDifficulty(VXAnalysis::puzzleNumber(path));
        figuresNs += clock.nsecsElapsed();
    }
    steps.load = loadNs / perFile;
    steps.logFigures = figuresNs / perFile;

    const QString line = VXAnalysis::dataLine(record);
    clock.start();
    for (int i = 0; i < files.size(); ++i)
        window.logWidget->logMessage(line, 0);
    steps.logLine = clock.nsecsElapsed() / perFile;

    window.qtwAnalysis->clear();
    const QStringList cells = VXAnalysis::rowTexts(record);
    clock.start();
    for (int i = 0; i < files.size(); ++i)
        new QTreeWidgetItem(window.qtwAnalysis, cells);
    steps.tableRow = clock.nsecsElapsed() / perFile;
    window.kakuro.init(BoardSize, BoardSize);
    return steps;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString appDir = QCoreApplication::applicationDirPath() + "/";
    const QString library = libraryDirectory(argc, argv, appDir);
    const QStringList names = QDir(library).entryList({ "*.vxg" }, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no puzzles in %s\n", qPrintable(library));
        return 1;
    }

    // The scratch directory's path must hold no digits: the analysis reads
    // each puzzle's number from the first three digits of its path.
    const QString scratch = QDir::tempPath() + "/kakuro-analysis-bench";
    if (scratch.contains(QRegularExpression("[0-9]"))) {
        std::fprintf(stderr, "the temporary directory %s holds digits\n", qPrintable(scratch));
        return 1;
    }
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch + "/Puzzles");
    QDir().mkpath(scratch + "/Logs");
    QDir().mkpath(scratch + "/Resource");
    QFile::copy(appDir + "Resource/difficulty.txt", scratch + "/Resource/difficulty.txt");
    const QString puzzleDir = scratch + "/Puzzles";
    const int rounds = (MinimumFiles + int(names.size()) - 1) / int(names.size());
    QStringList chosen;
    for (int round = 0; round < rounds; ++round) {
        // Later rounds copy the library under names that keep the puzzle's number.
        const QString suffix = round == 0 ? QString() : " copy " + QString(QChar('a' + round % 26));
        for (const QString& name : names) {
            QString copy = name;
            copy.insert(copy.size() - 4, suffix + QString(round / 26, 'z'));
            QFile::copy(library + "/" + name, puzzleDir + "/" + copy);
            chosen << copy;
        }
    }
    QDir::setCurrent(scratch);

    std::vector<Puzzle> puzzles;
    for (const QString& name : names)
        puzzles.push_back({ name });
    timeSolves(puzzles, library, appDir);
    qint64 solvesNs = 0;
    for (const Puzzle& puzzle : puzzles)
        solvesNs += puzzle.solveNs;
    solvesNs *= rounds;

    VXWindowPCTester window;
    window.solver->setStrategies(AllStrategies);
    solverTimeoutMsecs = 0;
    window.enableLoggingAct->setChecked(true);
    window.showNormal();
    window.showLogo();

    std::vector<qint64> runMs;
    for (int run = 0; run < Runs; ++run) {
        const int ms = runAnalysis(window, puzzleDir, chosen);
        if (ms < 0 || window.qtwAnalysis->topLevelItemCount() == 0) {
            std::fprintf(stderr, "the analysis did not run\n");
            return 1;
        }
        runMs.push_back(ms);
    }
    const qint64 runMedianMs = median(runMs);

    const auto slowest = std::max_element(puzzles.begin(), puzzles.end(),
        [](const Puzzle& a, const Puzzle& b) { return a.solveNs < b.solveNs; });
    int solved = 0;
    for (const Puzzle& puzzle : puzzles)
        solved += puzzle.result == SolveSolved ? 1 : 0;
    const double solvesMs = solvesNs / 1e6;
    const double overheadMs = runMedianMs - solvesMs;

    std::printf("library:                     %s\n", qPrintable(library));
    std::printf("puzzles:                     %d (%d solved)\n", int(puzzles.size()), solved);
    std::printf("files per run:               %d (the library chosen %d times)\n",
        int(chosen.size()), rounds);
    std::printf("run time, median of %d:       %lld ms (%.1f ms per library pass)\n", Runs,
        static_cast<long long>(runMedianMs), double(runMedianMs) / rounds);
    std::printf("solves alone:                %.1f ms (%.1f ms per library pass)\n", solvesMs,
        solvesMs / rounds);
    std::printf("slowest puzzle:              %s, %.3f ms, %d white fields, %s\n",
        qPrintable(slowest->name), slowest->solveNs / 1e6, slowest->whiteFields,
        qPrintable(QString(slowest->result == SolveSolved ? "solved" : "not solved")));
    std::printf("overhead beyond the solves:  %.1f ms, %.1f%% of the run (target < 5%%)\n",
        overheadMs, 100.0 * overheadMs / runMedianMs);
    std::printf("  per file:                  %.3f ms\n", overheadMs / chosen.size());

    const Breakdown steps = timeSteps(window, puzzleDir, chosen);
    std::printf("per-file steps timed alone:  repaint %.3f, load %.3f, log figures %.3f, "
                "log line %.3f, table row %.3f ms\n",
        steps.repaint, steps.load, steps.logFigures, steps.logLine, steps.tableRow);
    std::printf("mean solve per file:         %.3f ms\n", solvesMs / chosen.size());

    QDir(scratch).removeRecursively();
    return 0;
}

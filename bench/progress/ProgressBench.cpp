// Prints what keeping the window answering costs.
//
// Cancel: Solve Game and the solver analysis on the border-clue puzzles (one
// 8 by 8 block, and 4 by 4 such blocks on a 36 by 36 board, whose sweeps are
// sixteen times as long), cancelled at varying times after the box shows.
// Measured from the moment Cancel is pressed (the click itself waits until
// the solve next answers events) until the window has handled an event posted
// after it, or until the analysis shows its closing box.
//
// Overhead: every outside puzzle (the library's when there are none), and a
// long solve that answers events many times, solved with all switches on,
// straight through the solver and through the progress helper, interleaved;
// medians of the repeats, and the same comparison of the plain solve with
// itself for the noise. Runs on the offscreen platform unless QT_QPA_PLATFORM
// names another.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ModalScript.h"
#include "TestPuzzles.h"
#include "VXSolveProgress.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

namespace {

constexpr int CancelRuns = 8; // per puzzle and path
constexpr int SolveRepeats = 15; // per puzzle and way, interleaved
constexpr int LongRepeats = 5;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Presses Cancel some milliseconds after the box shows and measures until
// the window handles the next event posted after the press.
class TimedCancel : public QObject {
public:
    explicit TimedCancel(int waitMsecs)
        : waitMsecs(waitMsecs)
    {
        qApp->installEventFilter(this);
    }
    ~TimedCancel() override { qApp->removeEventFilter(this); }

    // From the press until the window answered; -1 when no box showed. The
    // analysis answers with its closing box.
    double answeredAfterMs()
    {
        if (!pressed.isValid())
            return -1;
        if (closingBoxMs >= 0)
            return lateMs + closingBoxMs;
        bool answered = false;
        QTimer::singleShot(0, [&answered]() { answered = true; });
        while (!answered)
            QCoreApplication::processEvents();
        return lateMs + pressed.nsecsElapsed() / 1e6;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (pressed.isValid() && closingBoxMs < 0 && event->type() == QEvent::Show
            && qobject_cast<QMessageBox*>(watched))
            closingBoxMs = pressed.nsecsElapsed() / 1e6;
        auto* box = qobject_cast<QProgressDialog*>(watched);
        if (box && event->type() == QEvent::Show) {
            shown.start();
            QTimer::singleShot(waitMsecs, Qt::PreciseTimer, box, [this, box]() {
                lateMs = shown.nsecsElapsed() / 1e6 - waitMsecs;
                pressed.start();
                box->findChild<QPushButton*>()->click();
            });
        }
        return false;
    }

private:
    int waitMsecs;
    QElapsedTimer shown;
    QElapsedTimer pressed;
    double lateMs = 0; // the press waits for the solve to answer events
    double closingBoxMs = -1;
};

void cancelFigures(VXWindowPCTester& window, const QString& puzzle, const char* name)
{
    std::vector<double> solveGame;
    std::vector<double> analysis;
    for (int run = 0; run < CancelRuns; ++run) {
        const int wait = 37 * run % 200; // spread over the sweeps
        {
            window.loadGameFile(puzzle);
            ModalScript script({ ModalScript::press(QMessageBox::Yes) });
            TimedCancel cancel(wait);
            window.solveGameAct->trigger();
            solveGame.push_back(cancel.answeredAfterMs());
        }
        {
            ModalScript script({ ModalScript::press(QMessageBox::Yes),
                ModalScript::chooseFiles({ puzzle }), ModalScript::press(QMessageBox::Ok) });
            TimedCancel cancel(wait);
            window.solverAnalysis();
            analysis.push_back(cancel.answeredAfterMs());
        }
    }
    std::printf("%-28s Solve Game: median %6.2f ms, max %6.2f ms;  analysis: median %6.2f ms, "
                "max %6.2f ms\n",
        name, median(solveGame), *std::max_element(solveGame.begin(), solveGame.end()),
        median(analysis), *std::max_element(analysis.begin(), analysis.end()));
}

double solveMs(VXSolver& solver, bool answering)
{
    QElapsedTimer clock;
    clock.start();
    if (answering) {
        VXSolveProgress progress(nullptr, "Solving...");
        progress.solve(solver, nullptr);
    } else {
        solverTimer.start();
        solver.solve(solverTimeout, nullptr);
    }
    return clock.nsecsElapsed() / 1e6;
}

// Sums the median solve of each puzzle, three ways interleaved so that each
// way takes every position in turn: plain, plain again (the noise), and
// through the progress helper.
void overheadFigures(const QString& appDir, const QStringList& paths, int repeats, const char* name)
{
    VXKakuro board;
    VXSolver solver(AllStrategies, appDir.toLocal8Bit().constData());
    solver.setKakuro(&board);
    double sums[3] = {};
    for (const QString& path : paths) {
        const QByteArray file = path.toLocal8Bit();
        std::vector<double> times[3];
        for (int repeat = 0; repeat < repeats; ++repeat) {
            for (int i = 0; i < 3; ++i) {
                const int way = (i + repeat) % 3;
                board.loadGame(file.constData());
                times[way].push_back(solveMs(solver, way == 2));
            }
        }
        for (int way = 0; way < 3; ++way)
            sums[way] += median(times[way]);
    }
    std::printf("\n%s, all switches on (%d puzzles, sum of medians of %d):\n", name,
        int(paths.size()), repeats);
    const char* ways[] = { "plain", "plain again", "through the progress helper" };
    for (int way = 0; way < 3; ++way) {
        std::printf("  %-28s %9.2f ms  (%+.2f%% against plain)\n", ways[way], sums[way],
            100.0 * (sums[way] - sums[0]) / sums[0]);
    }
}

// A solve that answers events fifty times a second for a whole second, cut by
// the time limit: the strategy applications it gets through, plain and
// through the progress helper, interleaved.
void workFigures(const QString& appDir, const QString& puzzle)
{
    constexpr int LimitMsecs = 1000;
    VXKakuro board;
    VXStatistics statistics;
    statistics.setKakuro(&board);
    VXSolver solver(AllStrategies, appDir.toLocal8Bit().constData());
    solver.setKakuro(&board);
    const QByteArray file = puzzle.toLocal8Bit();
    solverTimeoutMsecs = LimitMsecs;
    std::vector<double> counts[2];
    for (int repeat = 0; repeat < LongRepeats; ++repeat) {
        for (int i = 0; i < 2; ++i) {
            const int way = (i + repeat) % 2;
            board.loadGame(file.constData());
            if (way == 1) {
                VXSolveProgress progress(nullptr, "Solving...");
                progress.solve(solver, &statistics);
            } else {
                solverTimer.start();
                solver.solve(solverTimeout, &statistics);
            }
            counts[way].push_back(statistics.getTotalCount());
        }
    }
    solverTimeoutMsecs = 0;
    const double plain = median(counts[0]);
    const double answering = median(counts[1]);
    std::printf("\nthe 36 by 36 border puzzle cut at %d ms (median of %d): strategy "
                "applications\n  plain %.0f, through the progress helper %.0f (%+.2f%%)\n",
        LimitMsecs, LongRepeats, plain, answering, 100.0 * (answering - plain) / plain);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir temp;
    const QString small = temp.filePath("border1.vxg");
    const QString large = temp.filePath("border4.vxg");
    if (!writeTextFile(small, borderCluePuzzle(1)) || !writeTextFile(large, borderCluePuzzle(4)))
        return 1;

    VXWindowPCTester window;
    window.show();
    std::printf("from Cancel to the window answering again (%d runs each):\n", CancelRuns);
    cancelFigures(window, small, "9 by 9, one block");
    cancelFigures(window, large, "36 by 36, sixteen blocks");
    // The outside puzzles when present, else the game's own library.
    const bool outside = haveOutsidePuzzles();
    const QDir folder(outside ? QString::fromStdString(outsidePuzzleDir()) : window.appDir + "Puzzles");
    QStringList puzzles;
    for (const QString& name : folder.entryList({ "*.vxg" }, QDir::Files, QDir::Name))
        puzzles << folder.filePath(name);
    if (puzzles.isEmpty())
        std::printf("\nno puzzles in %s\n", qPrintable(folder.path()));
    else
        overheadFigures(window.appDir, puzzles, SolveRepeats,
            outside ? "outside puzzles" : "library puzzles");

    const QString latin = temp.filePath("latin39.vxg");
    if (!writeTextFile(latin, puzzleText(latinBlockSolution(39))))
        return 1;
    overheadFigures(window.appDir, { latin }, LongRepeats, "a solve of many guesses");
    workFigures(window.appDir, large);
    return 0;
}

#include "VXWindowPC.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTreeWidget>

#include "VXAnalysis.h"
#include "VXLogWidgetPC.h"
#include "VXSolveProgress.h"
#include "VXSolver.h"

namespace {

constexpr int LogPriority = 0;

} // namespace

// Runs the solver over every chosen puzzle on the window's own board, one
// after another: a table row for each puzzle that loads, a savegame of where
// the solver stopped for each one it does not solve, and a log line each while
// logging is enabled. One progress box serves the whole run: a cancelled solve
// ends as a timeout, keeps its row and ends the run.
bool VXWindowPC::solverAnalysis()
{
    if (!mayReplaceGame(tr("Starting the Solver Analysis destroys your current game,\ndo you "
                           "really want to continue?")))
        return false;

    const QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Open Files"), appDir + "Puzzles", tr("Kakuro Brevando Game (*.vxg)"));
    if (paths.isEmpty())
        return false;

    int processed = 0;
    int solved = 0;
    QElapsedTimer runClock;
    runClock.start();

    showLogoOnEmptyBoard();
    repaint();
    qtwAnalysis->clear();

    const bool logging = enableLoggingAct->isChecked();
    if (logging) {
        logWidget->logMessage(
            QString::asprintf("[Starting Analysis of %i Kakuros]", int(paths.size())), LogPriority);
        logWidget->logMessage(VXAnalysis::headerLine(), LogPriority);
    }

    VXSolveProgress progress(this, tr("Solving..."), int(paths.size()));
    for (int done = 0; done < paths.size() && !progress.answerEvents(); ++done) {
        const QString& path = paths[done];
        progress.setStep(done,
            tr("Solving...") + '\n' + tr("%1 of %2 files done").arg(done).arg(paths.size()) + '\n'
                + path);
        repaint();
        if (!kakuro.loadGame(path.toLocal8Bit().constData()))
            continue;
        const QString savegamePath = path + ".vxs";

        QElapsedTimer puzzleClock;
        puzzleClock.start();
        const int result = progress.solve(*solver, &statistics);
        const int milliseconds = int(puzzleClock.elapsed());

        ++processed;
        if (result == SolveSolved) {
            ++solved;
        } else if (!kakuro.saveSavegame(savegamePath.toLocal8Bit().constData(),
                       statistics.countTotalFields(), statistics.countSolvedFields(), false)) {
            logWidget->logMessage(
                "Could not write the savegame " + savegamePath, VXLogWidgetPC::CriticalPriority);
        }

        addAnalysisRow(path, result, milliseconds, logging);
    }
    progress.close();

    reportAnalysisDone(solved, processed, int(runClock.elapsed()), logging);
    showLogoOnEmptyBoard();
    setGameActionsEnabled(false);
    return true;
}

void VXWindowPC::showLogoOnEmptyBoard()
{
    kakuro.init(BoardSize, BoardSize);
    hideAllWidgets();
    showLogo();
    layoutWidgets(width(), height(), true);
}

// The table row of a puzzle just solved and, while logging, its log line with
// the strategy counts and rating.
void VXWindowPC::addAnalysisRow(const QString& path, int result, int milliseconds, bool logging)
{
    VXAnalysis::Record record;
    record.path = path;
    record.freeFields = statistics.countFreeFields();
    record.solvedFields = statistics.countSolvedFields();
    record.totalFields = statistics.countTotalFields();
    record.result = result;
    record.milliseconds = milliseconds;
    if (logging) {
        record.groups = statistics.countGroups();
        record.permutations = solver->countPermutations();
        record.totalCount = statistics.getTotalCount();
        for (int counter = 0; counter < VXAnalysis::StrategyRatios; ++counter)
            record.strategyCounts[counter]
                = statistics.getStrategyCount(counter / 2, counter % 2 == 0);
        record.difficulty = statistics.getDifficulty(VXAnalysis::puzzleNumber(path));
        logWidget->logMessage(VXAnalysis::dataLine(record), LogPriority);
    }
    new QTreeWidgetItem(qtwAnalysis, VXAnalysis::rowTexts(record));
}

void VXWindowPC::reportAnalysisDone(int solved, int processed, int milliseconds, bool logging)
{
    qtwAnalysis->setVisible(true);
    // File names and the longer headers are wider than a column's default.
    for (int column = 0; column < qtwAnalysis->columnCount(); ++column)
        qtwAnalysis->resizeColumnToContents(column);
    if (logging) {
        logWidget->logMessage(
            QString::asprintf("[Analysis done, time taken: %imsecs.]", milliseconds), LogPriority);
    }
    QMessageBox::information(this, tr("Analysis Done!"),
        tr("Analysis Done!\n%1/%2 solved!\nTime elapsed: %3msec.")
            .arg(solved)
            .arg(processed)
            .arg(milliseconds),
        QMessageBox::Ok, QMessageBox::Ok);
}

// Opens a row again: the savegame its run left, or else its puzzle. No guard
// question: the row is opened over whatever is on the board, which then comes
// in front of the table with the keyboard on the board.
void VXWindowPC::qtwItemDoubleClickedSlot(QTreeWidgetItem* item, int)
{
    const QString puzzlePath = item->text(0);
    const QString savegamePath = item->text(1);
    if (!QFile::exists(savegamePath) || !loadSavegameFile(savegamePath))
        loadGameFile(puzzlePath);
    raise();
    activateWindow();
    giveFocusToBoard();
}

void VXWindowPC::showLogWindow()
{
    logWidget->setVisible(true);
}

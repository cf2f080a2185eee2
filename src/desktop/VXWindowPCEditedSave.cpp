#include "VXWindowPC.h"

#include <QMessageBox>

#include "VXSolver.h"

namespace {

const char* const DifficultyNames[]
    = { "unknown", "very easy", "easy", "medium", "less hard", "hard", "very hard", "ultra hard" };

} // namespace

// An edited puzzle is written only when its typed digits are a complete,
// correct solution and the solver, without guessing, finds a solution from
// the clues alone.
bool VXWindowPC::saveEditedGame()
{
    if (statistics.countTotalFields() != statistics.countSolvedFields()) {
        QMessageBox::information(this, tr("Warning"),
            tr("Game cannot be saved, there are one or more free fields\nthat don't have a value "
               "set!"));
        return false;
    }
    if (!solver->isSolved(false)) {
        QMessageBox::information(this, tr("Warning"),
            tr("Game cannot be saved, there could be double entries for some groups!"));
        return false;
    }
    // From the layout and the clues alone, as a freshly loaded puzzle.
    if (checkSolve(Backtracking, true) != SolveSolved) {
        QMessageBox::information(this, tr("Warning"),
            tr("Game cannot be saved, it isn't solvable by the current solver configuration!"));
        return false;
    }

    checkDifficulty();
    const QString path = askSaveFileName(
        tr("Save Edited Game"), appDir + "Puzzles", tr("Kakuro Brevando Game (*.vxg)"));
    if (path.length() <= 1)
        return false;
    if (kakuro.saveGame(path.toLocal8Bit().constData()))
        QMessageBox::information(this, tr("Success!"), tr("Game has been saved."));
    else
        warnSaveFailed(path);
    return true;
}

void VXWindowPC::checkDifficulty()
{
    const int level = solver->rateDifficulty();
    QMessageBox::information(this, tr("Difficulty"),
        tr("This Kakuro has a Difficulty of %1/7\nit is %2.")
            .arg(level)
            .arg(difficultyText(level)));
}

QString VXWindowPC::difficultyText(int level)
{
    if (level < 0 || level > 7)
        return DifficultyNames[0];
    return DifficultyNames[level];
}

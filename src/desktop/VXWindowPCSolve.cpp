#include "VXWindowPC.h"

#include <QMessageBox>

#include "VXKakuroSquarePC.h"
#include "VXSolveProgress.h"
#include "VXSolver.h"

int solverTimeoutMsecs = 0;
QElapsedTimer solverTimer;

bool solverTimeout()
{
    if (solverTimeoutMsecs <= 0)
        return false;
    return solverTimer.elapsed() >= solverTimeoutMsecs;
}

// No box while no puzzle is on screen: an emptied board has no clue groups
// and so would count as solved.
void VXWindowPC::showSolvedIfSolved()
{
    if (gameMode != PlayMode || kakuro.width == 0)
        return;
    if (solver->isSolved(false)) {
        QMessageBox::information(
            this, tr("Solved!"), tr("Congratulations, you solved the puzzle!"));
    }
}

// Solves the board the solver is bound to, within the time limit. Once the
// progress box shows, the player may cancel, which ends the solve as a
// timeout does; the box is gone again when this returns.
int VXWindowPC::solveWithProgress()
{
    VXSolveProgress progress(this, tr("Solving..."));
    return progress.solve(*solver, nullptr);
}

// Asks whether the solver, with some strategies switched off, can still finish
// the board, without touching the board on screen: the solve runs on a copy,
// and the solver's board and switches are put back afterwards.
int VXWindowPC::checkSolve(unsigned int switchedOff, bool clearEntries)
{
    if (solver->isSolving()) // the running solve's board and switches stay
        return SolveError;
    VXKakuro copy(kakuro);
    if (clearEntries) {
        for (int row = 0; row < copy.height; ++row) {
            for (int column = 0; column < copy.width; ++column) {
                copy.fieldAt(column, row).digit = 0;
                copy.fieldAt(column, row).hints = 0;
            }
        }
    }
    solver->setKakuro(&copy);
    const unsigned int strategies = solver->getStrategies();
    solver->setStrategies(strategies & ~switchedOff);
    const int result = solveWithProgress();
    solver->setStrategies(strategies);
    solver->setKakuro(&kakuro);
    return result;
}

// A dead end turns the whole board red at once. The marks go again at the
// next check that finds no dead end while a (marked) square is selected.
void VXWindowPC::warnIfNoSolution(unsigned int switchedOff)
{
    if (checkSolve(switchedOff, false) == SolveDeadEnd) {
        setDeadEndMarks(true);
        boardWidget->repaint();
    } else if (ksqSelected && ksqSelected->deadEndMark) {
        setDeadEndMarks(false);
        boardWidget->repaint();
    }
}

// The solver finishes the game on the board itself, with every strategy the
// player switched on; only a solved board is reported.
void VXWindowPC::solveGame()
{
    if (solver->isSolving())
        return;
    const auto answer = QMessageBox::question(this, tr("Warning"),
        tr("Do you really want to let the solver solve the whole game?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return;
    solveWithProgress();
    for (int row = 0; row < kakuro.height; ++row) {
        for (int column = 0; column < kakuro.width; ++column)
            squareAt(column, row)->update();
    }
    updateStatusText();
    showSolvedIfSolved();
}

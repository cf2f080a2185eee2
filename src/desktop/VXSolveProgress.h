#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;
class VXSolver;
class VXStatistics;

// How long a solve runs before its progress box appears; the tests lower it.
extern int solveProgressDelayMsecs;

// Keeps the window answering while the solver runs on the GUI thread. The
// solver polls its stop callback at the start of every sweep; there, every
// few milliseconds, the pending events are handled, and once the run has
// lasted solveProgressDelayMsecs a modal box with a Cancel button appears.
// Cancel makes the callback answer true, so the solve ends exactly as when
// the time limit runs out.
//
// Until the box is up, events are handled without the user's input: keys
// and clicks stay queued. When the solve ends first, they reach the window
// afterwards, in order, as if typed then. Once the box shows, the same call
// hands them out with the box already up; the box is application-modal, so
// input aimed at any other window, queued or new, is dropped. A key typed
// early thus either arrives after the solve or not at all; only a shortcut
// might still fire, should the window system not yet have made the box the
// active window. A second solve is refused, not run inside the first, in
// every build: VXSolveProgress::solve answers SolveError, without calling the
// solver, while a run of its own is under way or the solver is solving;
// VXSolver::solve refuses to start while that solver is solving; and the
// window's checkSolve and solveGame return before they touch the board or the
// switches while VXSolver::isSolving() is true.
class VXSolveProgress {
public:
    // steps > 0 gives the box a bar of that many steps (the files of a
    // batch); 0, a busy bar.
    VXSolveProgress(QWidget* parent, const QString& text, int steps = 0);
    ~VXSolveProgress();
    VXSolveProgress(const VXSolveProgress&) = delete;
    VXSolveProgress& operator=(const VXSolveProgress&) = delete;

    // Restarts the time limit's stopwatch and solves with the callback.
    int solve(VXSolver& solver, VXStatistics* statistics);
    // The steps done and the text that the box shows from now on.
    void setStep(int done, const QString& text);
    // Handles the pending events when they are due, showing the box once its
    // delay has passed; true once the run is cancelled.
    bool answerEvents();
    // Takes the box away before the run's closing messages.
    void close();

private:
    void showBox();

    QWidget* parent;
    QString text;
    int steps;
    int done = 0;
    QElapsedTimer clock; // since the run began
    qint64 lastAnswered = 0;
    QPointer<QProgressDialog> box; // made when it first shows
    bool cancelRequested = false;
};

#include "VXSolveProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <utility>

#include "VXSolver.h"
#include "VXWindowPC.h"

int solveProgressDelayMsecs = 500;

namespace {

// Often enough for repaints and for Cancel to end a solve well within 100 ms,
// rarely enough to cost a quick solve nothing.
constexpr qint64 AnswerIntervalMsecs = 20;

VXSolveProgress* running = nullptr;

bool stopRunningSolve()
{
    return solverTimeout() || (running && running->answerEvents());
}

} // namespace

VXSolveProgress::VXSolveProgress(QWidget* parent, const QString& text, int steps)
    : parent(parent)
    , text(text)
    , steps(steps)
{
    clock.start();
}

VXSolveProgress::~VXSolveProgress()
{
    close();
}

void VXSolveProgress::close()
{
    delete box;
}

int VXSolveProgress::solve(VXSolver& solver, VXStatistics* statistics)
{
    // Refused here, before the running solve's time limit starts afresh; the
    // solver would refuse it too.
    if (running || solver.isSolving())
        return SolveError;
    VXSolveProgress* outer = std::exchange(running, this);
    solverTimer.start();
    const int result = solver.solve(stopRunningSolve, statistics);
    running = outer;
    return result;
}

void VXSolveProgress::setStep(int done, const QString& text)
{
    this->done = done;
    this->text = text;
    if (box) {
        box->setLabelText(text);
        box->setValue(done);
    }
}

bool VXSolveProgress::answerEvents()
{
    if (cancelRequested) // no more events until the run has ended
        return true;
    const qint64 now = clock.elapsed();
    if (!box && now >= solveProgressDelayMsecs)
        showBox();
    else if (now - lastAnswered < AnswerIntervalMsecs)
        return cancelRequested;
    lastAnswered = now;
    QCoreApplication::processEvents(
        box ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // Escape and the title bar's close button hide the box: as good as Cancel,
    // and no window may take input while the solve goes on.
    if (box && !box->isVisible())
        cancelRequested = true;
    return cancelRequested;
}

void VXSolveProgress::showBox()
{
    box = new QProgressDialog(
        text, QCoreApplication::translate("VXWindowPC", "Cancel"), 0, steps, parent);
    box->setWindowTitle(AppTitle);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAutoReset(false);
    box->setAutoClose(false);
    box->setMinimumDuration(0);
    box->setValue(done);
    QObject::connect(box, &QProgressDialog::canceled, box, [this]() { cancelRequested = true; });
    box->show();
}

/*
 * Shows the main window with its logo, checks the solver, then runs events.
 */
#include <QApplication>

#include "VXWindowPC.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    VXWindowPC window;
    window.showNormal();
    window.showLogo();
    window.warnIfSolverCannotWork();
    return application.exec();
}

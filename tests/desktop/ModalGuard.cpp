// Linked into every front-end test program: a dialog that comes up while no
// ModalScript is alive fails the running test and is closed, so that a box
// nobody answers cannot hang the run.
#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include "ModalScript.h"

namespace {

void watchForUnansweredDialogs()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, []() {
        static QPointer<QWidget> refused;
        QWidget* widget = QApplication::activeModalWidget();
        // A solve's progress box waits for nobody: the solve goes on under it.
        if (!widget || widget == refused || ModalScript::alive() > 0
            || qobject_cast<QProgressDialog*>(widget))
            return;
        refused = widget;
        ModalScript::refuse(widget);
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForUnansweredDialogs)

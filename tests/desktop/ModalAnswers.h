#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers the next modal dialog of type Dialog that is up and wanted: the
// answer reads what the dialog shows and then accepts, rejects or clicks it.
template <typename Dialog>
void answerNextModal(
    const std::function<void(Dialog*)>& answer,
    const std::function<bool(Dialog*)>& wanted = [](Dialog*) { return true; })
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, wanted, poll]() {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !wanted(dialog)) {
            QTimer::singleShot(10, *poll);
            return;
        }
        *poll = nullptr; // the running copy lives on in the timer
        answer(dialog);
    };
    QTimer::singleShot(0, *poll);
}

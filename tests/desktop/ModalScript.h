#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include "VXSolveProgress.h"

// Answers the modal boxes and file dialogs that the code under test opens,
// one scripted answer per dialog in order, and records what each showed. A
// dialog beyond the script is recorded as unexpected, fails the running test
// and is closed, so that a question the product should not ask fails the test
// instead of hanging it. While no script is alive, ModalGuard.cpp (linked into
// every front-end test) does the same for any dialog.
class ModalScript : public QObject {
public:
    struct Seen {
        bool fileDialog = false;
        QString title; // the window title, a file dialog's caption
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString directory; // file dialogs: where they start, their filters and mode
        QStringList filters;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
        QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
        QWidget* parent = nullptr;
        bool expected = true;
    };
    using Answer = std::function<void(QWidget*)>;

    explicit ModalScript(QList<Answer> script = {})
        : answers(std::move(script))
    {
        ++alive();
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [this]() { poll(); });
        timer.start();
    }
    ~ModalScript() override { --alive(); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // How many scripts are answering dialogs now.
    static int& alive()
    {
        static int count = 0;
        return count;
    }

    // What a dialog showed, for a failure message.
    static QString describe(QWidget* widget)
    {
        auto* box = qobject_cast<QMessageBox*>(widget);
        return QString("unexpected dialog \"%1\"%2")
            .arg(widget->windowTitle(), box ? ": \"" + box->text() + '"' : QString());
    }
    // Fails the running test on a dialog nobody answers, and closes it.
    static void refuse(QWidget* widget)
    {
        QTest::qFail(qPrintable(describe(widget)), __FILE__, __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
    }

    QList<Seen> seen;

    int unexpected() const
    {
        int count = 0;
        for (const Seen& s : seen)
            count += s.expected ? 0 : 1;
        return count;
    }
    bool scriptDone() const { return answers.isEmpty(); }
    QStringList texts() const
    {
        QStringList list;
        for (const Seen& s : seen)
            list << (s.fileDialog ? s.title : s.text);
        return list;
    }

    // Answers for message boxes: press a standard button, or Escape.
    static Answer press(QMessageBox::StandardButton button)
    {
        return [button](QWidget* widget) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->button(button))
                box->button(button)->click();
            else
                QTest::keyClick(widget, Qt::Key_Escape);
        };
    }
    static Answer escape()
    {
        return [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); };
    }
    // Answers for file dialogs: choose a file, or cancel.
    static Answer choose(const QString& path)
    {
        return [path](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            auto* nameEdit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!nameEdit) {
                QTest::keyClick(widget, Qt::Key_Escape);
                return;
            }
            // Typed as the user would: selectFile leaves a focused name field alone.
            nameEdit->setText(QDir::cleanPath(path));
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own, checks and all
        };
    }
    // Several files of one directory for a multi-file dialog, in this order.
    static Answer chooseFiles(const QStringList& paths)
    {
        return [paths](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            auto* nameEdit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!nameEdit || paths.isEmpty()) {
                QTest::keyClick(widget, Qt::Key_Escape);
                return;
            }
            dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
            QStringList quoted;
            for (const QString& path : paths)
                quoted << '"' + QFileInfo(path).fileName() + '"';
            // Without the completer, which would select every name in the list
            // view, one at a time, before the dialog reads them.
            const QSignalBlocker quiet(nameEdit);
            nameEdit->setText(quoted.join(' '));
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    static Answer cancel()
    {
        return [](QWidget* widget) {
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->reject();
        };
    }

protected:
    // A dialog that is kept and run again (the settings dialogs) can be shown
    // anew before the next poll: its hiding ends its answer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            handled.removeAll(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void poll()
    {
        QWidget* widget = QApplication::activeModalWidget();
        handled.removeAll(nullptr);
        // A solve's progress box comes and goes with the solve's length; a
        // test that means to cancel it says so with a ProgressCancel.
        if (!widget || handled.contains(widget) || qobject_cast<QProgressDialog*>(widget))
            return;
        handled << widget;
        widget->installEventFilter(this);
        Seen s;
        s.title = widget->windowTitle();
        s.parent = widget->parentWidget();
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            s.text = box->text();
            s.icon = box->icon();
            s.buttons = box->standardButtons();
            s.defaultButton = box->standardButton(box->defaultButton());
        } else if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
            s.fileDialog = true;
            s.directory = QDir::cleanPath(dialog->directory().absolutePath());
            s.filters = dialog->nameFilters();
            s.acceptMode = dialog->acceptMode();
            s.fileMode = dialog->fileMode();
        }
        s.expected = !answers.isEmpty();
        seen << s;
        // Answered from a call of its own, so that the poll goes on meanwhile
        // and can answer a dialog that the answer itself opens.
        if (s.expected)
            QTimer::singleShot(
                0, widget, [answer = answers.takeFirst(), widget]() { answer(widget); });
        else
            refuse(widget);
    }

    QTimer timer;
    QList<Answer> answers;
    // Dialogs answered and still shown: one whose answer opened a question
    // becomes the active one again for a moment when the question closes.
    QList<QPointer<QWidget>> handled;
};

// Answers each solve progress box as soon as it shows, by default with its
// Cancel button, and records the text each box showed. The answer is queued
// when the box shows, so it is taken at the first events the solve answers.
// The boxes show after showAfterMsecs of solving meanwhile.
class ProgressCancel : public QObject {
public:
    using Answer = std::function<void(QProgressDialog*)>;
    static void pressCancel(QProgressDialog* box)
    {
        if (auto* button = box->findChild<QPushButton*>())
            button->click();
    }

    explicit ProgressCancel(int showAfterMsecs, Answer answer = pressCancel)
        : savedDelay(std::exchange(solveProgressDelayMsecs, showAfterMsecs))
        , answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }
    ~ProgressCancel() override
    {
        qApp->removeEventFilter(this);
        solveProgressDelayMsecs = savedDelay;
    }

    QStringList texts;
    QList<bool> applicationModal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QProgressDialog*>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        texts << box->labelText();
        applicationModal << (box->windowModality() == Qt::ApplicationModal);
        QTimer::singleShot(0, box, [this, box]() { answer(box); });
        return false;
    }

private:
    int savedDelay;
    Answer answer;
};

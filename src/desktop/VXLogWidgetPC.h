#pragma once

#include <QString>
#include <QWidget>

class QResizeEvent;
class QTextEdit;

// The log window: a top-level window with a text view of time-stamped lines;
// each logged message is also appended to the log file "Logs/current.log" under
// the working directory. Priorities run from 0 to 3 (critical, shown in red); a
// message is written when its priority is at least the log level.
class VXLogWidgetPC : public QWidget {
    Q_OBJECT

public:
    static constexpr int CriticalPriority = 3;

    int logLevel;
    QString dateTimeFormat;
    QTextEdit* textEdit;

    VXLogWidgetPC(QWidget* parent, int logLevel, const QString& dateTimeFormat);

    void setDateTimeFormat(const QString& format);
    void setLogLevel(int level);
    void resetLog();
    void logMessage(const QString& message, int priority);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString stamp() const;
    void placeTextEdit();
};

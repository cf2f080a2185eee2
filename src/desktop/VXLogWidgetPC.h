#pragma once

#include <QString>
#include <QWidget>

class QTextEdit;

// The log window: a top-level window with a text view of time-stamped lines.
class VXLogWidgetPC : public QWidget {
    Q_OBJECT

public:
    int logLevel;
    QString dateTimeFormat;
    QTextEdit* textEdit;

    VXLogWidgetPC(QWidget* parent, int logLevel, const QString& dateTimeFormat);
};

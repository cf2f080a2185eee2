#include "VXLogWidgetPC.h"

#include <QDateTime>
#include <QFile>
#include <QTextEdit>
#include <QTextStream>

namespace {

constexpr int Margin = 5;

const char* const LevelTexts[]
    = { " Log Level set to: all Messages", " Log Level set to: Medium prioritized Messages",
          " Log Level set to: High prioritized Messages", " Log Level set to: Critical only" };

} // namespace

VXLogWidgetPC::VXLogWidgetPC(QWidget* parent, int level, const QString& format)
    : QWidget(parent)
    , logLevel(level)
    , dateTimeFormat(format)
    , textEdit(new QTextEdit(this))
{
    placeTextEdit();
    textEdit->setTextColor(Qt::black);
    setDateTimeFormat(format);
    resetLog();
    setLogLevel(level);
}

void VXLogWidgetPC::setDateTimeFormat(const QString& format)
{
    dateTimeFormat = format;
}

void VXLogWidgetPC::setLogLevel(int level)
{
    logLevel = level;
    if (level >= 0 && level <= CriticalPriority)
        textEdit->insertPlainText(stamp() + LevelTexts[level] + "\n");
}

void VXLogWidgetPC::resetLog()
{
    textEdit->clear();
    textEdit->insertPlainText(stamp() + " Log Widget 0.2 - Initialized\n");
}

// The view and the file each take their own stamp. The file is opened and
// closed for every line, so each line is on disk when this returns; a missing
// "Logs" directory leaves the line in the view only.
void VXLogWidgetPC::logMessage(const QString& message, int priority)
{
    if (priority < logLevel)
        return;
    if (priority == CriticalPriority)
        textEdit->setTextColor(Qt::red);
    textEdit->insertPlainText(stamp() + " " + message + "\n");
    if (priority == CriticalPriority)
        textEdit->setTextColor(Qt::black);

    QFile file("Logs/current.log");
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << stamp() << " " << message << "\n";
}

void VXLogWidgetPC::resizeEvent(QResizeEvent*)
{
    placeTextEdit();
}

// An empty format stamps nothing, so the clock is not read for it.
QString VXLogWidgetPC::stamp() const
{
    if (dateTimeFormat.isEmpty())
        return QString();
    return QDateTime::currentDateTime().toString(dateTimeFormat);
}

void VXLogWidgetPC::placeTextEdit()
{
    textEdit->setGeometry(Margin, Margin, width() - 2 * Margin, height() - 2 * Margin);
}

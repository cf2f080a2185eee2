#include "VXLogWidgetPC.h"

#include <QTextEdit>

// Only the window and its view for now; the log's messages, levels and file
// are filled in by the next steps.
VXLogWidgetPC::VXLogWidgetPC(QWidget* parent, int level, const QString& format)
    : QWidget(parent)
    , logLevel(level)
    , dateTimeFormat(format)
    , textEdit(new QTextEdit(this))
{
}

/*
 * Loads the image once in the constructor, then draws it stretched to the widget's current width
 * and height on every repaint.
 */
#include "VXPixmapWidgetPC.h"

#include <QPainter>
#include <QPixmap>

VXPixmapWidgetPC::VXPixmapWidgetPC(QWidget* parent, const QString& fileName)
    : QWidget(parent)
    , pixmap(new QPixmap(fileName))
{
}

VXPixmapWidgetPC::~VXPixmapWidgetPC() = default;

void VXPixmapWidgetPC::paintEvent(QPaintEvent*)
{
    if (!pixmap)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, width(), height(), *pixmap);
}

#pragma once

#include <QWidget>

class QPixmap;

// Shows one image stretched over the widget; the window gives it the image's size.
class VXPixmapWidgetPC : public QWidget {
    Q_OBJECT

public:
    QPixmap* pixmap; // lives until the process ends

    VXPixmapWidgetPC(QWidget* parent, const QString& fileName);
    ~VXPixmapWidgetPC() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

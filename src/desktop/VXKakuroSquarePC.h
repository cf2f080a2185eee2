#pragma once

#include <QAbstractButton>

class VXTileset;
struct VXField;

// One square of the board view. It paints its field from the tileset whenever
// it is painted and holds no game state of its own; the window keeps the
// selection and writes the display flags directly.
class VXKakuroSquarePC : public QAbstractButton {
    Q_OBJECT

public:
    int column;
    int row;
    bool deadEndMark;
    bool selected;
    int selectedHalf; // 0 whole square, 1 across (upper-right) half, 2 down (lower-left) half
    VXTileset* tileset;
    VXField* field;

    VXKakuroSquarePC(QWidget* parent, VXTileset* tileset, VXField* field, int column, int row);
    ~VXKakuroSquarePC() override;

Q_SIGNALS:
    void mouseMoveSignal(VXKakuroSquarePC* square);
    void mouseClickSignal(VXKakuroSquarePC* square);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

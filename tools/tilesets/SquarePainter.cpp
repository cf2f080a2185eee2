/*
 * Composes one board square from a theme's tile images: the background first, then clue numbers,
 * or an entered digit, or its marks, then a selection overlay. Placer turns positions in a 47 by
 * 47 unit square into painter coordinates, scaled by zoom and moved to the square's corner.
 */
#include "SquarePainter.h"

#include <QPainter>

namespace {

class Placer {
public:
    Placer(QPainter& painter, QPointF origin, double zoom)
        : painter(painter)
        , origin(origin)
        , zoom(zoom)
    {
    }
    void draw(const QImage& image, double x, double y, double width, double height)
    {
        painter.drawImage(
            QRectF(origin.x() + x * zoom, origin.y() + y * zoom, width * zoom, height * zoom),
            image);
    }
    void clueNumber(const Tiles& tiles, int value, double x, double y)
    {
        // Values outside 1 to 99 draw nothing, so 0 means no clue. Two digits sit side by side in
        // 10 by 11 slots: 17 draws clue[1] at x and clue[7] at x+10. A single digit is shifted 5
        // units to centre it.
        if (value < 1 || value > 99)
            return;
        if (value >= 10) {
            draw(tiles.clue[value / 10], x, y, 10, 11);
            draw(tiles.clue[value % 10], x + 10, y, 10, 11);
        } else {
            draw(tiles.clue[value], x + 5, y, 10, 11);
        }
    }

private:
    QPainter& painter;
    QPointF origin;
    double zoom;
};

} // namespace

void paintSquare(
    QPainter& painter, const Tiles& tiles, QPointF topLeft, double zoom, const SquareState& square)
{
    // Saving and restoring keeps the smooth-scaling hint from leaking to the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Placer placer(painter, topLeft, zoom);
    placer.draw(tiles.square[square.kind], 0, 0, 47, 47);
    if (square.kind == SplitSquare) {
        placer.clueNumber(tiles, square.across, 20, 8);
        placer.clueNumber(tiles, square.down, 8, 27);
    } else if (square.kind == WhiteSquare) {
        // An entered digit hides the marks entirely.
        if (square.digit >= 1 && square.digit <= 9) {
            placer.draw(tiles.digit[square.digit], 11, 11, 25, 25);
        } else {
            for (int d = 1; d <= 9; ++d)
                if (square.hints & (1 << (d - 1)))
                    placer.draw(tiles.hint[d], 0, 0, 47, 47);
        }
    }
    if (square.selection >= 0)
        placer.draw(tiles.selection[square.selection], 0, 0, 47, 47);
    painter.restore();
}

#include "VXGeometry.h"

#include <algorithm>

namespace VXGeometry {

QRect squareRect(int column, int row)
{
    const int left = SquarePitch * column + SquareMargin;
    const int top = SquarePitch * row + SquareMargin;
    return QRect(left, top, SquareSize, SquareSize);
}

QSize boardWidgetSize(int width, int height)
{
    return QSize(SquarePitch * width + SquareMargin + 1, SquarePitch * height + SquareMargin + 1);
}

// Measured from the screen's own corner, so that a window on a second screen
// stays there.
QRect centeredRect(int width, int height, int minWidth, int minHeight, const QRect& screen)
{
    const int sw = screen.width() - ScreenMargin;
    const int sh = screen.height() - ScreenMargin;
    const int w = std::min(std::max(width, minWidth), sw);
    const int h = std::min(std::max(height, minHeight), sh);
    return QRect(screen.left() + sw / 2 - w / 2 + ScreenMargin / 2,
        screen.top() + sh / 2 - h / 2 + ScreenMargin / 2, w, h);
}

QSize windowSizeWithin(int width, int height, const QSize& screen)
{
    const int w = std::min(std::max(width, MinLayoutWidth), screen.width() - ScreenMargin);
    const int h = std::min(std::max(height, MinLayoutHeight), screen.height() - ScreenMargin);
    return QSize(w, h);
}

QRect logoRect(int width, int height, const QSize& logo)
{
    return QRect((width - logo.width()) / 2, (height - logo.height() - BarRow) / 2, logo.width(),
        logo.height());
}

// The fixed row overlaps its neighbours in places (the "X" label and the
// height box, the two buttons); where every text fits, the row stands as it is.
std::array<QRect, EditorPanelWidgets> editorPanelRects(
    int windowHeight, const EditorPanelWidths& textWidths)
{
    const int labelTop = windowHeight - 43;
    const int fieldTop = windowHeight - 46;
    std::array<QRect, EditorPanelWidgets> rects = { QRect(3, labelTop, 21, 16),
        QRect(30, fieldTop, 46, 22), QRect(80, labelTop, 16, 16), QRect(90, fieldTop, 46, 22),
        QRect(140, fieldTop, 69, 22), QRect(210, fieldTop, 51, 22), QRect(260, fieldTop, 61, 22) };
    int shift = 0;
    for (int i = 0; i < EditorPanelWidgets; ++i) {
        rects[i].translate(shift, 0);
        rects[i].setWidth(std::max(rects[i].width(), textWidths[i]));
        if (textWidths[i] > 0 && i + 1 < EditorPanelWidgets)
            shift = std::max(shift, rects[i].left() + textWidths[i] - rects[i + 1].left());
    }
    return rects;
}

Layout windowLayout(const LayoutInput& in)
{
    Layout layout;
    layout.logo = logoRect(in.width, in.height, in.logoSize);
    layout.board = QRect(QPoint(0, 0), boardWidgetSize(in.boardWidth, in.boardHeight));

    if (in.logoVisible || in.fill) {
        layout.scrollArea = QRect(0, BarRow, in.width, in.height - 2 * BarRow);
    } else {
        // A board that fits gets an area just large enough, centred; one that
        // does not fit gets the whole room and scroll bars.
        const int extra = in.editMode ? EditorRoom : 0;
        const int across = SquarePitch * in.boardWidth;
        const int down = SquarePitch * in.boardHeight;
        int left = 0;
        int areaWidth = in.width;
        if (across + 11 < in.width) {
            areaWidth = across + 20;
            left = (in.width - across - 20) / 2;
        }
        int top = BarRow;
        int areaHeight = in.height - 2 * BarRow - extra;
        if (down + 31 + extra < in.height - 2 * BarRow) {
            areaHeight = down + 21;
            top = BarRow + (in.height - down - 41 - extra) / 2;
        }
        layout.scrollArea = QRect(left, top, areaWidth, areaHeight);
    }
    layout.editorPanel = editorPanelRects(in.windowHeight, in.editorTextWidths);
    return layout;
}

} // namespace VXGeometry

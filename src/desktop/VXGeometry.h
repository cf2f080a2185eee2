#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Pixel arithmetic of the board view and the main window, kept apart from the
// widgets so that it can be checked against tables of rectangles. Every
// division by 2 truncates toward zero, as C++ integer division does.
namespace VXGeometry {

// Squares lie on a 46-pixel pitch but are 47 pixels wide, so neighbours share
// one pixel; the board keeps a 10-pixel margin before the first square.
constexpr int SquarePitch = 46;
constexpr int SquareMargin = 10;
constexpr int SquareSize = 47;

constexpr int BarRow = 20; // left free for the menu bar and again for the status bar
constexpr int ScreenMargin = 200; // a window keeps 100 pixels from every screen edge
constexpr int LogoWindowWidth = 320;
constexpr int LogoWindowHeight = 260;
constexpr int MinLayoutWidth = 320; // smallest size resizeWindow asks for
constexpr int MinLayoutHeight = 240;
constexpr int BoardRoomAcross = 70; // room the window adds around a board
constexpr int BoardRoomDown = 90;
constexpr int EditorRoom = 30; // height kept for the editor panel in edit mode
constexpr int EditorPanelWidgets = 7;

// The square of column c, row r inside the board widget.
QRect squareRect(int column, int row);

// The board widget for a board of width x height squares: it ends with the
// last square's edge.
QSize boardWidgetSize(int width, int height);

// A rectangle of at least the minimum size, at most the screen less the margin
// in each direction, centred on the screen.
QRect centeredRect(int width, int height, int minWidth, int minHeight, const QRect& screen);

// The size resizeWindow asks of the window: at least 320 by 240, at most the
// screen less the margin.
QSize windowSizeWithin(int width, int height, const QSize& screen);

// The logo's place in the scroll area of a window of width x height: centred
// across, and half a bar row below the middle of the room between the
// menu-bar and status-bar rows.
QRect logoRect(int width, int height, const QSize& logo);

// The editor panel's row, measured from the window's current height; in the
// order dimLabel, widthSpinBox, xLabel, heightSpinBox, difficultyComboBox,
// fillButton, saveEditedButton. textWidths holds what each widget's text needs
// (0: nothing asked): a widget too narrow for it is widened, and the widgets
// right of it move right just far enough to leave its text uncovered.
using EditorPanelWidths = std::array<int, EditorPanelWidgets>;
std::array<QRect, EditorPanelWidgets> editorPanelRects(
    int windowHeight, const EditorPanelWidths& textWidths = {});

struct LayoutInput {
    int width = 0; // the room to lay out, not necessarily the window's size
    int height = 0;
    bool fill = false; // scroll area over the whole room, as for the logo
    bool logoVisible = false;
    QSize logoSize;
    int boardWidth = 0; // in squares
    int boardHeight = 0;
    bool editMode = false;
    int windowHeight = 0; // the window's current height, for the editor row
    EditorPanelWidths editorTextWidths {};
};

struct Layout {
    QRect logo;
    QRect board;
    QRect scrollArea;
    std::array<QRect, EditorPanelWidgets> editorPanel;
};

Layout windowLayout(const LayoutInput& input);

} // namespace VXGeometry

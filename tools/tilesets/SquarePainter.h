#pragma once

#include <QPointF>

#include "Theme.h"

class QPainter;

// What one square of a board shows.
struct SquareState {
    int kind = BlockedSquare;
    int across = 0;
    int down = 0;
    int digit = 0;
    int hints = 0; // bit d-1: mark of digit d
    int selection = -1; // index of the selection image, -1 for none
};

// Paints a square the way the game's board does: the tiles scaled into fixed
// rectangles of a 47 by 47 square, `zoom` times that size, at `topLeft`.
void paintSquare(
    QPainter& painter, const Tiles& tiles, QPointF topLeft, double zoom, const SquareState& square);

#include "VXWindowPC.h"

#include <QScrollArea>

#include "VXGeometry.h"
#include "VXKakuroSquarePC.h"

// One widget for every field of the 40 by 40 array, created once and only
// shown or hidden per puzzle. Later squares lie on top of the one-pixel
// overlap with their left and upper neighbours.
void VXWindowPC::createSquares()
{
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            auto* square = new VXKakuroSquarePC(
                boardWidget, tilesets[0], &kakuro.fieldAt(column, row), column, row);
            ksqSquares[BoardSize * row + column] = square;
            square->setGeometry(VXGeometry::squareRect(column, row));
            square->hide();
            connect(
                square, &VXKakuroSquarePC::mouseMoveSignal, this, &VXWindowPC::ksqMouseMoveSlot);
            connect(
                square, &VXKakuroSquarePC::mouseClickSignal, this, &VXWindowPC::ksqMouseClickSlot);
        }
    }
}

void VXWindowPC::setDeadEndMarks(bool mark)
{
    for (VXKakuroSquarePC* square : ksqSquares)
        square->deadEndMark = mark;
}

void VXWindowPC::clearSelectedFlags()
{
    for (VXKakuroSquarePC* square : ksqSquares)
        square->selected = false;
}

// The pointer back over the board takes the keyboard back from the editor row.
void VXWindowPC::ksqMouseMoveSlot(VXKakuroSquarePC* ksqTemp)
{
    if (focusWidget() != scrollArea)
        giveFocusToBoard();
    if (ksqTemp == ksqSelected)
        return;
    clearSelectedFlags();
    if (ksqSelected)
        ksqSelected->update();
    ksqSelected = ksqTemp;
    ksqSelected->selected = true;
    ksqSelected->update();
}

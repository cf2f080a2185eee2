#include "VXValidator.h"

#include <cstring>

namespace {

constexpr int MinRunLength = 2;

bool acceptableRun(int length)
{
    return length == 0 || (length >= MinRunLength && length <= MaxGroupLength);
}

} // namespace

VXValidator::VXValidator()
    : kakuro(nullptr)
{
    std::memset(reached, 0, sizeof reached);
}

void VXValidator::setKakuro(VXKakuro* board)
{
    if (board)
        kakuro = board;
}

// Marks every white field of the used part that is 4-connected to the start.
// An explicit stack instead of recursion keeps the depth off the call stack on
// large boards; a square is marked when it is pushed, so each one is pushed at
// most once and the stack never holds more than the board's squares.
void VXValidator::markReachable(int column, int row)
{
    if (!kakuro)
        return;
    int pending[BoardFields];
    int count = 0;
    auto visit = [&](int c, int r) {
        if (!kakuro->inUse(c, r) || kakuro->fieldAt(c, r).kind != WhiteField)
            return;
        int index = BoardSize * r + c;
        if (reached[index])
            return;
        reached[index] = 1;
        pending[count++] = index;
    };
    visit(column, row);
    while (count > 0) {
        int index = pending[--count];
        int c = index % BoardSize;
        int r = index / BoardSize;
        visit(c + 1, r);
        visit(c - 1, r);
        visit(c, r + 1);
        visit(c, r - 1);
    }
}

bool VXValidator::isConnected()
{
    if (!kakuro)
        return false;
    int firstColumn = -1;
    int firstRow = -1;
    for (int row = 0; row < kakuro->height; ++row) {
        for (int column = 0; column < kakuro->width; ++column) {
            reached[BoardSize * row + column] = 0;
            if (firstRow < 0 && kakuro->fieldAt(column, row).kind == WhiteField) {
                firstColumn = column;
                firstRow = row;
            }
        }
    }
    if (firstRow < 0)
        return true;
    markReachable(firstColumn, firstRow);
    for (int row = 0; row < kakuro->height; ++row) {
        for (int column = 0; column < kakuro->width; ++column) {
            if (kakuro->fieldAt(column, row).kind == WhiteField
                && !reached[BoardSize * row + column])
                return false;
        }
    }
    return true;
}

bool VXValidator::hasValidRuns()
{
    if (!kakuro)
        return false;
    bool valid = true;
    for (int row = 0; row < kakuro->height; ++row) {
        for (int column = 0; column < kakuro->width; ++column) {
            int kind = kakuro->fieldAt(column, row).kind;
            if (kind != BlockedField && kind != SplitField)
                continue;
            valid = acceptableRun(kakuro->runAfter(column, row, true).length) && valid;
            valid = acceptableRun(kakuro->runAfter(column, row, false).length) && valid;
        }
    }
    return valid;
}

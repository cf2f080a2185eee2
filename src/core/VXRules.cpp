/*
 * Applies single-square edits of play and of the editor to a board. Each white-field edit copies
 * the field, runs the edit, then compares bytes to report whether anything changed. toggleSquare
 * flips a square's kind everywhere but row 0 and column 0. deriveClues measures the runs of each
 * non-white square with runAfter, writes their digit totals as clues, and returns the indexes of
 * the squares it altered.
 */
#include "VXRules.h"

#include <cstring>

#include "VXKakuro.h"

namespace {

int digitBit(int digit)
{
    // Digit d maps to bit d-1; for example, digit 3 gives 4.
    return 1 << (digit - 1);
}

bool sameField(const VXField& a, const VXField& b)
{
    // Every byte of the two fields is compared, so any differing member counts as a change.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Applies an edit to a white field; true when it changed the field.
template <typename Edit> bool editWhiteField(VXKakuro& board, int column, int row, Edit edit)
{
    VXField& field = board.fieldAt(column, row);
    if (field.kind != WhiteField)
        return false;
    // The copy is kept so the comparison after the edit can tell whether anything changed.
    const VXField before = field;
    edit(field);
    return !sameField(before, field);
}

int runSum(const VXKakuro& board, const VXRun& run)
{
    int sum = 0;
    for (int i = 0; i < run.length; ++i)
        sum += board.fieldAt(run.columnAt(i), run.rowAt(i)).digit;
    return sum;
}

} // namespace

bool VXRules::enterDigit(VXKakuro& board, int column, int row, int digit)
{
    return editWhiteField(board, column, row, [digit](VXField& field) {
        field.digit = digit;
        // Digit 4 sets digit 4 and hints 8, leaving that digit as the only mark.
        field.hints = digitBit(digit);
    });
}

bool VXRules::toggleMark(VXKakuro& board, int column, int row, int digit)
{
    // Toggling the same digit twice restores the marks.
    return editWhiteField(
        board, column, row, [digit](VXField& field) { field.hints ^= digitBit(digit); });
}

bool VXRules::deleteEntry(VXKakuro& board, int column, int row)
{
    return editWhiteField(board, column, row, [](VXField& field) {
        if (field.digit != 0)
            field.digit = 0;
        else
            field.hints = 0;
    });
}

bool VXRules::toggleSquare(VXKakuro& board, int column, int row)
{
    if (column == 0 || row == 0)
        return false;
    VXField& field = board.fieldAt(column, row);
    if (field.kind == WhiteField) {
        field.kind = BlockedField;
        field.digit = 0;
        field.acrossSum = 0;
        field.downSum = 0;
    } else {
        field.kind = WhiteField;
    }
    return true;
}

// Only clue squares change and the sums read only white fields, so the order
// of the pass does not matter.
std::vector<int> VXRules::deriveClues(VXKakuro& board)
{
    std::vector<int> changed;
    for (int row = 0; row < board.height; ++row) {
        for (int column = 0; column < board.width; ++column) {
            VXField& field = board.fieldAt(column, row);
            if (field.kind == WhiteField)
                continue;
            const VXField before = field;
            const VXRun across = board.runAfter(column, row, true);
            const VXRun down = board.runAfter(column, row, false);
            // An across run holding 1 and 3 gives acrossSum 4; an empty run sums to 0.
            if (across.length > 0 || down.length > 0) {
                field.kind = SplitField;
                field.acrossSum = runSum(board, across);
                field.downSum = runSum(board, down);
            } else if (field.kind == SplitField) {
                field.kind = BlockedField;
            }
            if (!sameField(before, field))
                changed.push_back(BoardSize * row + column);
        }
    }
    return changed;
}

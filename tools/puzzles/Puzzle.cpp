/*
 * Gives bit counting over digit masks, a table of digit sets by run length and sum, and the Puzzle
 * methods that derive runs from the layout and their sums from the solution. findRuns has to run
 * again after every change to the layout and before sumRuns, which looks up each run's head on the
 * board that fillBoard builds and whose clues VXRules::deriveClues sets.
 */
#include "Puzzle.h"

#include <array>
#include <memory>

#include "VXKakuro.h"
#include "VXRules.h"

int bitCount(int mask)
{
    int n = 0;
    // mask &= mask - 1 clears the lowest set bit, so the loop turns once per digit; e.g. 0b1010
    // becomes 0b1000, then 0, giving 2.
    for (; mask; mask &= mask - 1)
        ++n;
    return n;
}

namespace {

using Table = std::array<std::array<std::vector<int>, 46>, 10>;

Table makeTable()
{
    Table table;
    // Each of the 511 nonempty digit sets is filed under its size and sum; e.g. mask 0b101 (digits
    // 1 and 3) goes to table[2][4]. The largest sum is 45, hence 46 columns.
    for (int mask = 1; mask < 512; ++mask) {
        int sum = 0;
        for (int d = 1; d <= 9; ++d)
            if (mask & (1 << (d - 1)))
                sum += d;
        table[bitCount(mask)][sum].push_back(mask);
    }
    return table;
}

} // namespace

const std::vector<int>& combinations(int length, int sum)
{
    // Built once, on the first call; a function-local static is initialised only once even when
    // threads call at the same time.
    static const Table table = makeTable();
    static const std::vector<int> none;
    // A length or sum out of range gives the empty list instead of reading outside the table.
    if (length < 1 || length > 9 || sum < 1 || sum > 45)
        return none;
    return table[length][sum];
}

void Puzzle::findRuns()
{
    runs.clear();
    acrossRun.assign(white.size(), -1);
    downRun.assign(white.size(), -1);
    // Every across run is numbered before any down run. Each blocked square, border included,
    // heads a run when the square to its right (or below) is white.
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = pass == 0;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                if (isWhite(column, row))
                    continue;
                Run run { index(column, row), across, {}, 0 };
                int c = column + (across ? 1 : 0);
                int r = row + (across ? 0 : 1);
                for (; isWhite(c, r); c += across ? 1 : 0, r += across ? 0 : 1)
                    run.cells.push_back(index(c, r));
                // A blocked square with no white square after it heads no run.
                if (run.cells.empty())
                    continue;
                // The run's index is runs.size() before push_back, the slot it is about to take.
                for (int cell : run.cells)
                    (across ? acrossRun : downRun)[cell] = int(runs.size());
                runs.push_back(run);
            }
        }
    }
}

void Puzzle::fillBoard(VXKakuro& board) const
{
    board.init(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            VXField& field = board.fieldAt(column, row);
            const bool isWhiteSquare = isWhite(column, row);
            field.kind = isWhiteSquare ? WhiteField : BlockedField;
            field.digit = isWhiteSquare ? digit[index(column, row)] : 0;
        }
    }
    VXRules::deriveClues(board);
}

void Puzzle::sumRuns()
{
    auto board = std::make_unique<VXKakuro>();
    fillBoard(*board);
    for (Run& run : runs) {
        // head is a row-major index, so % width and / width give back its column and row.
        const VXField& head = board->fieldAt(run.head % width, run.head / width);
        run.sum = run.across ? head.acrossSum : head.downSum;
    }
}

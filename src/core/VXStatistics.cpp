/*
 * Keeps the solver's strategy tallies, counts a board's white, free and solved squares and its
 * clued runs, and maps puzzle numbers to difficulty levels read from a text file. The field counts
 * need a board set through setKakuro, and each gives 0 while none is set. The constructor sets
 * every difficulty entry to -1, and loadDifficultyTable fills the entries it finds in the file.
 */
#include "VXStatistics.h"

#include <cstdio>

#include "VXKakuro.h"
#include "VXText.h"

namespace {

const char* const DifficultyFile = "Resource/difficulty.txt";
constexpr int DifficultyLineSize = 500;
constexpr int MaxNumberDigits = 9;

} // namespace

VXStatistics::VXStatistics()
    : kakuro(nullptr)
{
    reset();
    for (int& level : difficultyTable)
        level = -1;
}

void VXStatistics::reset()
{
    totalCount = 0;
    for (int& count : strategyCounts)
        count = 0;
}

void VXStatistics::setKakuro(VXKakuro* board)
{
    // A null board is ignored and the board set before stays.
    if (board)
        kakuro = board;
}

int VXStatistics::getTotalCount()
{
    return totalCount;
}

namespace {

// Counts the squares of the used part that the predicate accepts.
template <typename Predicate> int countSquares(const VXKakuro* board, Predicate accept)
{
    if (!board)
        return 0;
    int count = 0;
    for (int row = 0; row < board->height; ++row) {
        for (int column = 0; column < board->width; ++column)
            count += accept(board->fieldAt(column, row));
    }
    return count;
}

} // namespace

int VXStatistics::countTotalFields()
{
    return countSquares(kakuro, [](const VXField& f) { return f.kind == WhiteField ? 1 : 0; });
}

int VXStatistics::countFreeFields()
{
    return countSquares(
        kakuro, [](const VXField& f) { return f.kind == WhiteField && f.digit == 0 ? 1 : 0; });
}

int VXStatistics::countSolvedFields()
{
    return countSquares(kakuro, [](const VXField& f) {
        return f.kind == WhiteField && f.digit >= 1 && f.digit <= 9 ? 1 : 0;
    });
}

int VXStatistics::countGroups()
{
    return countSquares(kakuro, [](const VXField& f) {
        // Counts one group per clue above 0, so a split square with both clues counts 2.
        return f.kind == SplitField ? (f.acrossSum > 0) + (f.downSum > 0) : 0;
    });
}

int VXStatistics::getStrategyCount(int strategy, bool flag)
{
    if (strategy < 0 || strategy >= StrategyCounters / 2)
        return -1;
    // Example: strategy 3 with the flag false reads counter 7.
    return strategyCounts[2 * strategy + (flag ? 0 : 1)];
}

// Each read of the file (one line, or a piece of a longer one) is one level,
// counted from 0; every number on it is a puzzle number of that level. A
// number still open when the read's text ends is dropped.
void VXStatistics::loadDifficultyTable()
{
    // Cleared first, so a reload or a missing file keeps no levels from before.
    for (int& level : difficultyTable)
        level = -1;
    FILE* file = VXText::openForReading(DifficultyFile);
    if (!file)
        return;
    char line[DifficultyLineSize];
    for (int level = 0; VXText::readLine(file, line, DifficultyLineSize); ++level) {
        int value = 0;
        int digits = 0;
        for (const char* p = line; *p; ++p) {
            if (*p >= '0' && *p <= '9') {
                // Digits past the ninth are counted but not added, so value cannot overflow an
                // int.
                if (digits < MaxNumberDigits)
                    value = value * 10 + (*p - '0');
                ++digits;
                continue;
            }
            // A number ends at the next non-digit. It is dropped if it has over nine digits or is
            // not below DifficultyEntries. Example: "12 7;" read as level 2 sets entries 12 and 7
            // to 2.
            if (digits <= MaxNumberDigits && value < DifficultyEntries)
                difficultyTable[value] = level;
            value = 0;
            digits = 0;
        }
    }
    std::fclose(file);
}

int VXStatistics::getDifficulty(int puzzleNumber)
{
    if (puzzleNumber < 0 || puzzleNumber >= DifficultyEntries)
        return -1;
    return difficultyTable[puzzleNumber];
}

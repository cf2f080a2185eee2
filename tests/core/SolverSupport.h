#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "OutsidePuzzles.h"
#include "TestSupport.h"
#include "VXBits.h"
#include "VXKakuro.h"
#include "VXSolver.h"
#include "VXStatistics.h"

// A solver with the shipped group-hint table and the given switches.
inline std::unique_ptr<VXSolver> makeSolver(unsigned int strategies = AllStrategies)
{
    return std::make_unique<VXSolver>(strategies, runtimeDir().c_str());
}

// A group of the given clue whose fields hold the given hint bits; digits,
// when given, go to the first fields.
inline VXGroup makeGroup(
    int sum, std::initializer_list<int> hints, std::initializer_list<int> digits = {})
{
    VXGroup group = {};
    group.sum = sum;
    for (int h : hints)
        group.fields[group.length++].hints = h;
    int i = 0;
    for (int d : digits)
        group.fields[i++].digit = d;
    return group;
}

inline std::vector<int> hintsOf(const VXGroup& group)
{
    std::vector<int> hints;
    for (int i = 0; i < group.length; ++i)
        hints.push_back(group.fields[i].hints);
    return hints;
}

inline std::vector<int> digitsOf(const VXGroup& group)
{
    std::vector<int> digits;
    for (int i = 0; i < group.length; ++i)
        digits.push_back(group.fields[i].digit);
    return digits;
}

// The eight strategy counters of the Get step and the three searches, then
// the two of backtracking, in counter order.
inline std::vector<int> countersOf(const VXStatistics& statistics)
{
    return std::vector<int>(statistics.strategyCounts, statistics.strategyCounts + 10);
}

// Loads a puzzle given by its row lines, in the puzzle file's tokens.
inline bool loadRows(VXKakuro& board, const std::vector<std::string>& rows)
{
    int width = 1;
    for (char c : rows.front())
        width += c == ':';
    std::string text = "User Generated with Kakuro Brevando\nmaker\n" + std::to_string(width) + "\n"
        + std::to_string(rows.size()) + "\n\n";
    for (const std::string& row : rows)
        text += row + "\n";
    TempDir dir;
    writeFile(dir.file("p.vxg"), text);
    return board.loadGame(dir.file("p.vxg").c_str());
}

// Ends a case that reads outside puzzles when the folder is missing.
#define SKIP_WITHOUT_OUTSIDE_PUZZLES()                                                             \
    do {                                                                                           \
        if (!haveOutsidePuzzles())                                                                 \
            GTEST_SKIP() << outsidePuzzlesMissing();                                               \
    } while (0)

inline std::string sharedPuzzle(int number, const char* extension)
{
    return outsidePuzzle(number, extension);
}

// A puzzle of the game's own library, as the build lays it out.
inline std::string libraryPuzzle(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d.vxg", number);
    return runtimeDir() + "Puzzles/" + name;
}

// The digits of the white fields by row, '.' elsewhere: a solution file's form.
inline std::vector<std::string> boardDigits(const VXKakuro& board)
{
    std::vector<std::string> rows(board.height, std::string(board.width, '.'));
    for (int row = 0; row < board.height; ++row)
        for (int column = 0; column < board.width; ++column)
            if (board.fieldAt(column, row).kind == WhiteField)
                rows[row][column] = static_cast<char>('0' + board.fieldAt(column, row).digit);
    return rows;
}

// A solution file: one line per row, the digit of each white field and '.'
// elsewhere.
inline std::vector<std::string> readSolution(const std::string& path)
{
    std::vector<std::string> rows;
    std::string text = readFile(path);
    std::string row;
    for (char c : text) {
        if (c == '\n') {
            rows.push_back(row);
            row.clear();
        } else if (c != '\r') {
            row += c;
        }
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

// Lays copies of a puzzle side by side, across by down of them; each copy's
// clue row and column keep the copies apart. False when they do not fit.
inline bool tileBoard(const VXKakuro& puzzle, int across, int down, VXKakuro& board)
{
    if (!board.init(puzzle.width * across, puzzle.height * down))
        return false;
    for (int row = 0; row < board.height; ++row) {
        for (int column = 0; column < board.width; ++column)
            board.fieldAt(column, row) = puzzle.fieldAt(column % puzzle.width, row % puzzle.height);
    }
    return true;
}

// A random puzzle with a solution: white squares with the given chance, clued
// runs of 2 to maxRun squares (a run of one square gets no clue), digits filled
// at random without a repeat in any run and the clues summed from them. Such
// puzzles mostly have several solutions, so solving them needs guesses. False
// when the filling gets stuck.
template <typename Random>
bool makeRandomPuzzle(
    VXKakuro& board, int width, int height, int whitePercent, int maxRun, Random& random)
{
    if (!board.init(width, height))
        return false;
    auto white
        = [&](int c, int r) { return board.inUse(c, r) && board.fieldAt(c, r).kind == WhiteField; };
    for (int row = 1; row < height; ++row) {
        for (int column = 1; column < width; ++column) {
            const bool open = static_cast<int>(random() % 100) < whitePercent;
            board.fieldAt(column, row).kind = open ? WhiteField : BlockedField;
        }
    }
    // Breaks long runs, then blocks squares left alone in both directions
    // until none is left.
    auto runBefore = [&](int c, int r, int stepColumn, int stepRow) {
        int length = 0;
        for (; white(c, r); c -= stepColumn, r -= stepRow)
            ++length;
        return length;
    };
    for (int row = 1; row < height; ++row) {
        for (int column = 1; column < width; ++column) {
            if (runBefore(column, row, 1, 0) > maxRun || runBefore(column, row, 0, 1) > maxRun)
                board.fieldAt(column, row).kind = BlockedField;
        }
    }
    for (bool blocked = true; blocked;) {
        blocked = false;
        for (int row = 1; row < height; ++row) {
            for (int column = 1; column < width; ++column) {
                if (white(column, row) && !white(column - 1, row) && !white(column + 1, row)
                    && !white(column, row - 1) && !white(column, row + 1)) {
                    board.fieldAt(column, row).kind = BlockedField;
                    blocked = true;
                }
            }
        }
    }
    // Fills row by row, trying digits from a random start; a bounded number
    // of steps back keeps a stuck fill short.
    std::vector<int> order;
    for (int row = 1; row < height; ++row)
        for (int column = 1; column < width; ++column)
            if (white(column, row))
                order.push_back(BoardSize * row + column);
    std::vector<int> start(order.size());
    for (int& s : start)
        s = static_cast<int>(random() % 9);
    auto clashes = [&](int index, int digit) {
        const int column = index % BoardSize;
        const int row = index / BoardSize;
        for (int c = column - 1; white(c, row); --c)
            if (board.fieldAt(c, row).digit == digit)
                return true;
        for (int r = row - 1; white(column, r); --r)
            if (board.fieldAt(column, r).digit == digit)
                return true;
        return false;
    };
    std::vector<int> tried(order.size(), 0);
    int budget = 200 * static_cast<int>(order.size());
    for (size_t i = 0; i < order.size();) {
        VXField& field = board.fields[order[i]];
        field.digit = 0;
        bool placed = false;
        while (tried[i] < 9 && !placed) {
            const int digit = 1 + (start[i] + tried[i]++) % 9;
            placed = !clashes(order[i], digit);
            if (placed)
                field.digit = digit;
        }
        if (placed) {
            ++i;
            continue;
        }
        if (i == 0 || --budget < 0)
            return false;
        tried[i] = 0;
        --i;
    }
    // Clues from the digits; a run of one square gets none.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            VXField& head = board.fieldAt(column, row);
            if (head.kind == WhiteField)
                continue;
            for (bool across : { true, false }) {
                const VXRun run = board.runAfter(column, row, across);
                int sum = 0;
                for (int i = 0; i < run.length && run.length > 1; ++i)
                    sum += board.fieldAt(run.columnAt(i), run.rowAt(i)).digit;
                (across ? head.acrossSum : head.downSum) += sum;
            }
            head.kind = head.acrossSum > 0 || head.downSum > 0 ? SplitField : BlockedField;
        }
    }
    for (int index : order)
        board.fields[index].digit = 0;
    return true;
}

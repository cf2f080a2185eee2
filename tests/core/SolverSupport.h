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

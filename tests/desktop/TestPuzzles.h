#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

#include "OutsidePuzzles.h"
#include "VXKakuro.h"
#include "VXRules.h"
#include "VXSolver.h"

// Puzzles for the front-end tests and benchmarks. A solution grid holds one
// text row per board row: a digit for each white field, '.' for every other
// square (the shared puzzles' .sol files have this form). The clues are
// derived from the digits, so every grid gives a puzzle that it solves.
using SolutionGrid = QList<QByteArray>;

// Ends a case that reads outside puzzles when the folder is missing.
#define SKIP_WITHOUT_OUTSIDE_PUZZLES()                                                             \
    do {                                                                                           \
        if (!haveOutsidePuzzles())                                                                 \
            QSKIP(outsidePuzzlesMissing());                                                        \
    } while (0)

inline QString sharedPuzzle(const QString& number)
{
    return QDir::cleanPath(QString::fromStdString(outsidePuzzleDir()) + number + ".vxg");
}

inline SolutionGrid sharedSolution(const QString& number)
{
    QFile file(QString::fromStdString(outsidePuzzleDir()) + number + ".sol");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    SolutionGrid grid;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            grid << line.trimmed();
    }
    return grid;
}

// A puzzle of the game's library in the run-time tree beside the executable.
inline QString libraryPuzzle(const QString& number)
{
    return QCoreApplication::applicationDirPath() + "/Puzzles/" + number + ".vxg";
}

// A library puzzle's one solution, as the solver finds it with every switch
// on (the core's tests check it against a count of all solutions); empty when
// the puzzle does not load or solve.
inline SolutionGrid librarySolution(const QString& number)
{
    VXKakuro board;
    VXSolver solver((QCoreApplication::applicationDirPath() + "/").toLocal8Bit().constData());
    if (!board.loadGame(libraryPuzzle(number).toLocal8Bit().constData()))
        return {};
    solver.setKakuro(&board);
    if (solver.solve(nullptr, nullptr) != SolveSolved)
        return {};
    SolutionGrid grid;
    for (int row = 0; row < board.height; ++row) {
        QByteArray line;
        for (int column = 0; column < board.width; ++column) {
            const VXField& field = board.fieldAt(column, row);
            line += field.kind == WhiteField ? char('0' + field.digit) : '.';
        }
        grid << line;
    }
    return grid;
}

inline bool writeTextFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size();
}

// The 3 by 3 example: a 2 by 2 block of white fields, solved by 1 3 over 2 1.
inline SolutionGrid exampleSolution()
{
    return { "...", ".13", ".21" };
}

// The puzzle file of a solution grid, its clues derived by the editor's rule.
inline QByteArray puzzleText(const SolutionGrid& grid)
{
    const int height = int(grid.size());
    const int width = height ? int(grid[0].size()) : 0;
    auto board = std::make_unique<VXKakuro>();
    board->init(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            VXField& field = board->fieldAt(column, row);
            const char square = grid[row][column];
            field.kind = square == '.' ? BlockedField : WhiteField;
            field.digit = square == '.' ? 0 : square - '0';
        }
    }
    VXRules::deriveClues(*board);
    QByteArray text = "User Generated with Kakuro Brevando\nhttps://example.invalid/\n";
    text += QByteArray::number(width) + "\n" + QByteArray::number(height) + "\n\n";
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const VXField& field = board->fieldAt(column, row);
            if (field.kind == WhiteField)
                text += "-";
            else
                text += QByteArray::number(field.downSum * 100 + field.acrossSum);
            text += column < width - 1 ? ":" : "\n";
        }
    }
    return text;
}

// A 6 by 6 puzzle of one solution that the sweeps without guessing finish
// only with the match search: without it they stall.
inline SolutionGrid matchSearchSolution()
{
    return { "......", "...127", "..4789", ".31.78", ".9846.", ".796.." };
}

// A size x size board of block by block squares of white fields between
// blocked rows and columns, each block a Latin square of 1 to block: every
// run has many arrangements, so a solve must guess again and again.
inline SolutionGrid latinBlockSolution(int size, int block = 4)
{
    const int period = block + 1;
    SolutionGrid grid;
    for (int row = 0; row < size; ++row) {
        QByteArray line;
        for (int column = 0; column < size; ++column) {
            const bool white = row % period != 0 && column % period != 0;
            line += white ? char('1' + (row % period + column % period - 2) % block) : '.';
        }
        grid << line;
    }
    return grid;
}

// The largest board: a 3 by 3 grid of the library's 12 by 12 puzzles (each
// one's blocked border row and column ends its neighbours' runs), the rest
// blocked.
inline SolutionGrid tiledSolution()
{
    constexpr int Size = 39;
    SolutionGrid grid(Size, QByteArray(Size, '.'));
    const SolutionGrid tiles[]
        = { librarySolution("044"), librarySolution("045"), librarySolution("047") };
    for (int tile = 0; tile < 9; ++tile) {
        const SolutionGrid& part = tiles[tile % 3];
        const int top = (tile / 3) * 12;
        const int left = (tile % 3) * 12;
        for (int row = 0; row < part.size(); ++row) {
            for (int column = 0; column < part[row].size(); ++column)
                grid[top + row][left + column] = part[row][column];
        }
    }
    return grid;
}

// Blocks of 8 by 8 white fields, blocks x blocks of them, each with the same
// clues on its border: the rows add up to 38 39 38 44 42 36 37 38, the columns
// to 36 39 42 43 37 38 39 38. No digits fit (7 is missing from three rows but
// from two columns only), which the solves without guessing cannot see, so a
// backtracking solve runs on and on. One block is a 9 by 9 puzzle.
inline QByteArray borderCluePuzzle(int blocks = 1)
{
    static const int rowSums[] = { 38, 39, 38, 44, 42, 36, 37, 38 };
    static const int columnSums[] = { 36, 39, 42, 43, 37, 38, 39, 38 };
    const int size = 9 * blocks;
    QByteArray text = "User Generated with Kakuro Brevando\nhttps://example.invalid/\n";
    text += QByteArray::number(size) + "\n" + QByteArray::number(size) + "\n\n";
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const int inRow = row % 9;
            const int inColumn = column % 9;
            if (inRow == 0 && inColumn == 0)
                text += "0";
            else if (inRow == 0)
                text += QByteArray::number(columnSums[inColumn - 1] * 100);
            else if (inColumn == 0)
                text += QByteArray::number(rowSums[inRow - 1]);
            else
                text += "-";
            text += column < size - 1 ? ":" : "\n";
        }
    }
    return text;
}

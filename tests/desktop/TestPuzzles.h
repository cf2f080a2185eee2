#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

#include "VXKakuro.h"
#include "VXRules.h"

// Puzzles for the front-end tests and benchmarks. A solution grid holds one
// text row per board row: a digit for each white field, '.' for every other
// square (the shared puzzles' .sol files have this form). The clues are
// derived from the digits, so every grid gives a puzzle that it solves.
using SolutionGrid = QList<QByteArray>;

inline QString sharedPuzzle(const QString& number)
{
    return QDir::cleanPath(QString(VX_PUZZLE_DIR) + number + ".vxg");
}

inline SolutionGrid sharedSolution(const QString& number)
{
    QFile file(QString(VX_PUZZLE_DIR) + number + ".sol");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    SolutionGrid grid;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            grid << line.trimmed();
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

// A size x size board of 4 by 4 blocks of white fields between blocked rows
// and columns, each block a Latin square of 1 to 4: every run has many
// arrangements, so a solve must guess again and again.
inline SolutionGrid latinBlockSolution(int size)
{
    SolutionGrid grid;
    for (int row = 0; row < size; ++row) {
        QByteArray line;
        for (int column = 0; column < size; ++column) {
            const bool white = row % 5 != 0 && column % 5 != 0;
            line += white ? char('1' + (row % 5 + column % 5 - 2) % 4) : '.';
        }
        grid << line;
    }
    return grid;
}

// The largest board: a 3 by 3 grid of the shared 12 by 10 puzzles (each one's
// blocked border row and column ends its neighbours' runs), the rest blocked.
inline SolutionGrid tiledSolution()
{
    constexpr int Size = 39;
    SolutionGrid grid(Size, QByteArray(Size, '.'));
    const QString tiles[] = { "000", "001", "002", "003" };
    for (int tile = 0; tile < 9; ++tile) {
        const SolutionGrid part = sharedSolution(tiles[tile % 4]);
        const int top = (tile / 3) * 10;
        const int left = (tile % 3) * 12;
        for (int row = 0; row < part.size(); ++row) {
            for (int column = 0; column < part[row].size(); ++column)
                grid[top + row][left + column] = part[row][column];
        }
    }
    return grid;
}

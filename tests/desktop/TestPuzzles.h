#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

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

// The puzzle file of a solution grid.
inline QByteArray puzzleText(const SolutionGrid& grid)
{
    const int height = int(grid.size());
    const int width = height ? int(grid[0].size()) : 0;
    auto isWhite = [&](int column, int row) {
        return column < width && row < height && grid[row][column] != '.';
    };
    auto runSum = [&](int column, int row, int columnStep, int rowStep) {
        int sum = 0;
        for (column += columnStep, row += rowStep; isWhite(column, row);
             column += columnStep, row += rowStep)
            sum += grid[row][column] - '0';
        return sum;
    };
    QByteArray text = "User Generated with Kakuro Brevando\nhttps://example.invalid/\n";
    text += QByteArray::number(width) + "\n" + QByteArray::number(height) + "\n\n";
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (isWhite(column, row))
                text += "-";
            else
                text += QByteArray::number(
                    runSum(column, row, 0, 1) * 100 + runSum(column, row, 1, 0));
            text += column < width - 1 ? ":" : "\n";
        }
    }
    return text;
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

#include "VXKakuro.h"

#include <cstdio>
#include <cstring>

#include "VXText.h"

// Savegames keep a game in progress: the path of its puzzle file, the size,
// the two field counts, then the digits and the hint bits of every square.
// Rundowns summarise a puzzle's structure for use outside the program.

namespace {

// A board whose puzzle path is this short has no puzzle file behind it.
constexpr int MinGamePathLength = 5;

// Savegames and rundowns are refused before anything is opened when the board
// names no puzzle file, so a refused write never creates or touches a file.
bool namesPuzzleFile(const VXKakuro& board)
{
    return VXText::boundedLength(board.gamePath, TextSize) > MinGamePathLength;
}

// Each row is put together first and written at once: a call into the
// stream for every number made saving several times slower.
void writeRows(FILE* file, const VXKakuro& board, int VXField::*value)
{
    char line[VXText::RowTextSize];
    for (int row = 0; row < board.height; ++row) {
        char* end = line;
        for (int column = 0; column < board.width; ++column) {
            end = VXText::writeNumber(end, board.fieldAt(column, row).*value);
            *end++ = column < board.width - 1 ? ':' : '\n';
        }
        std::fwrite(line, 1, end - line, file);
    }
}

// Reads one block of rows into `value` of each square. A token ending in '-'
// leaves its square as it is.
void readRows(FILE* file, VXKakuro& board, int VXField::*value)
{
    char line[TextSize];
    for (int row = 0; row < board.height; ++row) {
        VXText::readLine(file, line, TextSize);
        VXText::walkRow(line, board.width, [&](int column, char* token, int length) {
            if (length > 0 && token[0] == '-')
                return;
            board.reverseString(token);
            board.fieldAt(column, row).*value = VXText::parseInt(token);
        });
    }
}

// Length of the run behind a clue, 0 when there is no clue.
int runLength(const VXKakuro& board, int column, int row, int clue, bool across)
{
    if (clue <= 0)
        return 0;
    return board.runAfter(column, row, across).length;
}

// Squares are numbered row by row with the puzzle's width as row length.
void writeRundown(FILE* file, const VXKakuro& board)
{
    std::fprintf(file, "%i %i\n", board.height, board.width);
    for (int row = 0; row < board.height; ++row) {
        for (int column = 0; column < board.width; ++column) {
            if (board.fieldAt(column, row).kind == BlockedField)
                std::fprintf(file, "%i ", row * board.width + column);
        }
    }
    std::fputs("\n", file);
    for (int row = 0; row < board.height; ++row) {
        for (int column = 0; column < board.width; ++column) {
            const VXField& field = board.fieldAt(column, row);
            if (field.kind != SplitField)
                continue;
            std::fprintf(file, "%i %i %i %i %i\n", row * board.width + column, field.downSum,
                runLength(board, column, row, field.downSum, false), field.acrossSum,
                runLength(board, column, row, field.acrossSum, true));
        }
    }
}

} // namespace

bool VXKakuro::saveSavegame(const char* path, int totalFields, int solvedFields, bool useAltDigit)
{
    return namesPuzzleFile(*this) && writeFile(path, [&](FILE* file) {
        std::fwrite(gamePath, 1, VXText::boundedLength(gamePath, TextSize - 1), file);
        std::fprintf(file, "\n%i\n%i\n%03i\n%03i\n\n", width, height, totalFields, solvedFields);
        writeRows(file, *this, useAltDigit ? &VXField::altDigit : &VXField::digit);
        std::fputs("\n", file);
        writeRows(file, *this, &VXField::hints);
    });
}

bool VXKakuro::resaveSavegame(int totalFields, int solvedFields, bool useAltDigit)
{
    char target[TextSize];
    VXText::copyText(target, savePath);
    return saveSavegame(target, totalFields, solvedFields, useAltDigit);
}

bool VXKakuro::loadSavegame(const char* path, bool useAltDigit)
{
    if (!VXText::fitsTextBuffer(path))
        return false;
    char source[TextSize];
    VXText::copyText(source, path); // the puzzle load clears savePath, which may be the argument
    FILE* file = VXText::openForReading(source);
    if (!file)
        return false;

    char line[TextSize];
    VXText::readLine(file, line, TextSize);
    int length = static_cast<int>(std::strlen(line));
    if (length == 0) {
        std::fclose(file);
        return false;
    }
    line[length - 1] = '\0'; // the line end, or whatever stands last
    if (!loadGame(line)) {
        std::fclose(file);
        return false;
    }

    // The size comes from the puzzle file. Older savegames have no count lines:
    // their empty line follows the height directly.
    VXText::readLine(file, line, TextSize);
    VXText::readLine(file, line, TextSize);
    VXText::readLine(file, line, TextSize);
    if (std::strlen(line) > 1) {
        VXText::readLine(file, line, TextSize);
        VXText::readLine(file, line, TextSize);
    }
    readRows(file, *this, useAltDigit ? &VXField::altDigit : &VXField::digit);
    VXText::readLine(file, line, TextSize);
    readRows(file, *this, &VXField::hints);
    std::fclose(file);
    VXText::copyText(savePath, source);
    return true;
}

bool VXKakuro::saveRundown(const char* path)
{
    return namesPuzzleFile(*this)
        && writeFile(path, [&](FILE* file) { writeRundown(file, *this); });
}

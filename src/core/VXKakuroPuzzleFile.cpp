#include "VXKakuro.h"

#include <cstdio>
#include <cstring>

#include "VXText.h"

namespace {

const char* const GeneratorLine = "User Generated with Kakuro Brevando";
const char* const MakerAddressLine = "http://www.kakuro-brevando.example/";

// The two header lines, the size, then a row line of tokens per row: '-' for
// a white field, 0 for a blocked square, down sum * 100 + across sum for a
// split square.
void writePuzzle(FILE* file, const VXKakuro& board)
{
    std::fprintf(file, "%s\n%s\n", GeneratorLine, MakerAddressLine);
    std::fprintf(file, "%i\n%i\n\n", board.width, board.height);
    char line[VXText::RowTextSize]; // a row at a time, as the savegame's rows
    for (int row = 0; row < board.height; ++row) {
        char* end = line;
        for (int column = 0; column < board.width; ++column) {
            const VXField& field = board.fieldAt(column, row);
            if (field.kind == WhiteField)
                *end++ = '-';
            else if (field.kind == SplitField)
                end = VXText::writeNumber(end, field.downSum * 100LL + field.acrossSum);
            else
                *end++ = '0';
            *end++ = column < board.width - 1 ? ':' : '\n';
        }
        std::fwrite(line, 1, end - line, file);
    }
}

} // namespace

bool VXKakuro::saveGame(const char* path)
{
    return writeFile(path, [&](FILE* file) { writePuzzle(file, *this); });
}

bool VXKakuro::loadGame(const char* path)
{
    FILE* file = VXText::fitsTextBuffer(path) ? VXText::openForReading(path) : nullptr;
    if (!file) {
        init(2, 2);
        return false;
    }
    char line[TextSize];
    VXText::readLine(file, line, TextSize); // generator text, not kept
    VXText::readLine(file, line, TextSize); // maker's address, not kept
    VXText::readLine(file, line, TextSize);
    int fileWidth = VXText::parseInt(line);
    VXText::readLine(file, line, TextSize);
    int fileHeight = VXText::parseInt(line);
    do {
        VXText::readLine(file, line, TextSize);
    } while (std::strlen(line) > 1);

    char loadedPath[TextSize];
    VXText::copyText(loadedPath, path); // path may be one of this board's own buffers
    if (!init(fileWidth, fileHeight)) {
        init(2, 2);
        std::fclose(file);
        return false;
    }
    VXText::copyText(gamePath, loadedPath);

    for (int row = 0; row < height; ++row) {
        VXText::readLine(file, line, TextSize);
        VXText::walkRow(line, width, [&](int column, char* token, int length) {
            VXField& field = fieldAt(column, row);
            if (length > 0 && token[0] == '-') {
                field.kind = WhiteField;
                return;
            }
            reverseString(token);
            int value = VXText::parseInt(token);
            if (value == 0) {
                field.kind = BlockedField;
            } else {
                field.kind = SplitField;
                field.downSum = value / 100;
                field.acrossSum = value % 100;
            }
        });
    }
    std::fclose(file);
    return true;
}

#pragma once

#include <cstdio>

#include "VXKakuro.h" // TextSize

// Line and number reading shared by the core's file readers.
namespace VXText {

// Opens a regular file for reading; null for anything else (a pipe, a device,
// a folder) without waiting on it, so a reader fails at once as it does for a
// missing file.
FILE* openForReading(const char* path);

// Reads one line into a zeroed buffer of `size` bytes: at most size-1
// characters, up to and including the line feed; a longer line is continued by
// the next read. A carriage return before the line feed is dropped, so files
// with CR LF line ends read exactly like LF files. At the end of the file the
// buffer stays empty and the result is false.
bool readLine(FILE* file, char* buffer, int size);

// The standard atoi rule (leading white space, optional sign, digits up to the
// first non-digit, 0 without a number), but saturating at the int range
// instead of overflowing.
int parseInt(const char* text);

// Length of a NUL-terminated text, at most `limit` (so an unterminated buffer
// is never read past its end).
int boundedLength(const char* text, int limit);

// True when the text fits a buffer of TextSize bytes with its NUL, as every
// path that a file operation takes must: a board keeps the paths it loads
// and writes.
bool fitsTextBuffer(const char* text);

// Room for one row line of a writer: 40 numbers of up to 20 characters, each
// with its separator.
constexpr int RowTextSize = 40 * 21;

// Writes the number in decimal at `out` and returns the end; `out` needs room
// for 20 characters.
char* writeNumber(char* out, long long value);

// Copies text into a buffer of TextSize bytes, cleared first.
void copyText(char* buffer, const char* text);

// Walks a row line of ':'-separated tokens from its last character to its
// first, as the puzzle and savegame readers do. Digits and '-' are gathered
// into the token, ':' and the start of the line end it, anything else is
// skipped. Each ended token is handed to store(column, token, length) with the
// token gathered in reverse line order, starting at column width-1 and moving
// left; tokens that would go left of column 0 are dropped.
template <typename Store> void walkRow(const char* line, int width, Store store)
{
    char token[256] = {};
    int tokenLength = 0;
    int column = width - 1;
    auto endToken = [&]() {
        token[tokenLength] = '\0';
        if (column >= 0)
            store(column, token, tokenLength);
        --column;
        tokenLength = 0;
    };
    int length = boundedLength(line, 255);
    for (int i = length - 1; i >= 0; --i) {
        char c = line[i];
        if ((c >= '0' && c <= '9') || c == '-')
            token[tokenLength++] = c;
        else if (c == ':')
            endToken();
    }
    endToken();
}

} // namespace VXText

/*
 * Wraps the C stdio and POSIX calls that the core's readers share: opening only regular files,
 * reading lines with CR LF folded to LF, atoi-style parsing that saturates, bounded lengths and
 * fixed-size text copies. Each function works on buffers the caller supplies and keeps no state of
 * its own.
 */
#include "VXText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstring>

namespace VXText {

// Opened without blocking, so a pipe with no writer cannot hold the reader;
// the kind is taken from the opened file, not from a look at the path before.
FILE* openForReading(const char* path)
{
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    // On success fdopen takes over the descriptor, which fclose later closes, so only a failed
    // fdopen leaves a descriptor to close here.
    FILE* file = fdopen(descriptor, "r");
    if (!file)
        ::close(descriptor);
    return file;
}

bool readLine(FILE* file, char* buffer, int size)
{
    // Zeroing first leaves every byte after the text that was read as NUL.
    std::memset(buffer, 0, size);
    if (!std::fgets(buffer, size, file)) {
        buffer[0] = '\0';
        return false;
    }
    int length = static_cast<int>(std::strlen(buffer));
    // For example, "a\r\n" (length 3) becomes "a\n" followed by a NUL, the same as an LF line.
    if (length >= 2 && buffer[length - 2] == '\r' && buffer[length - 1] == '\n') {
        buffer[length - 2] = '\n';
        buffer[length - 1] = '\0';
    } else if (length == size - 1 && buffer[length - 1] == '\r') {
        // The CR filled the buffer; its LF would start the next read.
        int next = std::fgetc(file);
        if (next == '\n')
            buffer[length - 1] = '\n';
        else if (next != EOF)
            std::ungetc(next, file);
    }
    return true;
}

int parseInt(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Clamping at INT_MAX + 1 keeps the long long from overflowing on long digit strings and
        // still lets "-2147483648" come out as INT_MIN with a 32-bit int, while "3000000000" ends
        // at INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool fitsTextBuffer(const char* text)
{
    return boundedLength(text, TextSize) < TextSize;
}

int boundedLength(const char* text, int limit)
{
    int length = 0;
    while (length < limit && text[length] != '\0')
        ++length;
    return length;
}

char* writeNumber(char* out, long long value)
{
    // Twenty characters fit the longest long long, "-9223372036854775808"; no NUL is written, and
    // the result points one past the last digit.
    return std::to_chars(out, out + 20, value).ptr;
}

void copyText(char* buffer, const char* text)
{
    std::memset(buffer, 0, TextSize);
    // At most TextSize - 1 bytes are copied, so the cleared last byte always ends the copy, even
    // when the text is too long.
    std::memcpy(buffer, text, boundedLength(text, TextSize - 1));
}

} // namespace VXText

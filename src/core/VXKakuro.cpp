/*
 * Construction, emptying, copying and saving of the board. The default constructor goes through
 * init, which resets every square of the 40 by 40 storage and all four texts. writeFile runs one
 * save through VXFileWriter: the caller's callback writes into the temporary stream, and savePath
 * changes only once the commit has put the file in place.
 */
#include "VXKakuro.h"

#include <cstring>

#include "VXFileWriter.h"
#include "VXText.h"

namespace {

bool validSize(int size)
{
    return size >= MinBoardSize && size <= MaxBoardSize;
}

} // namespace

VXKakuro::VXKakuro()
{
    init(2, 2);
}

VXKakuro::VXKakuro(const VXKakuro& other)
    : width(other.width)
    , height(other.height)
{
    std::memcpy(fields, other.fields, sizeof fields);
    VXText::copyText(author, other.author);
    VXText::copyText(website, other.website);
    VXText::copyText(gamePath, other.gamePath);
    VXText::copyText(savePath, other.savePath);
}

bool VXKakuro::init(int newWidth, int newHeight)
{
    VXText::copyText(author, "nobody");
    VXText::copyText(website, "nothing");
    VXText::copyText(gamePath, "");
    VXText::copyText(savePath, "");
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            VXField& field = fieldAt(column, row);
            field.kind = (row == 0 || column == 0) ? BlockedField : WhiteField;
            field.digit = 0;
            field.altDigit = 0;
            field.acrossSum = 0;
            field.downSum = 0;
            field.hints = 0;
        }
    }
    // A size outside 3..39 is stored as 0, so the default constructor's init(2, 2) leaves width
    // and height 0 and returns false.
    width = validSize(newWidth) ? newWidth : 0;
    height = validSize(newHeight) ? newHeight : 0;
    return width > 0 && height > 0;
}

void VXKakuro::reverseString(char* text)
{
    char scratch[TextSize] = {};
    int length = VXText::boundedLength(text, TextSize - 1);
    for (int i = 0; i < length; ++i)
        scratch[length - 1 - i] = text[i];
    std::memcpy(text, scratch, length);
}

bool VXKakuro::writeFile(const char* path, const std::function<void(FILE*)>& write)
{
    if (!VXText::fitsTextBuffer(path))
        return false;
    // The local copy matters because path may point into savePath, which the last step overwrites.
    char target[TextSize];
    VXText::copyText(target, path);
    VXFileWriter writer(target);
    if (!writer.stream())
        return false;
    write(writer.stream());
    if (!writer.commit())
        return false;
    VXText::copyText(savePath, target);
    return true;
}

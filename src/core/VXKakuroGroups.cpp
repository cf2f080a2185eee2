#include "VXKakuro.h"

#include <cstring>

#include "VXBits.h"

namespace {

constexpr int MaxRunLength = 9;

bool onBoard(int column, int row)
{
    return column >= 0 && column < BoardSize && row >= 0 && row < BoardSize;
}

} // namespace

// A group is the run of white fields right of (across) or below (down) a split
// square, copied out with the square's clue. Runs longer than nine fields are
// no valid group and come back without fields.
VXGroup VXKakuro::getGroup(int column, int row, bool across)
{
    VXGroup group;
    std::memset(&group, 0, sizeof group);
    if (!onBoard(column, row) || fieldAt(column, row).kind != SplitField)
        return group;

    const int stepColumn = across ? 1 : 0;
    const int stepRow = across ? 0 : 1;
    int count = 0;
    for (int c = column + stepColumn, r = row + stepRow;
         inUse(c, r) && fieldAt(c, r).kind == WhiteField; c += stepColumn, r += stepRow) {
        if (count < MaxRunLength) {
            group.fields[count] = fieldAt(c, r);
            group.fields[count].kind = WhiteField;
        }
        ++count;
    }
    const VXField& head = fieldAt(column, row);
    group.sum = across ? head.acrossSum : head.downSum;
    if (count > MaxRunLength) {
        std::memset(group.fields, 0, sizeof group.fields);
        count = 0;
    }
    group.length = count;
    return group;
}

void VXKakuro::setGroup(VXGroup group, int column, int row, bool across)
{
    if (!onBoard(column, row) || fieldAt(column, row).kind != SplitField)
        return;
    const int stepColumn = across ? 1 : 0;
    const int stepRow = across ? 0 : 1;
    const int length = group.length < MaxRunLength ? group.length : MaxRunLength;
    int written = 0;
    for (int c = column + stepColumn, r = row + stepRow;
         written < length && inUse(c, r) && fieldAt(c, r).kind == WhiteField;
         c += stepColumn, r += stepRow)
        fieldAt(c, r) = group.fields[written++];
}

VXSnapshot VXKakuro::getHintSnapshot()
{
    VXSnapshot snapshot;
    std::memset(&snapshot, 0, sizeof snapshot);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const VXField& field = fieldAt(column, row);
            if (field.kind == WhiteField)
                snapshot.hints[BoardSize * row + column] = static_cast<int16_t>(field.hints);
        }
    }
    return snapshot;
}

// Restores the hints and derives every digit from them: a field left with one
// candidate holds that digit, every other field is empty.
void VXKakuro::setHintSnapshot(VXSnapshot snapshot)
{
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            VXField& field = fieldAt(column, row);
            if (field.kind != WhiteField)
                continue;
            field.hints = snapshot.hints[BoardSize * row + column];
            field.digit = isSingleBit(field.hints) ? bitToDigit(field.hints) : 0;
        }
    }
}

#include "VXKakuro.h"

#include <algorithm>
#include <cstring>

namespace {

bool onBoard(int column, int row)
{
    return column >= 0 && column < BoardSize && row >= 0 && row < BoardSize;
}

} // namespace

VXRun VXKakuro::runAfter(int column, int row, bool across) const
{
    VXRun run { column, row, across, 0 };
    while (inUse(run.columnAt(run.length), run.rowAt(run.length))
        && fieldAt(run.columnAt(run.length), run.rowAt(run.length)).kind == WhiteField)
        ++run.length;
    return run;
}

bool VXKakuro::runThrough(int column, int row, bool across, VXRun& run) const
{
    while (inUse(column, row)) {
        if (fieldAt(column, row).kind != WhiteField) {
            run = runAfter(column, row, across);
            return true;
        }
        across ? --column : --row;
    }
    return false;
}

// A group is the run of white fields right of (across) or below a split
// square, copied out with the square's clue. Runs longer than nine fields are
// no valid group and come back without fields.
VXGroup VXKakuro::getGroup(int column, int row, bool across)
{
    VXGroup group;
    std::memset(&group, 0, sizeof group);
    if (!onBoard(column, row) || fieldAt(column, row).kind != SplitField)
        return group;

    const VXRun run = runAfter(column, row, across);
    const VXField& head = fieldAt(column, row);
    group.sum = across ? head.acrossSum : head.downSum;
    if (run.length > MaxGroupLength)
        return group;
    for (int i = 0; i < run.length; ++i)
        group.fields[i] = fieldAt(run.columnAt(i), run.rowAt(i));
    group.length = run.length;
    return group;
}

void VXKakuro::setGroup(VXGroup group, int column, int row, bool across)
{
    if (!onBoard(column, row) || fieldAt(column, row).kind != SplitField)
        return;
    const VXRun run = runAfter(column, row, across);
    const int length = std::min({ group.length, MaxGroupLength, run.length });
    for (int i = 0; i < length; ++i)
        fieldAt(run.columnAt(i), run.rowAt(i)) = group.fields[i];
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

// Restores the hints and derives every digit from them by restoredDigit: a
// field left with one candidate holds that digit, every other field is empty.
void VXKakuro::setHintSnapshot(VXSnapshot snapshot)
{
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            VXField& field = fieldAt(column, row);
            if (field.kind != WhiteField)
                continue;
            field.hints = snapshot.hints[BoardSize * row + column];
            field.digit = restoredDigit(field.hints);
        }
    }
}

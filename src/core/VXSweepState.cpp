#include "VXSweepState.h"

#include <cassert>

#include "VXKakuro.h"
#include "VXRun.h"

void VXSweepState::prepare(VXKakuro& board)
{
    outcomes.clear();
    fields = board.fields;
    groups.clear();
    runs.clear();
    whites.clear();
    levels.clear();
    written.clear();
    strays.clear();
    runQueue.clear();
    // Only the entries of white fields are read.
    const std::size_t entries = 2 * BoardSize * board.height;
    if (groupOf.size() < entries) {
        groupOf.resize(entries);
        runOf.resize(entries);
    }
    for (int row = 0; row < board.height; ++row) {
        for (int index = BoardSize * row; index < BoardSize * row + board.width; ++index) {
            if (board.fields[index].kind != WhiteField)
                continue;
            whites.push_back(index);
            groupOf[2 * index] = groupOf[2 * index + 1] = -1;
            runOf[2 * index] = runOf[2 * index + 1] = -1;
        }
    }
    for (int row = 0; row < board.height; ++row) {
        for (int column = 0; column < board.width; ++column) {
            const VXField& head = board.fieldAt(column, row);
            if (head.kind == SplitField) {
                if (head.acrossSum > 0)
                    addRun(board, column, row, true, head.acrossSum);
                if (head.downSum > 0)
                    addRun(board, column, row, false, head.downSum);
            }
        }
    }
    const int groupCount = static_cast<int>(groups.size());
    memos.assign(2 * groups.size(), Memo {});
    for (int flag = 0; flag < 2; ++flag) {
        toVisit[flag].reset(groupCount);
        remembered[flag].reset(groupCount);
    }
    runCorrect.assign(runs.size(), 0);
    runQueued.assign(runs.size(), 0);
    incorrectRuns = static_cast<int>(runs.size());
    for (int run = 0; run < static_cast<int>(runs.size()); ++run)
        queueRun(run);
}

// The run after a split square, as the board walks it, kept as a range of
// board indexes; its group too when it has one.
void VXSweepState::addRun(const VXKakuro& board, int column, int row, bool across, int sum)
{
    const VXRun walked = board.runAfter(column, row, across);
    const int step = across ? 1 : BoardSize;
    const int first = BoardSize * walked.rowAt(0) + walked.columnAt(0);
    const int length = walked.length;
    const int side = across ? 0 : 1;
    for (int i = 0; i < length; ++i)
        runOf[2 * (first + i * step) + side] = static_cast<int>(runs.size());
    const Run run = { first, step, length, sum };
    runs.push_back(run);
    // A run too long for a group leaves the group without fields.
    if (length == 0 || length > MaxGroupLength)
        return;
    for (int i = 0; i < length; ++i)
        groupOf[2 * (first + i * step) + side] = static_cast<int>(groups.size());
    groups.push_back(run);
}

bool VXSweepState::solved()
{
    for (int run : runQueue) {
        const Run& r = runs[run];
        const char correct = digitsFillClue(
            r.length, r.sum, [&](int i) { return fields[r.first + i * r.step].digit; });
        incorrectRuns += runCorrect[run] - correct;
        runCorrect[run] = correct;
        runQueued[run] = 0;
    }
    runQueue.clear();
    return incorrectRuns == 0;
}

void VXSweepState::openGuess(VXSnapshot& snapshot)
{
    levels.push_back({ written.size(), strays.size() });
    for (int index : whites) {
        const VXField& field = fields[index];
        const int16_t hints = static_cast<int16_t>(field.hints);
        snapshot.hints[index] = hints;
        if (hints != field.hints || !isRestoredDigit(field.digit, hints))
            strays.push_back(index);
    }
}

// A field neither written since the snapshot nor a stray already holds what
// the restore would write, so only those are visited.
void VXSweepState::restoreGuess(const VXSnapshot& snapshot)
{
    assert(!levels.empty() && "a restore without an open guess");
    const Level level = levels.back();
    levels.pop_back();
    const auto restore = [&](int index) {
        const int hints = snapshot.hints[index];
        storeField(index, restoredDigit(hints), hints);
    };
    // The restore's own writes go past the end and are dropped with the rest.
    const std::size_t writtenEnd = written.size();
    for (std::size_t i = level.writtenStart; i < writtenEnd; ++i)
        restore(written[i]);
    for (std::size_t i = level.straysStart; i < strays.size(); ++i)
        restore(strays[i]);
    written.resize(level.writtenStart);
    strays.resize(level.straysStart);
}

#include "VXSolver.h"

#include <vector>

#include "VXBits.h"
#include "VXKakuro.h"
#include "VXStatistics.h"

namespace {

const VXGuess NoGuess = { -1, -1, -1 };

// True when the run right of (across) or below a split square is filled with
// distinct digits 1..9 adding up to its clue.
bool runIsCorrect(
    const VXKakuro& board, int column, int row, bool across, int clue, bool useAltDigit)
{
    const VXRun run = board.runAfter(column, row, across);
    int seen = 0;
    int sum = 0;
    for (int i = 0; i < run.length; ++i) {
        const VXField& field = board.fieldAt(run.columnAt(i), run.rowAt(i));
        int digit = useAltDigit ? field.altDigit : field.digit;
        if (digit < 1 || digit > 9 || (seen & (1 << digit)))
            return false;
        seen |= 1 << digit;
        sum += digit;
    }
    return run.length > 0 && sum == clue;
}

} // namespace

// What computing one group in a sweep did. The computation depends on nothing
// but the digits and hints of the group's fields and the change flag on entry
// (the table and the switches stay put during a solve), so a group met again
// in the same state -- most groups, once the solve settles -- takes the
// remembered outcome: the same fields, flags and counts.
struct VXSolver::GroupMemo {
    bool known;
    int count; // fields of the group, 0 to 9
    bool changedBefore;
    bool raisedChanged;
    bool raisedDeadEnd;
    bool unchanged; // the computation gave back the fields as they came
    int digits[MaxGroupLength];
    int hints[MaxGroupLength];
    int newDigits[MaxGroupLength];
    int newHints[MaxGroupLength];
    int counts[2 * (StrategyMatch + 1)];
};

void VXSolver::computeInSweep(
    int column, int row, bool across, VXStatistics* statistics, GroupMemo& memo)
{
    // The run's squares and their number stay put during a solve.
    const int step = across ? 1 : BoardSize;
    VXField* run = &kakuro->fieldAt(column, row) + step;
    if (memo.known) {
        bool same = memo.changedBefore == changed;
        for (int f = 0; f < memo.count && same; ++f) {
            const VXField& field = run[f * step];
            same = field.digit == memo.digits[f] && field.hints == memo.hints[f];
        }
        if (same) {
            for (int f = 0; f < memo.count && !memo.unchanged; ++f) {
                run[f * step].digit = memo.newDigits[f];
                run[f * step].hints = memo.newHints[f];
            }
            changed = changed || memo.raisedChanged;
            deadEnd = deadEnd || memo.raisedDeadEnd;
            if (statistics)
                statistics->addStrategyCounts(memo.counts, 2 * (StrategyMatch + 1));
            return;
        }
    }

    VXGroup group = kakuro->getGroup(column, row, across);
    const int count = fieldCount(group);
    memo.known = true;
    memo.count = count;
    memo.changedBefore = changed;
    memo.raisedChanged = false;
    memo.raisedDeadEnd = false;
    memo.unchanged = true;
    for (int i = 0; i < 2 * (StrategyMatch + 1); ++i)
        memo.counts[i] = 0;
    if (count == 0)
        return;

    for (int f = 0; f < count; ++f) {
        memo.digits[f] = group.fields[f].digit;
        memo.hints[f] = group.fields[f].hints;
    }
    const bool deadEndBefore = deadEnd;
    for (int i = 0; statistics && i < 2 * (StrategyMatch + 1); ++i)
        memo.counts[i] = -statistics->strategyCounts[i];
    runStrategies(group, statistics);
    kakuro->setGroup(group, column, row, across);
    for (int f = 0; f < count; ++f) {
        memo.newDigits[f] = group.fields[f].digit;
        memo.newHints[f] = group.fields[f].hints;
        memo.unchanged = memo.unchanged && memo.newDigits[f] == memo.digits[f]
            && memo.newHints[f] == memo.hints[f];
    }
    for (int i = 0; statistics && i < 2 * (StrategyMatch + 1); ++i)
        memo.counts[i] += statistics->strategyCounts[i];
    memo.raisedChanged = changed && !memo.changedBefore;
    memo.raisedDeadEnd = deadEnd && !deadEndBefore;
}

// The solve sweeps every clue group of the board, row by row, until the board
// is solved, a sweep changes nothing or a group meets a contradiction. With
// Backtracking on it then guesses: the hint state from before the guess goes
// on the stack with the number of the candidate tried, and a dead end restores
// the latest such state and tries that field's next candidate, retreating
// further once a field has no candidate left. The stop callback is asked
// before every sweep; between two asks lie one sweep and one backtracking step.
int VXSolver::solve(bool (*stop)(), VXStatistics* statistics)
{
    changed = true;
    deadEnd = false;
    if (statistics)
        statistics->reset();
    while (!snapshots.empty())
        snapshots.pop();
    if (!kakuro)
        return SolveError;

    // One memo per clue group, in the order in which a sweep meets them.
    int groups = 0;
    for (int row = 0; row < kakuro->height; ++row) {
        for (int column = 0; column < kakuro->width; ++column) {
            const VXField& head = kakuro->fieldAt(column, row);
            if (head.kind == SplitField)
                groups += (head.acrossSum > 0) + (head.downSum > 0);
        }
    }
    std::vector<GroupMemo> memos(groups);
    for (;;) {
        if (stop && stop())
            return SolveTimeout;
        changed = false;
        GroupMemo* memo = memos.data();
        for (int row = 0; row < kakuro->height && !deadEnd; ++row) {
            for (int column = 0; column < kakuro->width && !deadEnd; ++column) {
                const VXField& head = kakuro->fieldAt(column, row);
                if (head.kind != SplitField)
                    continue;
                if (head.acrossSum > 0)
                    computeInSweep(column, row, true, statistics, *memo++);
                if (!deadEnd && head.downSum > 0)
                    computeInSweep(column, row, false, nullptr, *memo++);
            }
        }
        if (isSolved(false))
            return SolveSolved;
        if (changed && !deadEnd)
            continue;
        if (!(strategies & Backtracking))
            return deadEnd ? SolveDeadEnd : SolveGiveUp;

        for (;;) {
            int candidate = 0;
            if (deadEnd) {
                if (statistics)
                    statistics->addStrategyCount(StrategyBacktrack, false);
                if (!snapshots.empty()) {
                    kakuro->setHintSnapshot(snapshots.top());
                    candidate = snapshots.top().candidate + 1;
                    snapshots.pop();
                }
            }
            VXGuess guess = findGuess(candidate);
            if (statistics)
                statistics->addStrategyCount(StrategyBacktrack, true);
            if (guess.digit > 0) {
                snapshots.push(kakuro->getHintSnapshot());
                snapshots.top().candidate = candidate;
                VXField& field = kakuro->fieldAt(guess.column, guess.row);
                field.hints = 1 << (guess.digit - 1);
                field.digit = guess.digit;
                deadEnd = false;
                changed = true;
                break;
            }
            if (snapshots.empty())
                return deadEnd ? SolveDeadEnd : SolveGiveUp;
            deadEnd = true;
        }
    }
}

bool VXSolver::isSolved(bool useAltDigit)
{
    if (!kakuro)
        return false;
    for (int row = 0; row < kakuro->height; ++row) {
        for (int column = 0; column < kakuro->width; ++column) {
            const VXField& head = kakuro->fieldAt(column, row);
            if (head.kind != SplitField)
                continue;
            if (head.acrossSum > 0
                && !runIsCorrect(*kakuro, column, row, true, head.acrossSum, useAltDigit))
                return false;
            if (head.downSum > 0
                && !runIsCorrect(*kakuro, column, row, false, head.downSum, useAltDigit))
                return false;
        }
    }
    return true;
}

// The guess is the first field, in row-major order, among those with the
// fewest candidates (2 to 9); `skip` numbers its candidates from the lowest
// digit. When that field has no candidate number `skip`, there is no guess.
VXGuess VXSolver::findGuess(int skip)
{
    if (!kakuro)
        return NoGuess;
    for (int n = 2; n <= 9; ++n) {
        for (int row = 0; row < kakuro->height; ++row) {
            for (int column = 0; column < kakuro->width; ++column) {
                const VXField& field = kakuro->fieldAt(column, row);
                if (field.kind != WhiteField || !hasBitCount(field.hints, n))
                    continue;
                if (n <= skip)
                    return NoGuess;
                int digit = nthDigit(field.hints, skip);
                if (digit > 0)
                    return { column, row, digit };
                break; // candidates above digit 9: the rest of the row is passed over
            }
        }
    }
    return NoGuess;
}

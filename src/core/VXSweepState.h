#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <vector>

#include "VXField.h"
#include "VXGroupSet.h"
#include "VXOutcomeTable.h"
#include "VXSnapshot.h"
#include "VXStatistics.h"
#include "VXTallyTree.h"

class VXKakuro;

// What the solver keeps about the board during one solve, so that a sweep
// computes a group only when it meets the group in a state it has not seen:
// the board's groups and runs as flat index ranges, the outcome table
// (VXOutcomeTable), the per-group memos with the set of groups to visit
// (VXGroupSet) and the remembered tallies (VXTallyTree), the runs queued for
// the solved check, and what a restore must write back. The overview at the
// top of VXSolverDriver.cpp says how the solver uses them.
//
// The contract everything here rests on, for the length of a solve:
// - every write to a white field goes through storeField, which forgets the
//   memos of the field's groups, queues its runs for the solved check when
//   its digit changes and notes the field for the restore of an open guess;
// - the strategy switches, the group-hint table and the board's layout (its
//   size, the kinds of its squares and its clues) stay as they are, since an
//   outcome or a memo stands for what the strategies did under them.
// The solver guards the switches and the table: its setters and a nested
// solve are refused while a solve runs, in every build, and assert so in
// debug builds. Nothing guards the board's layout; keeping it is the
// caller's duty, as VXSolver.h says.
class VXSweepState {
public:
    // A run of the board as a flat range of board indexes.
    struct Run {
        int first; // board index of the first field
        int step; // 1 across, BoardSize down
        int length;
        int sum;
    };
    // What a group did the last time its fields came out of it as they went
    // in, under one value of the change flag.
    struct Memo {
        bool known;
        bool raisedChanged;
        bool raisedDeadEnd;
        int counts[GroupCounters];
    };
    // Where the restore of one open guess starts in the lists below.
    struct Level {
        std::size_t writtenStart;
        std::size_t straysStart;
    };

    VXField* fields = nullptr; // the board being solved
    std::vector<Run> groups; // the groups a sweep computes, in its order
    std::vector<Memo> memos; // two per group, by the change flag on entry
    // Per value of the flag: the groups a sweep must visit, those without a
    // memo or whose memo raises a flag, and the counts of the others.
    VXGroupSet toVisit[2];
    VXTallyTree remembered[2];
    std::vector<Run> runs; // every clued run, for the solved check
    std::vector<char> runCorrect;
    std::vector<char> runQueued;
    std::vector<int> runQueue;
    int incorrectRuns = 0;
    std::vector<int> groupOf; // two per board index: across and down group, or -1
    std::vector<int> runOf; // likewise for the runs
    std::vector<int> whites; // white fields of the used part, row-major
    // What a restore must write back: the fields written since the guess,
    // and those that the snapshot's form would change though unwritten.
    std::vector<Level> levels; // one per open guess
    std::vector<int> written; // while a guess is open, in order of writing
    std::vector<int> strays;
    VXOutcomeTable outcomes;
    VXStatistics scratch; // the counts of a group computed aside

    VXSweepState() = default;
    VXSweepState(const VXSweepState&) = delete;
    VXSweepState& operator=(const VXSweepState&) = delete;

    // Takes the groups and runs of the board, every group to be visited and
    // every run to be checked; the memory of the solve before is kept.
    void prepare(VXKakuro& board);
    // Forgets the outcomes at the end of a solve.
    void finish() { outcomes.clear(); }

    // The one way a solve writes a white field: writes its digit and hints;
    // when they differ, forgets what its groups did and notes it for the
    // restore of an open guess, and a new digit marks its runs for the solved
    // check.
    void storeField(int index, int digit, int hints)
    {
        // Only white fields have groups and runs to follow the write.
        assert(index >= 0 && 2 * static_cast<std::size_t>(index) < groupOf.size()
            && fields[index].kind == WhiteField && "a store to a square that is not white");
        VXField& field = fields[index];
        if (field.hints == hints && field.digit == digit)
            return;
        if (field.digit != digit) {
            queueRun(runOf[2 * index]);
            queueRun(runOf[2 * index + 1]);
        }
        field.digit = digit;
        field.hints = hints;
        if (!levels.empty())
            written.push_back(index);
        for (int side = 0; side < 2; ++side) {
            const int group = groupOf[2 * index + side];
            if (group >= 0)
                forget(group);
        }
    }

    // Keeps what a group did under a value of the flag, its fields unchanged.
    void remember(int group, int flag, const VXOutcomeTable::GroupOutcome& outcome)
    {
        Memo& memo = memos[2 * group + flag];
        // A memo in force has taken its group off the visit set and put its
        // counts into the tree; remembering again would count them twice.
        assert(!memo.known && "a memo remembered over one in force");
        memo.known = true;
        memo.raisedChanged = outcome.raisedChanged;
        memo.raisedDeadEnd = outcome.raisedDeadEnd;
        std::memcpy(memo.counts, outcome.counts, sizeof memo.counts);
        if (!onlyCounts(memo))
            return;
        toVisit[flag].erase(group);
        if (counted(group))
            remembered[flag].add(group, memo.counts, 1);
    }

    // Checks the queued runs again; true when every clued run is correct.
    bool solved();

    // Opens a guess: fills the snapshot's hints from the white fields and
    // notes those whose digit a restore would change.
    void openGuess(VXSnapshot& snapshot);
    // Closes the latest guess, giving every field the hints of its snapshot
    // and the digit restoredDigit derives from them, as the board's own
    // restore does, through storeField.
    void restoreGuess(const VXSnapshot& snapshot);

private:
    void queueRun(int run)
    {
        if (run >= 0 && !runQueued[run]) {
            runQueued[run] = 1;
            runQueue.push_back(run);
        }
    }
    // Drops both memos of a group whose field was written.
    void forget(int group)
    {
        for (int flag = 0; flag < 2; ++flag) {
            Memo& memo = memos[2 * group + flag];
            if (!memo.known)
                continue;
            memo.known = false;
            if (!onlyCounts(memo))
                continue;
            toVisit[flag].insert(group);
            if (counted(group))
                remembered[flag].add(group, memo.counts, -1);
        }
    }
    void addRun(const VXKakuro& board, int column, int row, bool across, int sum);
    // A memo that only counts: a sweep may pass over its group.
    static bool onlyCounts(const Memo& memo) { return !memo.raisedChanged && !memo.raisedDeadEnd; }
    // Only across groups are counted.
    bool counted(int group) const { return groups[group].step == 1; }
};

// The solve, and the layers that make it cheap.
//
// The plain algorithm defines every result: the board, its hint bits, the
// result code, every strategy counter, the sweeps, guesses and retreats and
// the polls of the stop callback. It sweeps the clue groups in order (row by
// row, at each split square its across group, then its down group), taking
// each through the group pipeline (runSteps: the Get step, the clique search,
// the cover search, the match search while the change flag is down, then the
// digits settled) and stopping the sweep at a dead end; only across groups
// are counted. It sweeps again while a sweep changed something without a
// dead end, and ends once the board is solved. Stuck, and with Backtracking
// on, it guesses: the first field with the fewest candidates takes one, the
// hints from before go on the stack, and a dead end restores them (every
// digit from restoredDigit) and tries the next candidate, retreating further
// when none is left. The stop callback is asked before every sweep. The tests
// keep this loop as plainSolve in tests/core/SolverPuzzlesTest.cpp, over the
// solver's public steps, and compare the solver with it under every switch
// mask, from untouched and scribbled boards.
//
// Each layer below is the plain step, skipped when it could change nothing.
// VXSweepState holds their data, with the outcome table, the group set and
// the tally tree in headers of their own (VXOutcomeTable.h, VXGroupSet.h,
// VXTallyTree.h); its header states the contract they rest on: every
// white-field write of a solve goes through storeField, and the switches, the
// group-hint table and the board's layout stay put.
//
// The outcome table. A group's computation depends on nothing but its clue,
// its length, its fields' digits and hints and the change flag on entry. So
// what it did from a state (fields, flags raised, counts) is kept under that
// state, and a group met in a known state takes it instead of being computed:
// a copy of a group, or a state that backtracking brings back. Per state the
// table (VXOutcomeTable) keeps the steps before the match search, which is
// the whole outcome with the flag raised, and, once asked for with the flag
// down, the match search taken on from there, run only when those steps
// left the flag down; both take the steps through runSteps, which alone holds
// their order. Counters stay exact because an outcome holds the very counts
// the steps record.
//
// The per-group memos. A group whose fields came out as they went in does the
// same again, with the same flag, until one of its fields is written. It
// keeps that outcome's flags and counts per flag value, and storeField drops
// the memos of both groups through a field it writes. A memo that raises no
// flag only adds counts: its group leaves the visit set (toVisit, a
// VXGroupSet) and its counts go into a Fenwick tree (remembered, a
// VXTallyTree). A sweep then jumps from one group to visit to the next and
// adds the counts of the stretch between at once. Valid because the groups
// passed over change no field and raise no flag, so the flag, and with it the
// memo that applies, stays the same over the stretch; the counts are never
// negative, so a sum added at once stops at the largest int just as the
// single ones would.
//
// The incremental solved check. Whether a run is correct depends on its
// digits alone, so only the runs through a field whose digit storeField
// changed are checked again after a sweep, and a count of incorrect runs
// answers for the board.
//
// The restore bookkeeping of a guess. The plain restore writes every white
// field; a field that holds the hints of the snapshot and the digit
// restoredDigit gives them would be written what it holds. So a guess notes
// the fields not in that form when it is taken (strays, by isRestoredDigit)
// and storeField notes the fields written while it is open; the restore
// writes only those, through storeField, so memos and run checks follow. Each
// open guess keeps where its stretch of both lists starts.

#include "VXSolver.h"

#include <cassert>
#include <cstring>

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
    return digitsFillClue(run.length, clue, [&](int i) {
        const VXField& field = board.fieldAt(run.columnAt(i), run.rowAt(i));
        return useAltDigit ? field.altDigit : field.digit;
    });
}

// The choice of the guess, fed the white fields in row-major order: for each
// count of candidates n the first field of a row with n of them either
// settles the choice for n or passes the rest of its row over, and the
// smallest n that is settled gives the guess.
class GuessChoice {
public:
    explicit GuessChoice(int skip)
        : skip(skip)
    {
        for (int& row : rowSeen)
            row = -1;
    }
    // False once no later field can change the choice.
    bool offer(int column, int row, int hints)
    {
        const int n = countBits(hints);
        if (n < 2 || n >= best || rowSeen[n] == row)
            return true;
        rowSeen[n] = row;
        const int digit = n <= skip ? 0 : nthDigit(hints, skip);
        if (n > skip && digit == 0)
            return true;
        best = n;
        guess = n <= skip ? NoGuess : VXGuess { column, row, digit };
        return n > 2;
    }
    VXGuess result() const { return guess; }

private:
    int skip;
    int best = 10; // the fewest candidates settled so far
    int rowSeen[10]; // per count, the last row whose first such field was met
    VXGuess guess = NoGuess;
};

// A group computed aside from the sweep starts with the solver's flags down
// and empty scratch counts; the flags are put back when it is done.
class FlagsAside {
public:
    FlagsAside(bool& changed, bool& deadEnd, VXStatistics& scratch)
        : changed(changed)
        , deadEnd(deadEnd)
        , changedBefore(changed)
        , deadEndBefore(deadEnd)
    {
        changed = false;
        deadEnd = false;
        scratch.reset();
    }
    ~FlagsAside()
    {
        changed = changedBefore;
        deadEnd = deadEndBefore;
    }
    FlagsAside(const FlagsAside&) = delete;
    FlagsAside& operator=(const FlagsAside&) = delete;
    bool raisedDeadEnd() const { return deadEnd && !deadEndBefore; }

private:
    bool& changed;
    bool& deadEnd;
    bool changedBefore;
    bool deadEndBefore;
};

// Marks the solver as solving for its lifetime and, on every way out of the
// solve, an exception from the stop callback or an allocation included,
// forgets the solve's outcomes and takes calls again.
class SolveInProgress {
public:
    SolveInProgress(bool& solving, VXSweepState& state)
        : solving(solving)
        , state(state)
    {
        solving = true;
    }
    ~SolveInProgress()
    {
        state.finish();
        solving = false;
    }
    SolveInProgress(const SolveInProgress&) = delete;
    SolveInProgress& operator=(const SolveInProgress&) = delete;

private:
    bool& solving;
    VXSweepState& state;
};

} // namespace

void VXSolver::computeInSweep(VXSweepState& state, int index, VXStatistics* statistics)
{
    const VXSweepState::Run& run = state.groups[index];
    const int flag = changed;
    const VXSweepState::Memo& memo = state.memos[2 * index + flag];
    if (memo.known) {
        changed = changed || memo.raisedChanged;
        deadEnd = deadEnd || memo.raisedDeadEnd;
        if (statistics)
            statistics->addStrategyCounts(memo.counts, GroupCounters);
        return;
    }

    // The key holds the run's fields, and the outcome found under it is read
    // back over as many.
    assert(run.length >= 1 && run.length <= MaxGroupLength && "a run too long for a group");
    int key[VXOutcomeTable::KeyWords] = {};
    key[0] = run.length;
    key[1] = run.sum;
    for (int f = 0; f < run.length; ++f) {
        const VXField& field = kakuro->fields[run.first + f * run.step];
        key[2 + 2 * f] = field.digit;
        key[3 + 2 * f] = field.hints;
    }
    bool added;
    VXOutcomeTable::StateOutcomes* known = state.outcomes.findOrAdd(key, added);
    if (added)
        computeRaised(state, key, *known);
    if (!flag && !known->loweredKnown) {
        computeLowered(state, key, *known);
        known->loweredKnown = true;
    }
    // The table is not written again before this returns.
    const VXOutcomeTable::GroupOutcome& outcome = flag ? known->raised : known->lowered;

    changed = changed || outcome.raisedChanged;
    deadEnd = deadEnd || outcome.raisedDeadEnd;
    if (statistics)
        statistics->addStrategyCounts(outcome.counts, GroupCounters);
    bool unchanged = true;
    for (int f = 0; f < run.length; ++f) {
        const int at = run.first + f * run.step;
        const VXField& field = kakuro->fields[at];
        if (field.digit == outcome.digits[f] && field.hints == outcome.hints[f])
            continue;
        unchanged = false;
        state.storeField(at, outcome.digits[f], outcome.hints[f]);
    }
    if (unchanged)
        state.remember(index, flag, outcome);
}

// The group a state key stands for, as a sweep hands it to the strategies.
VXGroup VXSolver::keyGroup(const int key[])
{
    // Only the group's own fields are read, so only they are set.
    assert(key[0] >= 0 && key[0] <= MaxGroupLength && "a state key longer than a group");
    VXGroup group;
    group.length = key[0];
    group.sum = key[1];
    for (int f = 0; f < group.length; ++f)
        group.fields[f] = { WhiteField, key[2 + 2 * f], 0, 0, 0, key[3 + 2 * f] };
    return group;
}

// Runs the strategies before the match search on a group of the board, as
// they run with the change flag raised, counting into the scratch statistics
// and leaving the board and the solver's flags as they were.
void VXSolver::computeRaised(
    VXSweepState& state, const int key[], VXOutcomeTable::StateOutcomes& outcomes)
{
    VXGroup group = keyGroup(key);
    const FlagsAside aside(changed, deadEnd, state.scratch);
    runSteps(group, &state.scratch, GroupSteps::BeforeMatch);
    outcomes.stepsChanged = changed;
    outcomes.loweredKnown = false;
    outcomes.raised.raisedChanged = false;
    keepOutcome(group, aside.raisedDeadEnd(), state.scratch, outcomes.raised);
}

// The outcome with the flag down: the match search goes on from the raised
// outcome unless the steps before it raised the change flag.
void VXSolver::computeLowered(
    VXSweepState& state, const int key[], VXOutcomeTable::StateOutcomes& outcomes)
{
    VXOutcomeTable::GroupOutcome& lowered = outcomes.lowered;
    lowered = outcomes.raised;
    lowered.raisedChanged = outcomes.stepsChanged;
    if (outcomes.stepsChanged)
        return;
    VXGroup group = keyGroup(key);
    for (int f = 0; f < group.length; ++f) {
        group.fields[f].digit = lowered.digits[f];
        group.fields[f].hints = lowered.hints[f];
    }
    const FlagsAside aside(changed, deadEnd, state.scratch);
    runSteps(group, &state.scratch, GroupSteps::MatchOnly);
    lowered.raisedChanged = changed;
    state.scratch.addStrategyCounts(lowered.counts, GroupCounters);
    keepOutcome(group, lowered.raisedDeadEnd || aside.raisedDeadEnd(), state.scratch, lowered);
}

void VXSolver::keepOutcome(const VXGroup& group, bool raisedDeadEnd, const VXStatistics& counts,
    VXOutcomeTable::GroupOutcome& outcome)
{
    outcome.raisedDeadEnd = raisedDeadEnd;
    std::memcpy(outcome.counts, counts.strategyCounts, sizeof outcome.counts);
    for (int f = 0; f < group.length; ++f) {
        outcome.digits[f] = group.fields[f].digit;
        outcome.hints[f] = group.fields[f].hints;
    }
}

// One sweep over the groups in order, ending early at a dead end; only the
// across groups are counted. The groups between two that must be visited
// would only add their remembered counts, so their sum is added at once.
// True when the board is solved afterwards.
bool VXSolver::sweep(VXSweepState& state, VXStatistics* statistics)
{
    const int groups = static_cast<int>(state.groups.size());
    for (int g = 0; g < groups && !deadEnd;) {
        const int flag = changed;
        const int next = state.toVisit[flag].next(g);
        if (statistics && next > g)
            state.remembered[flag].addStretch(g, next, *statistics);
        if (next == groups)
            break;
        computeInSweep(state, next, state.groups[next].step == 1 ? statistics : nullptr);
        g = next + 1;
    }
    return state.solved();
}

// The plain algorithm of the overview above, over the sweep state. The stack
// holds with each hint state the number of the candidate tried; between two
// asks of the stop callback lie one sweep and, when it leaves the board stuck,
// the retreats and the guess that follow.
int VXSolver::solve(bool (*stop)(), VXStatistics* statistics)
{
    assert(!solving && "a solve started from the stop callback of another");
    if (solving)
        return SolveError;
    changed = true;
    deadEnd = false;
    if (statistics)
        statistics->reset();
    while (!snapshots.empty())
        snapshots.pop();
    if (!kakuro)
        return SolveError;

    const SolveInProgress inProgress(solving, sweepState);
    sweepState.prepare(*kakuro);
    return sweepAndGuess(sweepState, stop, statistics);
}

int VXSolver::sweepAndGuess(VXSweepState& state, bool (*stop)(), VXStatistics* statistics)
{
    for (;;) {
        assert(!deadEnd && "the stop callback asked at a dead end");
        const bool stopped = stop && stop();
        // Strategy steps that the callback ran on groups of its own raised
        // the flags for those groups, not for this solve.
        deadEnd = false;
        if (stopped)
            return SolveTimeout;
        changed = false;
        if (sweep(state, statistics))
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
                    state.restoreGuess(snapshots.top());
                    candidate = snapshots.top().candidate + 1;
                    snapshots.pop();
                }
            }
            GuessChoice choice(candidate);
            for (int index : state.whites) {
                if (!choice.offer(
                        index % BoardSize, index / BoardSize, kakuro->fields[index].hints))
                    break;
            }
            const VXGuess guess = choice.result();
            if (statistics)
                statistics->addStrategyCount(StrategyBacktrack, true);
            if (guess.digit > 0) {
                snapshots.emplace();
                state.openGuess(snapshots.top());
                snapshots.top().candidate = candidate;
                state.storeField(
                    BoardSize * guess.row + guess.column, guess.digit, 1 << (guess.digit - 1));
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
    GuessChoice choice(skip);
    for (int row = 0; row < kakuro->height; ++row) {
        for (int column = 0; column < kakuro->width; ++column) {
            const VXField& field = kakuro->fieldAt(column, row);
            if (field.kind == WhiteField && !choice.offer(column, row, field.hints))
                return choice.result();
        }
    }
    return choice.result();
}

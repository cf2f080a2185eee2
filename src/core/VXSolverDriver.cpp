#include "VXSolver.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VXBits.h"
#include "VXKakuro.h"
#include "VXStatistics.h"

namespace {

const VXGuess NoGuess = { -1, -1, -1 };

// True when the digits are distinct, 1..9, and add up to the clue; a run
// without fields is never correct.
template <typename DigitAt> bool digitsFillClue(int length, int clue, DigitAt digitAt)
{
    int seen = 0;
    int sum = 0;
    for (int i = 0; i < length; ++i) {
        const int digit = digitAt(i);
        if (digit < 1 || digit > 9 || (seen & (1 << digit)))
            return false;
        seen |= 1 << digit;
        sum += digit;
    }
    return length > 0 && sum == clue;
}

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

bool runDigitsCorrect(const VXField* fields, int first, int step, int length, int clue)
{
    return digitsFillClue(length, clue, [&](int i) { return fields[first + i * step].digit; });
}

constexpr int GroupCounters = 2 * (StrategyMatch + 1);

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

// The digit a restore gives a field of the hints.
inline int restoredDigit(int hints)
{
    return isSingleBit(hints) ? bitToDigit(hints) : 0;
}

// Whether the digit is the one a restore gives a field of the hints: asked of
// every white field at every guess, so without a table look-up.
inline bool isRestoredDigit(int digit, int hints)
{
    if (digit >= 1 && digit <= 9)
        return hints == 1 << (digit - 1);
    return digit == 0 && (hints <= 0 || hints > 0x100 || (hints & (hints - 1)) != 0);
}

// The strategy counts of a stretch of groups.
struct Tally {
    int counts[GroupCounters];
};

// Per group a tally, with the sum over any stretch of groups in logarithmic
// time (a Fenwick tree), so that a sweep adds what a stretch of remembered
// groups counts in one step.
class TallyTree {
public:
    // Every tally zero, for groups 0 to size - 1; the memory is kept.
    void reset(int size) { nodes.assign(size + 1, Tally {}); }
    // Adds sign times the counts to the group's tally. The counts go through
    // a local copy, which the compiler may add to a node in a few vector
    // steps, the node never being the copy.
    void add(int group, const int counts[GroupCounters], int sign)
    {
        Tally delta;
        for (int i = 0; i < GroupCounters; ++i)
            delta.counts[i] = sign < 0 ? -counts[i] : counts[i];
        for (int at = group + 1; at < static_cast<int>(nodes.size()); at += at & -at)
            addTo(nodes[at], delta);
    }
    // The sum of the tallies of groups first to last - 1 into the statistics.
    void addStretch(int first, int last, VXStatistics& statistics) const
    {
        Tally sum = {};
        for (int at = last; at > 0; at -= at & -at)
            addTo(sum, nodes[at]);
        Tally before = {};
        for (int at = first; at > 0; at -= at & -at)
            addTo(before, nodes[at]);
        for (int i = 0; i < GroupCounters; ++i)
            sum.counts[i] -= before.counts[i];
        statistics.addStrategyCounts(sum.counts, GroupCounters);
    }

private:
    static void addTo(Tally& total, const Tally& part)
    {
        for (int i = 0; i < GroupCounters; ++i)
            total.counts[i] += part.counts[i];
    }
    std::vector<Tally> nodes;
};

// A set of groups as bits, which finds the next member from a group on.
class GroupSet {
public:
    // Every group 0 to size - 1 a member; the memory is kept.
    void reset(int groups)
    {
        size = groups;
        words.assign((groups + 63) / 64, ~std::uint64_t(0));
    }
    void insert(int group) { words[group >> 6] |= std::uint64_t(1) << (group & 63); }
    void erase(int group) { words[group >> 6] &= ~(std::uint64_t(1) << (group & 63)); }
    // The first member at or after `from`, or the size when there is none.
    int next(int from) const
    {
        int word = from >> 6;
        if (word >= static_cast<int>(words.size()))
            return size;
        std::uint64_t bits = words[word] & (~std::uint64_t(0) << (from & 63));
        while (bits == 0) {
            if (++word == static_cast<int>(words.size()))
                return size;
            bits = words[word];
        }
        const int group = 64 * word + lowestBit64(bits);
        return group < size ? group : size;
    }

private:
    static int lowestBit64(std::uint64_t bits)
    {
        int index = 0;
        for (std::uint32_t low = static_cast<std::uint32_t>(bits); low == 0;
             low = static_cast<std::uint32_t>(bits)) {
            bits >>= 32;
            index += 32;
        }
        const std::uint32_t low = static_cast<std::uint32_t>(bits);
        if ((low & 0xFFFFu) == 0)
            return index + 16 + lowestBitIndex(static_cast<int>(low >> 16));
        return index + lowestBitIndex(static_cast<int>(low & 0xFFFFu));
    }
    int size = 0;
    std::vector<std::uint64_t> words;
};

} // namespace

// What computing a group did: its fields afterwards, the flags it raised and
// the strategy counts it recorded.
struct VXSolver::GroupOutcome {
    bool raisedChanged;
    bool raisedDeadEnd;
    int counts[GroupCounters];
    int digits[MaxGroupLength];
    int hints[MaxGroupLength];
};

// What a group state gives under both values of the change flag. The match
// search runs only while the flag is down and is the last step, so the
// outcome with the flag down is the one with it raised, taken further by the
// match search when the steps before it changed nothing.
struct VXSolver::StateOutcomes {
    GroupOutcome raised; // entered with the flag raised
    bool stepsChanged; // the steps before the match search changed a field
    bool loweredKnown;
    GroupOutcome lowered; // entered with the flag down, once worked out
};

// The outcomes of the group computations of one solve, by the state they
// started from: the clue, the length and every field's digit and hints.
// Backtracking brings groups back to states met before, and copies
// of a group start out alike. The entries lie in order of storing; an
// open-addressed index of hash and position, doubled at half load, finds
// them. Once it holds MaxEntries it starts afresh.
class VXSolver::OutcomeTable {
public:
    static constexpr int KeyWords = 2 + 2 * MaxGroupLength;

    // The outcomes stored under the key; when there are none, room for them
    // under the key, for the caller to fill, and `added` set. Valid until the
    // next entry is added.
    StateOutcomes* findOrAdd(const int key[KeyWords], bool& added)
    {
        const std::uint32_t hash = hashOf(key);
        added = false;
        if (!slots.empty()) {
            for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
                const Slot slot = slots[at];
                if (slot.generation != generation)
                    break;
                Entry& entry = entries[slot.position - 1];
                if (slot.hash == hash && sameKey(entry.key, key))
                    return &entry.outcomes;
            }
        }
        added = true;
        if (entries.size() >= MaxEntries)
            forget();
        if (2 * (entries.size() + 1) > slots.size())
            grow();
        entries.emplace_back();
        std::memcpy(entries.back().key, key, sizeof entries.back().key);
        place(hash, static_cast<std::uint32_t>(entries.size()));
        return &entries.back().outcomes;
    }

    // Forgets every entry at the end of a solve, keeping the memory unless
    // it has grown large.
    void clear()
    {
        if (entries.capacity() > KeptEntries) {
            std::vector<Entry>().swap(entries);
            std::vector<Slot>().swap(slots);
        }
        forget();
    }

private:
    // Forgets every entry, keeping the memory: a full table within a solve
    // fills up again.
    void forget()
    {
        entries.clear();
        if (++generation == 0) {
            std::fill(slots.begin(), slots.end(), Slot {});
            generation = 1;
        }
    }

    static constexpr std::size_t MaxEntries = std::size_t(1) << 16;
    static constexpr std::size_t KeptEntries = std::size_t(1) << 12;
    struct Entry {
        Entry() { } // left unset: add() fills what is read
        int key[KeyWords];
        StateOutcomes outcomes;
    };
    struct Slot {
        std::uint32_t hash;
        std::uint32_t position; // 1 + index into entries
        std::uint32_t generation; // in use when it is the table's
    };

    std::size_t mask() const { return slots.size() - 1; }
    static int keyLength(const int key[KeyWords]) { return 2 + 2 * (key[0] & 0xF); }
    // Keys are short and zero past their length, so every word is compared
    // without a library call.
    static bool sameKey(const int a[KeyWords], const int b[KeyWords])
    {
        int differ = 0;
        for (int i = 0; i < KeyWords; ++i)
            differ |= a[i] ^ b[i];
        return differ == 0;
    }
    static std::uint32_t hashOf(const int key[KeyWords])
    {
        // A weighted sum of the words two at a time, whose products do not
        // wait for one another, then mixed.
        std::uint64_t hash = 0;
        std::uint64_t weight = 0x9E3779B97F4A7C15ull;
        const int length = keyLength(key);
        for (int i = 0; i < length; i += 2, weight += 0x6A09E667F3BCC909ull * 2) {
            const std::uint64_t pair = static_cast<std::uint32_t>(key[i])
                | static_cast<std::uint64_t>(static_cast<std::uint32_t>(key[i + 1])) << 32;
            hash += (pair ^ (pair >> 29)) * weight;
        }
        hash ^= hash >> 31;
        hash *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::uint32_t>(hash ^ (hash >> 29));
    }
    void place(std::uint32_t hash, std::uint32_t position)
    {
        std::size_t at = hash & mask();
        while (slots[at].generation == generation)
            at = (at + 1) & mask();
        slots[at] = { hash, position, generation };
    }
    void grow()
    {
        std::vector<Slot> old(slots.empty() ? 64 : 2 * slots.size());
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.generation == generation)
                place(slot.hash, slot.position);
        }
    }

    std::vector<Entry> entries;
    std::vector<Slot> slots;
    std::uint32_t generation = 1;
};

// A group's computation depends on nothing but the digits and hints of its
// fields and the change flag on entry (the table and the switches stay put
// during a solve). So each group keeps, per value of the flag, what it did
// the last time its fields came out of it as they went in, until one of its
// fields is written: a group met again in that state takes the remembered
// flags and counts without being computed.
struct VXSolver::SweepState {
    struct Run {
        int first; // board index of the first field
        int step; // 1 across, BoardSize down
        int length;
        int sum;
    };
    struct Memo {
        bool known;
        bool raisedChanged;
        bool raisedDeadEnd;
        int counts[GroupCounters];
    };
    std::vector<Run> groups; // the groups a sweep computes, in its order
    std::vector<Memo> memos; // two per group, by the change flag on entry
    // Per value of the flag: the groups a sweep must visit, those without a
    // memo or whose memo raises a flag, and the counts of the others.
    GroupSet toVisit[2];
    TallyTree remembered[2];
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
    struct Level {
        std::size_t writtenStart;
        std::size_t straysStart;
    };
    std::vector<Level> levels; // one per snapshot on the solver's stack
    std::vector<int> written; // while a guess is open, in order of writing
    std::vector<int> strays;
    OutcomeTable& outcomes;
    VXStatistics scratch;

    explicit SweepState(OutcomeTable& outcomes)
        : outcomes(outcomes)
    {
    }
    // Takes the groups and runs of the board, every group to be visited and
    // every run to be checked; the memory of the solve before is kept.
    void prepare(const VXKakuro& board);
    SweepState(const SweepState&) = delete;
    SweepState& operator=(const SweepState&) = delete;
    void queueRun(int run)
    {
        if (run >= 0 && !runQueued[run]) {
            runQueued[run] = 1;
            runQueue.push_back(run);
        }
    }
    // Checks the queued runs again; true when every clued run is correct.
    bool solved(const VXField* fields);
    // Keeps what a group did under a value of the flag, its fields unchanged.
    void remember(int group, int flag, const GroupOutcome& outcome);
    // Drops both memos of a group whose field was written.
    void forget(int group);
    void addRun(const VXKakuro& board, int head, int step, int room, int sum);

private:
    // A memo that only counts: a sweep may pass over its group.
    static bool onlyCounts(const Memo& memo) { return !memo.raisedChanged && !memo.raisedDeadEnd; }
    // Only across groups are counted.
    bool counted(int group) const { return groups[group].step == 1; }
};

// The memory one solve leaves to the next: the outcome table and the sweep
// state over it.
struct VXSolver::SolveRoom {
    OutcomeTable table;
    SweepState state { table };
};

void VXSolver::SweepState::prepare(const VXKakuro& board)
{
    outcomes.clear();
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
                    addRun(board, BoardSize * row + column, 1, board.width - column - 1,
                        head.acrossSum);
                if (head.downSum > 0)
                    addRun(board, BoardSize * row + column, BoardSize, board.height - row - 1,
                        head.downSum);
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

// The run after the square at `head`, stepping by `step` over at most `room`
// squares of the board in use, and its group when it has one.
void VXSolver::SweepState::addRun(const VXKakuro& board, int head, int step, int room, int sum)
{
    const int first = head + step;
    int length = 0;
    while (length < room && board.fields[first + length * step].kind == WhiteField)
        ++length;
    const int side = step == 1 ? 0 : 1;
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

bool VXSolver::SweepState::solved(const VXField* fields)
{
    for (int run : runQueue) {
        const Run& r = runs[run];
        const char correct = runDigitsCorrect(fields, r.first, r.step, r.length, r.sum);
        incorrectRuns += runCorrect[run] - correct;
        runCorrect[run] = correct;
        runQueued[run] = 0;
    }
    runQueue.clear();
    return incorrectRuns == 0;
}

void VXSolver::SweepState::remember(int group, int flag, const GroupOutcome& outcome)
{
    Memo& memo = memos[2 * group + flag];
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

void VXSolver::SweepState::forget(int group)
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

void VXSolver::storeField(SweepState& state, int index, int digit, int hints)
{
    VXField& field = kakuro->fields[index];
    if (field.hints == hints && field.digit == digit)
        return;
    if (field.digit != digit) {
        state.queueRun(state.runOf[2 * index]);
        state.queueRun(state.runOf[2 * index + 1]);
    }
    field.digit = digit;
    field.hints = hints;
    if (!state.levels.empty())
        state.written.push_back(index);
    for (int side = 0; side < 2; ++side) {
        const int group = state.groupOf[2 * index + side];
        if (group >= 0)
            state.forget(group);
    }
}

void VXSolver::computeInSweep(SweepState& state, int index, VXStatistics* statistics)
{
    const SweepState::Run& run = state.groups[index];
    const int flag = changed;
    const SweepState::Memo& memo = state.memos[2 * index + flag];
    if (memo.known) {
        changed = changed || memo.raisedChanged;
        deadEnd = deadEnd || memo.raisedDeadEnd;
        if (statistics)
            statistics->addStrategyCounts(memo.counts, GroupCounters);
        return;
    }

    int key[OutcomeTable::KeyWords] = {};
    key[0] = run.length;
    key[1] = run.sum;
    for (int f = 0; f < run.length; ++f) {
        const VXField& field = kakuro->fields[run.first + f * run.step];
        key[2 + 2 * f] = field.digit;
        key[3 + 2 * f] = field.hints;
    }
    bool added;
    StateOutcomes* known = state.outcomes.findOrAdd(key, added);
    if (added)
        computeRaised(state, key, *known);
    if (!flag && !known->loweredKnown) {
        computeLowered(state, key, *known);
        known->loweredKnown = true;
    }
    // The table is not written again before this returns.
    const GroupOutcome& outcome = flag ? known->raised : known->lowered;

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
        storeField(state, at, outcome.digits[f], outcome.hints[f]);
    }
    if (unchanged)
        state.remember(index, flag, outcome);
}

// The group a state key stands for, as a sweep hands it to the strategies.
VXGroup VXSolver::keyGroup(const int key[])
{
    // Only the group's own fields are read, so only they are set.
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
void VXSolver::computeRaised(SweepState& state, const int key[], StateOutcomes& outcomes)
{
    VXGroup group = keyGroup(key);
    const FlagsAside aside(changed, deadEnd, state.scratch);
    runGetStep(group, &state.scratch);
    runCliqueSearch(group, &state.scratch);
    runCoverSearch(group, &state.scratch);
    settleDigits(group);
    outcomes.stepsChanged = changed;
    outcomes.loweredKnown = false;
    outcomes.raised.raisedChanged = false;
    keepOutcome(group, aside.raisedDeadEnd(), state.scratch, outcomes.raised);
}

// The outcome with the flag down: the match search goes on from the raised
// outcome unless the steps before it changed a field.
void VXSolver::computeLowered(SweepState& state, const int key[], StateOutcomes& outcomes)
{
    GroupOutcome& lowered = outcomes.lowered;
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
    runMatchSearch(group, &state.scratch);
    settleDigits(group);
    lowered.raisedChanged = changed;
    state.scratch.addStrategyCounts(lowered.counts, GroupCounters);
    keepOutcome(group, lowered.raisedDeadEnd || aside.raisedDeadEnd(), state.scratch, lowered);
}

void VXSolver::keepOutcome(
    const VXGroup& group, bool raisedDeadEnd, const VXStatistics& counts, GroupOutcome& outcome)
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
bool VXSolver::sweep(SweepState& state, VXStatistics* statistics)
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
    return state.solved(kakuro->fields);
}

void VXSolver::pushSnapshot(SweepState& state, int candidate)
{
    snapshots.emplace();
    VXSnapshot& snapshot = snapshots.top();
    state.levels.push_back({ state.written.size(), state.strays.size() });
    for (int index : state.whites) {
        const VXField& field = kakuro->fields[index];
        const int16_t hints = static_cast<int16_t>(field.hints);
        snapshot.hints[index] = hints;
        if (hints != field.hints || !isRestoredDigit(field.digit, hints))
            state.strays.push_back(index);
    }
    snapshot.candidate = candidate;
}

// Restores the hints and derives every digit from them, as the board's own
// restore does. A field neither written since the snapshot nor a stray
// already holds what the restore would write, so only those are visited.
void VXSolver::restoreSnapshot(SweepState& state)
{
    const VXSnapshot& snapshot = snapshots.top();
    const SweepState::Level level = state.levels.back();
    state.levels.pop_back();
    const auto restore = [&](int index) {
        const int hints = snapshot.hints[index];
        storeField(state, index, restoredDigit(hints), hints);
    };
    // The restore's own writes go past the end and are dropped with the rest.
    const std::size_t writtenEnd = state.written.size();
    for (std::size_t i = level.writtenStart; i < writtenEnd; ++i)
        restore(state.written[i]);
    for (std::size_t i = level.straysStart; i < state.strays.size(); ++i)
        restore(state.strays[i]);
    state.written.resize(level.writtenStart);
    state.strays.resize(level.straysStart);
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

    if (!room)
        room.reset(new SolveRoom);
    room->state.prepare(*kakuro);
    const int result = sweepAndGuess(room->state, stop, statistics);
    room->table.clear();
    return result;
}

int VXSolver::sweepAndGuess(SweepState& state, bool (*stop)(), VXStatistics* statistics)
{
    for (;;) {
        if (stop && stop())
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
                    restoreSnapshot(state);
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
                pushSnapshot(state, candidate);
                storeField(state, BoardSize * guess.row + guess.column, guess.digit,
                    1 << (guess.digit - 1));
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

void VXSolver::SolveRoomDeleter::operator()(SolveRoom* room) const
{
    delete room;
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

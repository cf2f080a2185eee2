#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VXBits.h"
#include "VXField.h"
#include "VXGroup.h"
#include "VXSnapshot.h"
#include "VXStatistics.h"

class VXKakuro;

// What the solver keeps about the board during one solve, so that a sweep
// computes a group only when it meets the group in a state it has not seen:
// the board's groups and runs as flat index ranges, the outcome table, the
// per-group memos with the set of groups to visit and the remembered tallies,
// the runs queued for the solved check, and what a restore must write back.
// The overview at the top of VXSolverDriver.cpp says how the solver uses them.
//
// The contract everything here rests on, for the length of a solve:
// - every write to a white field goes through storeField, which forgets the
//   memos of the field's groups, queues its runs for the solved check and
//   notes the field for the restore of an open guess;
// - the strategy switches, the group-hint table and the board's layout (its
//   size, the kinds of its squares and its clues) stay as they are, since an
//   outcome or a memo stands for what the strategies did under them.
// The solver checks the second in debug builds: its setters and a nested
// solve assert that no solve is running.
class VXSweepState {
public:
    // A group's strategy counters, flag true and false for each strategy up
    // to the match search.
    static constexpr int GroupCounters = 2 * (StrategyMatch + 1);
    static constexpr int KeyWords = 2 + 2 * MaxGroupLength;

    // What computing a group did: its fields afterwards, the flags it raised
    // and the strategy counts it recorded.
    struct GroupOutcome {
        bool raisedChanged;
        bool raisedDeadEnd;
        int counts[GroupCounters];
        int digits[MaxGroupLength];
        int hints[MaxGroupLength];
    };

    // What a group state gives under both values of the change flag. The
    // match search runs only while the flag is down and is the last step, so
    // the outcome with the flag down is the one with it raised, taken further
    // by the match search when the steps before it changed nothing.
    struct StateOutcomes {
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
    class OutcomeTable {
    public:
        // The outcomes stored under the key; when there are none, room for
        // them under the key, for the caller to fill, and `added` set. Valid
        // until the next entry is added.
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

        // Forgets every entry at the end of a solve, keeping the memory
        // unless it has grown large.
        void clear()
        {
            if (entries.capacity() > KeptEntries) {
                std::vector<Entry>().swap(entries);
                std::vector<Slot>().swap(slots);
            }
            forget();
        }

    private:
        // Forgets every entry, keeping the memory: a full table within a
        // solve fills up again.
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
        static bool sameKey(const int a[KeyWords], const int b[KeyWords])
        {
            return std::memcmp(a, b, sizeof(int) * KeyWords) == 0;
        }
        static std::uint32_t hashOf(const int key[KeyWords])
        {
            // A weighted sum of the words two at a time, whose products do not
            // wait for one another, then mixed: 2-3% faster solves on the
            // Tiled set, 2-7% on Random, than one word at a time.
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

    // Per group a tally, with the sum over any stretch of groups in
    // logarithmic time (a Fenwick tree), so that a sweep adds what a stretch
    // of remembered groups counts in one step.
    class TallyTree {
    public:
        // Every tally zero, for groups 0 to size - 1; the memory is kept.
        void reset(int size) { nodes.assign(size + 1, Tally {}); }
        // Adds sign times the counts to the group's tally. The counts go through
        // a local copy, which the compiler may add to a node in a few vector
        // steps, the node never being the copy: 5-7% faster solves on the
        // Tiled set than adding sign * counts into each node.
        void add(int group, const int counts[GroupCounters], int sign)
        {
            Tally delta;
            for (int i = 0; i < GroupCounters; ++i)
                delta.counts[i] = sign < 0 ? -counts[i] : counts[i];
            for (int at = group + 1; at < static_cast<int>(nodes.size()); at += at & -at)
                addTo(nodes[at], delta);
        }
        // The sum of the tallies of groups first to last - 1 into the
        // statistics.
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
        // The strategy counts of a stretch of groups.
        struct Tally {
            int counts[GroupCounters];
        };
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
            const int group = 64 * word + firstSetBit64(bits);
            return group < size ? group : size;
        }

    private:
        int size = 0;
        std::vector<std::uint64_t> words;
    };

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
    std::vector<Level> levels; // one per open guess
    std::vector<int> written; // while a guess is open, in order of writing
    std::vector<int> strays;
    OutcomeTable outcomes;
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
    // when they differ, forgets what its groups did, marks its runs for the
    // solved check and notes it for the restore of an open guess.
    void storeField(int index, int digit, int hints)
    {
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
    void remember(int group, int flag, const GroupOutcome& outcome)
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

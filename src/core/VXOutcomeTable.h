#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VXGroup.h"
#include "VXStatistics.h"

// The outcomes of the group computations of one solve, by the state they
// started from. Backtracking brings groups back to states met before, and
// copies of a group start out alike. The entries lie in order of storing; an
// open-addressed index of hash and position, doubled at half load, finds
// them. Once it holds MaxEntries it starts afresh.
class VXOutcomeTable {
public:
    // A group state as a key: its length, its clue, then every field's digit
    // and hints; the words past the length's fields are 0.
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
    // match search runs only while the flag is down and is the last search,
    // so the outcome with the flag down is the one with it raised, taken
    // further by the match search when the steps before it left the flag down.
    struct StateOutcomes {
        GroupOutcome raised; // entered with the flag raised
        bool stepsChanged; // the steps before the match search raised the change flag
        bool loweredKnown;
        GroupOutcome lowered; // entered with the flag down, once worked out
    };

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

    // Forgets every entry at the end of a solve, keeping the memory unless it
    // has grown large.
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
        Entry() { } // left unset: findOrAdd fills the key, its caller the outcomes
        int key[KeyWords];
        StateOutcomes outcomes;
    };
    struct Slot {
        std::uint32_t hash;
        std::uint32_t position; // 1 + index into entries
        std::uint32_t generation; // in use when it is the table's
    };

    std::size_t mask() const { return slots.size() - 1; }
    // The words of a key that can differ from 0; the hash reads these alone,
    // and never past the key, whatever its length word holds.
    static int keyLength(const int key[KeyWords])
    {
        assert(key[0] >= 0 && key[0] <= MaxGroupLength && "a state key longer than a group");
        // As unsigned, a negative length is large too, so one bound takes both.
        const unsigned length = std::min(static_cast<unsigned>(key[0]), unsigned(MaxGroupLength));
        return 2 + 2 * static_cast<int>(length);
    }
    static bool sameKey(const int a[KeyWords], const int b[KeyWords])
    {
        return std::memcmp(a, b, sizeof(int) * KeyWords) == 0;
    }
    static std::uint32_t hashOf(const int key[KeyWords])
    {
        // A weighted sum of the words two at a time, whose products do not
        // wait for one another, then mixed: 2-3% faster solves on the Tiled
        // set, 2-7% on Random, than one word at a time.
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

#pragma once

#include <cassert>
#include <climits>

class VXKakuro;

constexpr int StrategyCounters = 20;
constexpr int DifficultyEntries = 500;

// Strategy numbers that the solver records.
constexpr int StrategyGet = 0;
constexpr int StrategyClique = 1;
constexpr int StrategyCover = 2;
constexpr int StrategyMatch = 3;
constexpr int StrategyBacktrack = 4;
// The counters a group's steps record, flag true and false for each strategy
// up to the match search: what a sweep keeps per group and per group state.
constexpr int GroupCounters = 2 * (StrategyMatch + 1);

// The solver's tally of strategy applications, the board's field counter and
// the difficulty table (puzzle number to level).
class VXStatistics {
public:
    int totalCount;
    int strategyCounts[StrategyCounters]; // index 2s for flag true, 2s+1 for false
    int difficultyTable[DifficultyEntries];
    VXKakuro* kakuro;

    VXStatistics();

    void reset();
    void setKakuro(VXKakuro* kakuro);
    int getTotalCount();

    int countTotalFields();
    int countFreeFields();
    int countSolvedFields();
    int countGroups();

    int getStrategyCount(int strategy, bool flag);
    // Every count goes through these. A counter, and the total, that would
    // pass the largest int stays there: a long solve counts billions of
    // applications, and a wrapped count would show as a negative ratio.
    // Counts added are never below 0.
    void addStrategyCount(int strategy, bool flag)
    {
        addStrategyTally(strategy, flag ? 1 : 0, flag ? 0 : 1);
    }
    // Many applications of one strategy at once, as that many single ones:
    // `changed` with the flag true, `unchanged` with it false.
    void addStrategyTally(int strategy, int changed, int unchanged)
    {
        if (strategy < StrategyGet || strategy > StrategyBacktrack)
            return;
        assert(changed >= 0 && unchanged >= 0);
        int* counters = strategyCounts + 2 * strategy;
        counters[0] = saturatedSum(counters[0], changed);
        counters[1] = saturatedSum(counters[1], unchanged);
        addToTotal(static_cast<long long>(changed) + unchanged);
    }
    // Adds a tally taken earlier: counts[i] to counter i for the first
    // `number` counters. A solve adds one for nearly every group it visits,
    // so it is inline and goes through a local copy that cannot be one of
    // the counters: the compiler then adds it in a few vector steps (3.5%
    // fewer instructions in a solve of a tiled board than counter by counter).
    void addStrategyCounts(const int* counts, int number)
    {
        int tally[StrategyCounters];
        long long sum = 0;
        for (int i = 0; i < number && i < StrategyCounters; ++i) {
            assert(counts[i] >= 0);
            tally[i] = counts[i];
            sum += counts[i];
        }
        for (int i = 0; i < number && i < StrategyCounters; ++i)
            strategyCounts[i] = saturatedSum(strategyCounts[i], tally[i]);
        addToTotal(sum);
    }

    void loadDifficultyTable();
    int getDifficulty(int puzzleNumber);

private:
    void addToTotal(long long times)
    {
        totalCount = times < INT_MAX ? saturatedSum(totalCount, static_cast<int>(times)) : INT_MAX;
    }
    // Both at most INT_MAX, so the unsigned sum never wraps, and it is past
    // INT_MAX exactly when its top bit is set. Branch-free, so that a tally
    // can be added in vector steps.
    static int saturatedSum(int count, int times)
    {
        const unsigned int sum
            = static_cast<unsigned int>(count) + static_cast<unsigned int>(times);
        return static_cast<int>((sum | (0u - (sum >> 31))) & INT_MAX);
    }
};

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
    void addStrategyCount(int strategy, bool flag) { addStrategyCount(strategy, flag, 1); }
    // `times` applications at once (none below 0), as that many single ones.
    void addStrategyCount(int strategy, bool flag, int times)
    {
        if (strategy >= StrategyGet && strategy <= StrategyBacktrack)
            addToCounter(2 * strategy + (flag ? 0 : 1), times);
    }
    // Adds a tally taken earlier: counts[i] to counter i for the first
    // `number` counters. Inline: a solve adds one for nearly every group it
    // visits.
    void addStrategyCounts(const int* counts, int number)
    {
        for (int i = 0; i < number && i < StrategyCounters; ++i)
            addToCounter(i, counts[i]);
    }

    void loadDifficultyTable();
    int getDifficulty(int puzzleNumber);

private:
    void addToCounter(int index, int times)
    {
        assert(times >= 0);
        strategyCounts[index] = saturatedSum(strategyCounts[index], times);
        totalCount = saturatedSum(totalCount, times);
    }
    static int saturatedSum(int count, int times)
    {
        const long long sum = static_cast<long long>(count) + times;
        return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    }
};

#pragma once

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
    void addStrategyCount(int strategy, bool flag);
    // Adds a tally taken earlier: counts[i] to counter i for the first
    // `number` counters, and all of them to the total. Inline: a solve adds
    // one for nearly every group it visits.
    void addStrategyCounts(const int* counts, int number)
    {
        for (int i = 0; i < number && i < StrategyCounters; ++i) {
            strategyCounts[i] += counts[i];
            totalCount += counts[i];
        }
    }

    void loadDifficultyTable();
    int getDifficulty(int puzzleNumber);
};

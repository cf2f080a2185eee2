/*
 * Checks VXStatistics in three parts. Its counters take single counts, tallies of one strategy or
 * whole arrays, and every counter and the total stop at the largest int. Its field and group
 * counts cover only the used part of the bound board. Its difficulty table is read from
 * Resource/difficulty.txt in the working directory, and a puzzle's level there is the zero-based
 * line it last appears on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "VXKakuro.h"
#include "VXStatistics.h"

namespace {

TEST(Statistics, CountersByStrategyAndFlag)
{
    VXStatistics statistics;
    statistics.addStrategyCount(4, false);
    // Counters lie in pairs per strategy, flag true first: strategy 4 with false is index 2 * 4 +
    // 1 = 9.
    EXPECT_EQ(statistics.strategyCounts[9], 1);
    EXPECT_EQ(statistics.getTotalCount(), 1);
    statistics.addStrategyCount(0, true);
    EXPECT_EQ(statistics.getStrategyCount(0, true), 1);
    EXPECT_EQ(statistics.getStrategyCount(0, false), 0);

    // Single counts are kept for strategies 0 to 4 only; 5 and -1 change neither a counter nor the
    // total, yet reading strategy 5 gives 0, not the -1 of an unknown strategy.
    statistics.addStrategyCount(5, true); // recorded nowhere
    statistics.addStrategyCount(-1, true);
    EXPECT_EQ(statistics.getTotalCount(), 2);
    EXPECT_EQ(statistics.getStrategyCount(5, true), 0);

    statistics.reset();
    EXPECT_EQ(statistics.getTotalCount(), 0);
    EXPECT_EQ(statistics.getStrategyCount(4, false), 0);
    // Reading accepts strategies 0 to 9, the ten pairs of counters; 10 and -1 give -1.
    EXPECT_EQ(statistics.getStrategyCount(9, false), 0);
    EXPECT_EQ(statistics.getStrategyCount(10, true), -1);
    EXPECT_EQ(statistics.getStrategyCount(-1, true), -1);
}

TEST(Statistics, AddsATallyCounterByCounter)
{
    VXStatistics statistics;
    statistics.addStrategyCount(1, true);
    const int tally[] = { 2, 0, 5, 1 };
    // The tally uses the counters' own layout, true then false per strategy: 2 goes to strategy 0,
    // 5 to strategy 1 true (1 + 5 = 6), 1 to strategy 1 false, and the total grows by 8 to 9.
    statistics.addStrategyCounts(tally, 4);
    EXPECT_EQ(statistics.getStrategyCount(0, true), 2);
    EXPECT_EQ(statistics.getStrategyCount(1, true), 6);
    EXPECT_EQ(statistics.getStrategyCount(1, false), 1);
    EXPECT_EQ(statistics.getTotalCount(), 9);
    // Only the first StrategyCounters entries are added, so the 7 at the end leaves the total at
    // 9.
    const int beyond[StrategyCounters + 1]
        = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7 };
    statistics.addStrategyCounts(beyond, StrategyCounters + 1); // the last one has no counter
    EXPECT_EQ(statistics.getTotalCount(), 9);
}

// A long solve adds billions of applications; the counters used to wrap to
// negative values past the largest int.
TEST(Statistics, CountersAndTotalStopAtTheLargestInt)
{
    constexpr int Max = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        int counterBefore, totalBefore;
        int times; // added to Get with the flag true; 0 stands for a single count
        bool asTally; // through addStrategyCounts
        int counterAfter, totalAfter;
    } cases[] = {
        { "single count one below", Max - 1, Max - 1, 0, false, Max, Max },
        { "single count at the limit", Max, Max, 0, false, Max, Max },
        { "many counts reaching the limit", Max - 10, Max - 10, 10, false, Max, Max },
        { "many counts far past", Max - 5, Max - 5, Max, false, Max, Max },
        { "tally one below", Max - 1, Max - 1, 1, true, Max, Max },
        { "tally at the limit", Max, Max, 1, true, Max, Max },
        { "tally far past", Max - 5, Max - 5, Max, true, Max, Max },
        { "total alone at the limit", 7, Max - 2, 5, false, 12, Max },
        { "total alone by tally", 7, Max - 2, 5, true, 12, Max },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VXStatistics statistics;
        // Set directly so each case starts next to the limit; strategyCounts[0] is the true
        // counter of StrategyGet.
        statistics.strategyCounts[0] = c.counterBefore;
        statistics.totalCount = c.totalBefore;
        const int tally[2] = { c.times, 0 };
        if (c.asTally)
            statistics.addStrategyCounts(tally, 2);
        else if (c.times == 0)
            statistics.addStrategyCount(StrategyGet, true);
        else
            statistics.addStrategyTally(StrategyGet, c.times, 0);
        EXPECT_EQ(statistics.getStrategyCount(StrategyGet, true), c.counterAfter);
        EXPECT_EQ(statistics.getTotalCount(), c.totalAfter);
        // The false counter must still be 0, so nothing of a capped addition reaches the next
        // counter.
        EXPECT_EQ(statistics.getStrategyCount(StrategyGet, false), 0);
    }
}

// Many counts at once count as that many single ones, for the strategies
// that are recorded only.
TEST(Statistics, ATallyOfOneStrategyIsSingleCountsAddedUp)
{
    VXStatistics statistics;
    // Cover adds 2 true and 4 false, 6 in all; the zero tally and the unrecorded strategies 5 and
    // -1 add nothing.
    statistics.addStrategyTally(StrategyCover, 2, 4);
    statistics.addStrategyTally(StrategyMatch, 0, 0);
    statistics.addStrategyTally(5, 3, 3);
    statistics.addStrategyTally(-1, 3, 3);
    EXPECT_EQ(statistics.getStrategyCount(StrategyCover, true), 2);
    EXPECT_EQ(statistics.getStrategyCount(StrategyCover, false), 4);
    EXPECT_EQ(statistics.getStrategyCount(StrategyMatch, true), 0);
    EXPECT_EQ(statistics.getStrategyCount(5, true), 0);
    EXPECT_EQ(statistics.getTotalCount(), 6);

    // Each side alone fits, both together pass the largest int.
    constexpr int Max = std::numeric_limits<int>::max();
    // Each counter takes Max - 7 exactly, but the total of 6 + 2 * (Max - 7) stops at Max.
    statistics.addStrategyTally(StrategyGet, Max - 7, Max - 7);
    EXPECT_EQ(statistics.getStrategyCount(StrategyGet, true), Max - 7);
    EXPECT_EQ(statistics.getStrategyCount(StrategyGet, false), Max - 7);
    EXPECT_EQ(statistics.getTotalCount(), Max);
}

TEST(Statistics, CountsTheUsedPartOnly)
{
    auto board = std::make_unique<VXKakuro>();
    VXStatistics statistics;
    statistics.setKakuro(board.get());
    statistics.setKakuro(nullptr); // keeps the binding
    EXPECT_EQ(statistics.kakuro, board.get());
    EXPECT_EQ(statistics.countTotalFields() + statistics.countGroups(), 0); // 0 x 0 board

    board->init(4, 3);
    // Row 0: blocked, split across 12 only, split with both clues, blocked.
    board->fieldAt(1, 0) = { SplitField, 0, 0, 12, 0, 0 };
    board->fieldAt(2, 0) = { SplitField, 0, 0, 3, 4, 0 };
    board->fieldAt(1, 1).digit = 5;
    board->fieldAt(2, 1).digit = 12; // outside 0..9: neither free nor solved
    board->fieldAt(3, 2).digit = 9;
    board->fieldAt(5, 5).digit = 0; // outside the used part
    // Of the six fields in the 4 by 3 used part, 5 and 9 are solved and 12 is neither, which
    // leaves three free; the groups are the across clues 12 and 3 and the down clue 4.
    EXPECT_EQ(statistics.countTotalFields(), 6);
    EXPECT_EQ(statistics.countSolvedFields(), 2);
    EXPECT_EQ(statistics.countFreeFields(), 3);
    EXPECT_EQ(statistics.countGroups(), 3);
}

// Writes a difficulty file into its own temporary directory and loads it with that directory as
// the working directory.
class DifficultyTable : public ::testing::Test {
protected:
    // Writes the difficulty file and loads it from the test's directory.
    void load(const std::string& content)
    {
        std::filesystem::create_directory(dir.file("Resource"));
        writeFile(dir.file("Resource/difficulty.txt"), content);
        // The table file is found by a path relative to the working directory; the old directory
        // comes back when this object leaves scope.
        WorkingDirectory inside(dir.path());
        statistics.loadDifficultyTable();
    }
    int listed() const
    {
        int count = 0;
        for (int level : statistics.difficultyTable)
            count += level != -1;
        return count;
    }

    TempDir dir;
    VXStatistics statistics;
};

TEST_F(DifficultyTable, LevelIsTheLineNumber)
{
    load("12 34\n12\n");
    EXPECT_EQ(statistics.getDifficulty(12), 1);
    EXPECT_EQ(statistics.getDifficulty(34), 0);
    EXPECT_EQ(statistics.getDifficulty(0), -1);
    EXPECT_EQ(listed(), 2);
}

TEST_F(DifficultyTable, CrLfFileReadsLikeLfFile)
{
    load("12 34\r\n12\r\n");
    EXPECT_EQ(statistics.getDifficulty(12), 1);
    EXPECT_EQ(statistics.getDifficulty(0), -1);
    EXPECT_EQ(listed(), 2);
}

TEST_F(DifficultyTable, EmptyTokensCountAsPuzzleZero)
{
    load("\n");
    EXPECT_EQ(statistics.getDifficulty(0), 0);
    // On the third line the space ends an empty token before the 7, so puzzle 0 gets level 2 along
    // with 7.
    load("x\n\n 7\n");
    EXPECT_EQ(statistics.getDifficulty(0), 2);
    EXPECT_EQ(statistics.getDifficulty(7), 2);
    load("3, 4\n");
    EXPECT_EQ(statistics.getDifficulty(0), 0);
}

TEST_F(DifficultyTable, DropsOpenNumbersLongRunsAndLargeNumbers)
{
    // The 6 ends the file with no line break after it and stays unlisted.
    load("5\n6");
    EXPECT_EQ(statistics.getDifficulty(5), 0);
    EXPECT_EQ(statistics.getDifficulty(6), -1);

    load("0000000004\n042\n500 499\n99999999999999999999 1\n");
    EXPECT_EQ(statistics.getDifficulty(4), -1);
    EXPECT_EQ(statistics.getDifficulty(42), 1);
    EXPECT_EQ(statistics.getDifficulty(499), 2);
    EXPECT_EQ(statistics.getDifficulty(1), 3);
    EXPECT_EQ(statistics.getDifficulty(500), -1);
    EXPECT_EQ(statistics.getDifficulty(-1), -1);
    EXPECT_EQ(listed(), 3);
}

TEST_F(DifficultyTable, LongLinesCountOneLevelPerRead)
{
    // 499 characters fill the first read; the 7 after them is on the second read.
    load(std::string(498, ' ') + "3 7\n9\n");
    EXPECT_EQ(statistics.getDifficulty(3), -1); // open when the first read ended
    // The rest of the long line counts as a line of its own, so 7 gets level 1 and 9 moves down to
    // level 2.
    EXPECT_EQ(statistics.getDifficulty(7), 1);
    EXPECT_EQ(statistics.getDifficulty(9), 2);
}

TEST_F(DifficultyTable, LaterLinesWinAndAMissingFileListsNothing)
{
    load("8\n8\n8\n");
    EXPECT_EQ(statistics.getDifficulty(8), 2);
    std::filesystem::remove(dir.file("Resource/difficulty.txt"));
    WorkingDirectory inside(dir.path());
    // A reload with the file gone still empties the table, so the earlier level of 8 does not
    // survive.
    statistics.loadDifficultyTable();
    EXPECT_EQ(listed(), 0);
}

} // namespace

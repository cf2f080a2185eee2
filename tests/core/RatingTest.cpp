/*
 * Checks how the solver rates a puzzle. countPermutations totals, per group of fields, its digit
 * combinations in the orders the crossing runs leave open, and rateDifficulty turns that total
 * divided by the number of groups into a level, 0 when there is nothing to count. Every test loads
 * its rows through bind, which hands the fresh board to the fixture's solver before any question
 * is asked. Further tests pin groupLength, the length of the run a square lies in or heads, and
 * the cap on counts too large for an int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SolverSupport.h"
#include "TestSupport.h"
#include "VXSolver.h"

namespace {

// The example puzzle: down clues 3 and 4, across clues 4 and 3, runs of two.
const std::vector<std::string> ExampleRows = { "0:300:400", "4:-:-", "3:-:-" };

class Rating : public ::testing::Test {
protected:
    void bind(const std::vector<std::string>& rows)
    {
        board = std::make_unique<VXKakuro>();
        ASSERT_TRUE(loadRows(*board, rows));
        solver->setKakuro(board.get());
    }

    std::unique_ptr<VXSolver> solver = makeSolver();
    std::unique_ptr<VXKakuro> board;
};

TEST_F(Rating, ExampleHasOneFixedFieldPerRun)
{
    bind(ExampleRows);
    // Each of the four runs has one combination of two digits, and the crossing run fixes one of
    // its fields, leaving one order per run: 4 in all, well under the 100 that still rates level
    // 1.
    EXPECT_EQ(solver->countPermutations(), 4);
    EXPECT_EQ(solver->rateDifficulty(), 1);
}

// Blocked rows between the across runs: no field is fixed by a crossing run,
// so every group adds its combinations in every order.
struct LevelCase {
    const char* name;
    std::vector<std::string> rows;
    int permutations;
    int level;
};

// gtest prints a parameter through PrintTo, so a failure shows the case name rather than the
// struct's raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class RatingLevel : public Rating, public ::testing::WithParamInterface<LevelCase> { };

TEST_P(RatingLevel, RatioOfPermutationsToGroups)
{
    const LevelCase& c = GetParam();
    bind(c.rows);
    EXPECT_EQ(solver->countPermutations(), c.permutations);
    EXPECT_EQ(solver->rateDifficulty(), c.level);
}

// The cases sit on the level bounds. A ratio of exactly 100, 200, 400, 1000, 2000 or 10000 still
// rates the lower level, 1 to 6; 301 / 3 is just above 100 and rates 2. Clue 36 over eight fields
// has only 1 to 8 as its digits, so 8! = 40320 in one group rates 7. Nothing to count, as with 2
// over two fields or clues of 0, rates 0.
INSTANTIATE_TEST_SUITE_P(Levels, RatingLevel,
    ::testing::Values(
        // 4 combinations x 2!
        LevelCase { "SumTenOverTwoFields", { "0:0:0", "10:-:-", "0:0:0" }, 8, 1 },
        LevelCase { "NoCombinationAddsNothing", { "0:0:0", "2:-:-", "0:0:0" }, 0, 0 },
        // (8 + 192) / 2 groups
        LevelCase {
            "ExactlyOneHundred", { "0:0:0:0:0", "9:-:-:0:0", "0:0:0:0:0", "16:-:-:-:-" }, 200, 1 },
        // (1 + 12 + 288) / 3 groups
        LevelCase { "JustAboveOneHundred",
            { "0:0:0:0:0", "1:-:0:0:0", "0:0:0:0:0", "8:-:-:-:0", "0:0:0:0:0", "20:-:-:-:-" }, 301,
            2 },
        // (0 + 0 + 600) / 3 groups
        LevelCase { "ExactlyTwoHundred",
            { "0:0:0:0:0:0", "10:-:10:-:0:0", "0:0:0:0:0:0", "19:-:-:-:-:-" }, 600, 2 },
        // (0 + 120 + 1080) / 3 groups
        LevelCase { "ExactlyFourHundred",
            { "0:0:0:0:0:0:0", "10:-:14:-:-:-:-", "0:0:0:0:0:0:0", "22:-:-:-:-:-:0" }, 1200, 3 },
        // (0 + 120 + 2880) / 3 groups
        LevelCase { "ExactlyOneThousand",
            { "0:0:0:0:0:0:0", "10:-:14:-:-:-:-", "0:0:0:0:0:0:0", "25:-:-:-:-:-:-" }, 3000, 4 },
        // (0 + 240 + 5760) / 3 groups
        LevelCase { "ExactlyTwoThousand",
            { "0:0:0:0:0:0:0:0", "10:-:17:-:-:-:-:-", "0:0:0:0:0:0:0:0", "29:-:-:-:-:-:-:0" }, 6000,
            5 },
        // (960 + 0 + 0 + 3600 + 15120 + 40320) / 6 groups
        LevelCase { "ExactlyTenThousand",
            { "0:0:0:0:0:0:0:0:0:0", "21:-:-:-:-:-:10:-:10:-", "0:0:0:0:0:0:0:0:0:0",
                "26:-:-:-:-:-:-:0:0:0", "0:0:0:0:0:0:0:0:0:0", "32:-:-:-:-:-:-:-:0:0",
                "0:0:0:0:0:0:0:0:0:0", "36:-:-:-:-:-:-:-:-:0" },
            60000, 6 },
        LevelCase { "AboveTenThousand",
            { "0:0:0:0:0:0:0:0:0", "36:-:-:-:-:-:-:-:-", "0:0:0:0:0:0:0:0:0" }, 40320, 7 },
        LevelCase { "NoClues", { "0:0:0", "0:-:-", "0:-:-" }, 0, 0 }),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST_F(Rating, EmptyBoardAndNoBoardRateZero)
{
    // Asked before any bind, the solver has no board, and every count and length is 0.
    EXPECT_EQ(solver->countPermutations(), 0);
    EXPECT_EQ(solver->rateDifficulty(), 0);
    EXPECT_EQ(solver->groupLength(1, 1, true), 0);
    board = std::make_unique<VXKakuro>();
    solver->setKakuro(board.get());
    EXPECT_EQ(solver->countPermutations(), 0);
    EXPECT_EQ(solver->rateDifficulty(), 0);
}

std::string repeat(const std::string& token, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += token;
    return text;
}

// A run of 38 fields of which one is fixed adds 37!, far beyond 32 bits; two
// such runs add up to more again.
TEST_F(Rating, HugeCountsSaturateInsteadOfOverflowing)
{
    std::string longRun = "45" + repeat(":-", 38);
    // The down clues 5 in columns 1 and 2 each head a one-field run that fixes one field of a long
    // run, leaving 37! orders per run.
    bind({ "0:500" + repeat(":0", 37), longRun, "0:0:500" + repeat(":0", 36), longRun,
        "0" + repeat(":0", 38) });
    EXPECT_EQ(solver->groupLength(20, 1, true), 38);
    // The total stops at INT_MAX instead of wrapping, and the capped total rates 7.
    EXPECT_EQ(solver->countPermutations(), INT_MAX);
    EXPECT_EQ(solver->rateDifficulty(), 7);
}

struct LengthCase {
    const char* name;
    int column, row;
    bool across;
    int length;
};

void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class GroupLength : public Rating, public ::testing::WithParamInterface<LengthCase> { };

TEST_P(GroupLength, MeasuresTheRunOfASquare)
{
    // Row 0 gives column 1 a down clue 3 and leaves column 2 without one; row 1 holds across clue
    // 4 over two fields, a blocked square at column 3 and across clue 11 over the eleven fields up
    // to column 15, the last used column; row 3 has a lone white square in column 0.
    bind({ "0:300" + repeat(":0", 14), "4:-:-:0:11" + repeat(":-", 11), "3:-:-" + repeat(":0", 13),
        "-" + repeat(":0", 15) });
    const LengthCase& c = GetParam();
    EXPECT_EQ(solver->groupLength(c.column, c.row, c.across), c.length);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupLength,
    ::testing::Values(LengthCase { "WhiteFieldAcross", 2, 1, true, 2 },
        LengthCase { "WhiteFieldDown", 1, 2, false, 2 },
        LengthCase { "SplitSquareHeadsItsRun", 0, 2, true, 2 },
        LengthCase { "SplitSquareWithoutRun", 0, 1, false, 0 },
        LengthCase { "BlockedSquare", 3, 1, true, 0 },
        LengthCase { "HeadedByBlockedSquare", 2, 2, false, 0 },
        LengthCase { "LongerThanNineUpToTheEdge", 8, 1, true, 11 },
        LengthCase { "NoHeadInsideTheUsedPart", 0, 3, true, 0 },
        LengthCase { "OutsideTheUsedPart", 16, 1, true, 0 },
        LengthCase { "NegativeColumn", -1, 1, true, 0 }),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

} // namespace

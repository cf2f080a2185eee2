/*
 * Loads small boards from row lines and checks what VXValidator reports: whether all white fields
 * form one region, and whether every run of white fields is 2 to 9 long. The flood fill behind the
 * region check is tested through its reached marks. These show that it follows the board's current
 * width and height and leaves blocked squares and squares outside the used part at 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SolverSupport.h"
#include "VXValidator.h"

namespace {

struct ValidatorCase {
    const char* name;
    std::vector<std::string> rows;
    bool connected;
    bool validRuns;
};

void PrintTo(const ValidatorCase& c, std::ostream* os)
{
    *os << c.name;
}

class Validator : public ::testing::TestWithParam<ValidatorCase> { };

TEST_P(Validator, ChecksConnectionAndRunLengths)
{
    const ValidatorCase& c = GetParam();
    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(loadRows(*board, c.rows));
    auto validator = std::make_unique<VXValidator>();
    validator->setKakuro(board.get());
    EXPECT_EQ(validator->isConnected(), c.connected);
    EXPECT_EQ(validator->hasValidRuns(), c.validRuns);
}

// Row text of n white squares, each with its leading ':', so it follows a first cell.
std::string whites(int n)
{
    std::string row;
    for (int i = 0; i < n; ++i)
        row += ":-";
    return row;
}

std::string blocked(int n)
{
    std::string row = "0";
    for (int i = 1; i < n; ++i)
        row += ":0";
    return row;
}

// Each row starts with a blocked cell and the first row is blocked, so runs start at column and
// row 1; the largest board's runs are 38 long, and clue squares count as blocked in both checks.
INSTANTIATE_TEST_SUITE_P(Boards, Validator,
    ::testing::Values(
        ValidatorCase { "EditorStartingBoard", { "0:0:0", "0:-:-", "0:-:-" }, true, true },
        ValidatorCase { "DiagonalContactOnly",
            { "0:0:0:0:0", "0:-:-:0:0", "0:-:-:0:0", "0:0:0:-:-", "0:0:0:-:-" }, false, true },
        ValidatorCase { "SeparatedByBlockedSquares",
            { "0:0:0:0:0:0", "0:-:-:0:-:-", "0:-:-:0:-:-" }, false, true },
        ValidatorCase { "AllBlocked", { "0:0:0", "0:0:0", "0:0:0" }, true, true },
        ValidatorCase { "RunOfOne", { "0:0:0:0", "0:-:-:0", "0:-:0:0" }, true, false },
        ValidatorCase {
            "RunOfNineUpToTheEdge", { blocked(10), "0" + whites(9), "0" + whites(9) }, true, true },
        ValidatorCase {
            "RunOfTen", { blocked(11), "0" + whites(10), "0" + whites(10) }, true, false },
        ValidatorCase { "DownRunOfTen",
            { "0:0:0", "0:-:-", "0:-:-", "0:-:-", "0:-:-", "0:-:-", "0:-:-", "0:-:-", "0:-:-",
                "0:-:-", "0:-:-" },
            true, false },
        ValidatorCase {
            "ClueSquaresAreNotCompared", { "0:300:0", "400:-:-", "0:-:-" }, true, true },
        ValidatorCase {
            "LargestBoardAllWhite", std::vector<std::string>(39, "0" + whites(38)), true, false }),
    [](const ::testing::TestParamInfo<ValidatorCase>& info) { return info.param.name; });

TEST(ValidatorFill, MarksTheRegionOfTheStartOnly)
{
    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(
        loadRows(*board, { "0:0:0:0:0", "0:-:-:0:0", "0:-:-:0:0", "0:0:0:-:-", "0:0:0:-:-" }));
    auto validator = std::make_unique<VXValidator>();
    validator->setKakuro(board.get());
    validator->markReachable(0, 0); // blocked: marks nothing
    validator->markReachable(5, 1); // outside the used part, white in storage: nothing
    validator->markReachable(2, 2);
    // Only the 2 by 2 region holding (2,2) gets a 1; the region at columns and rows 3 and 4
    // touches it at a corner only.
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            bool inRegion = column >= 1 && column <= 2 && row >= 1 && row <= 2;
            EXPECT_EQ(validator->reached[BoardSize * row + column], inRegion ? 1 : 0)
                << column << "," << row;
        }
    }
}

TEST(ValidatorFill, GrowingTheUsedPartBringsItsSquaresIn)
{
    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(loadRows(*board, { "0:0:0", "0:0:0", "0:0:0" }));
    auto validator = std::make_unique<VXValidator>();
    validator->setKakuro(board.get());
    // The validator reads width and height at each call, so changing them below brings squares of
    // storage in without reloading.
    EXPECT_TRUE(validator->isConnected());
    EXPECT_TRUE(validator->hasValidRuns());

    board->width = 4; // column 3 holds white fields below its blocked top square
    EXPECT_TRUE(validator->isConnected());
    EXPECT_FALSE(validator->hasValidRuns()); // runs of 1 to the right of column 2
    board->width = 5; // runs of 2, ending at the new edge
    EXPECT_TRUE(validator->isConnected());
    EXPECT_TRUE(validator->hasValidRuns());
    board->height = 4; // row 3 joins: runs of 1 below the blocked squares of row 2
    EXPECT_TRUE(validator->isConnected());
    EXPECT_FALSE(validator->hasValidRuns());
    // Blocking the two squares under row 2's blocked ones ends the down runs of one; row 3 keeps
    // an across run of 2 at columns 3 and 4.
    board->fieldAt(1, 3).kind = BlockedField;
    board->fieldAt(2, 3).kind = BlockedField;
    EXPECT_TRUE(validator->hasValidRuns());
}

TEST(ValidatorFill, SetKakuroIgnoresNullAndWithoutBoardNothingPasses)
{
    auto validator = std::make_unique<VXValidator>();
    EXPECT_EQ(validator->kakuro, nullptr);
    // Without a board both checks report false.
    EXPECT_FALSE(validator->isConnected());
    EXPECT_FALSE(validator->hasValidRuns());
    validator->markReachable(1, 1);

    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(loadRows(*board, { "0:0:0", "0:-:-", "0:-:-" }));
    validator->setKakuro(board.get());
    validator->setKakuro(nullptr);
    EXPECT_EQ(validator->kakuro, board.get());
}

} // namespace

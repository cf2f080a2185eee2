/*
 * Tests how the board walks its runs and how VXRules edits squares and derives clues. drawBoard
 * turns a picture of rows into a board. runAfter and runThrough are checked for the head, length
 * and last square of a run. The digit, mark and delete edits and the editor's square toggle are
 * checked for the members each changes and for the change they report. deriveClues is checked for
 * the sums it writes into squares that head runs and for the squares it reports. Runs end at
 * blocked squares and at the edge of the used part, even where the storage beyond is white.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "VXKakuro.h"
#include "VXRules.h"

namespace {

// A board drawn row by row: '.' a blocked square, '\' a split square, '_' an
// empty white field, a digit a white field holding it. The used part is the
// drawing's size; outside it, row 0 and column 0 are blocked and every
// other square is white.
std::unique_ptr<VXKakuro> drawBoard(const std::vector<std::string>& rows)
{
    auto board = std::make_unique<VXKakuro>();
    // The width comes from the first row and the height from the number of rows.
    board->init(int(rows[0].size()), int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        for (int column = 0; column < int(rows[row].size()); ++column) {
            VXField& field = board->fieldAt(column, row);
            const char square = rows[row][column];
            // Any character other than '.' and '\' makes a white field, '_' and '0' included; only
            // '1' to '9' give a digit, so those stay empty.
            field.kind = square == '.' ? BlockedField : square == '\\' ? SplitField : WhiteField;
            field.digit = square >= '1' && square <= '9' ? square - '0' : 0;
        }
    }
    return board;
}

// Walking a run

struct RunCase {
    const char* name;
    int column, row;
    bool across;
    bool through; // find the run holding the square, else the run it heads
    int headColumn, headRow;
    int length;
    int lastColumn, lastRow; // its last square, when it has one
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunWalk : public ::testing::TestWithParam<RunCase> { };

TEST_P(RunWalk, FindsHeadLengthAndSquares)
{
    const RunCase& c = GetParam();
    auto board = drawBoard({ ".....", ".12.3", ".4567", "....." });
    // Seeded with -1 and the opposite direction, values no case expects, so each check passes only
    // if the walk wrote that member.
    VXRun run { -1, -1, !c.across, -1 };
    // runThrough finds the run holding the square, or on a non-white square the run it heads, and
    // says whether one exists; runAfter returns the run the square heads, with length 0 when no
    // white field follows.
    if (c.through)
        ASSERT_TRUE(board->runThrough(c.column, c.row, c.across, run));
    else
        run = board->runAfter(c.column, c.row, c.across);
    EXPECT_EQ(run.across, c.across);
    EXPECT_EQ(run.headColumn, c.headColumn);
    EXPECT_EQ(run.headRow, c.headRow);
    ASSERT_EQ(run.length, c.length);
    if (c.length > 0) {
        EXPECT_EQ(run.columnAt(c.length - 1), c.lastColumn);
        EXPECT_EQ(run.rowAt(c.length - 1), c.lastRow);
    }
}

// On this five by four board a head on the last row or outside the used part gives length 0
// although the storage there is white, and the blocked (3,1) heads its own run of the single field
// (4,1).
INSTANTIATE_TEST_SUITE_P(Runs, RunWalk,
    ::testing::Values(RunCase { "AcrossStopsAtABlockedSquare", 0, 1, true, false, 0, 1, 2, 2, 1 },
        RunCase { "AcrossStopsAtTheEdge", 0, 2, true, false, 0, 2, 4, 4, 2 },
        RunCase { "DownStopsAtABlockedSquare", 1, 0, false, false, 1, 0, 2, 1, 2 },
        RunCase { "DownAtTheLastColumn", 4, 0, false, false, 4, 0, 2, 4, 2 },
        RunCase { "NoWhiteBeside", 0, 0, true, false, 0, 0, 0, 0, 0 },
        RunCase { "HeadOnTheLastRow", 2, 3, false, false, 2, 3, 0, 0, 0 },
        RunCase { "HeadOutsideTheUsedPart", 4, 4, false, false, 4, 4, 0, 0, 0 },
        RunCase { "ThroughAMiddleSquare", 3, 2, true, true, 0, 2, 4, 4, 2 },
        RunCase { "ThroughTheFirstSquare", 1, 1, true, true, 0, 1, 2, 2, 1 },
        RunCase { "ThroughDown", 4, 2, false, true, 4, 0, 2, 4, 2 },
        RunCase { "ThroughABlockedSquareHeadsItsOwn", 3, 1, true, true, 3, 1, 1, 4, 1 }),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Row 1 is white from column 0, so its across run has no head square on the board and runThrough
// fails; down through (2,1) is headed by the blocked (2,0) and ends at the blocked (2,2), length
// 1.
TEST(RunWalkEdges, NoHeadWhenTheWhiteFieldsReachTheBoardsEdge)
{
    auto board = drawBoard({ "...", "123", "..." });
    VXRun run {};
    EXPECT_FALSE(board->runThrough(2, 1, true, run));
    EXPECT_FALSE(board->runThrough(5, 1, true, run)) << "outside the used part";
    EXPECT_TRUE(board->runThrough(2, 1, false, run));
    EXPECT_EQ(run.length, 1);
}

// Field edits

enum class Edit { Digit, Mark, Delete };

struct EditCase {
    const char* name;
    VXField before;
    Edit edit;
    // The digit entered or the mark toggled; marks are hint bits, digit d on bit d - 1.
    int digit;
    int digitAfter;
    int hintsAfter;
    bool changed;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldEdit : public ::testing::TestWithParam<EditCase> { };

TEST_P(FieldEdit, ChangesOnlyWhiteFieldsAndSaysWhetherItDid)
{
    const EditCase& c = GetParam();
    auto board = std::make_unique<VXKakuro>();
    board->init(3, 3);
    board->fieldAt(1, 1) = c.before;
    // Set after the copy, so every case, of any kind, starts with a clue to watch.
    board->fieldAt(1, 1).acrossSum = 7; // a split square's clue survives every edit
    bool changed = false;
    switch (c.edit) {
    case Edit::Digit:
        changed = VXRules::enterDigit(*board, 1, 1, c.digit);
        break;
    case Edit::Mark:
        changed = VXRules::toggleMark(*board, 1, 1, c.digit);
        break;
    case Edit::Delete:
        changed = VXRules::deleteEntry(*board, 1, 1);
        break;
    }
    const VXField& after = board->fieldAt(1, 1);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(after.kind, c.before.kind);
    EXPECT_EQ(after.digit, c.digitAfter);
    EXPECT_EQ(after.hints, c.hintsAfter);
    EXPECT_EQ(after.acrossSum, 7);
    // The neighbour (2,1) must stay empty, since an edit touches only its own square.
    EXPECT_EQ(board->fieldAt(2, 1).digit | board->fieldAt(2, 1).hints, 0);
}

// Entering a digit replaces any earlier one and leaves just its own mark, so 5 gives 0x10 and 9
// gives 0x100; the digit already there reports no change. A mark toggles one bit and keeps the
// digit: 0x8 with 2 toggled is 0xA. A delete first takes the digit and keeps the marks, then
// clears the marks; with neither it reports no change. The split and blocked squares tried stay as
// they were and report no change.
INSTANTIATE_TEST_SUITE_P(Rules, FieldEdit,
    ::testing::Values(EditCase { "DigitOnEmptyField", { WhiteField, 0, 0, 0, 0, 0 }, Edit::Digit, 5,
                          5, 0x10, true },
        EditCase { "DigitReplacesDigitAndMarks", { WhiteField, 3, 0, 0, 0, 0x1FF }, Edit::Digit, 9,
            9, 0x100, true },
        EditCase {
            "SameDigitAgain", { WhiteField, 1, 0, 0, 0, 0x1 }, Edit::Digit, 1, 1, 0x1, false },
        EditCase {
            "DigitOnSplitSquare", { SplitField, 0, 0, 0, 0, 0 }, Edit::Digit, 4, 0, 0, false },
        EditCase {
            "DigitOnBlockedSquare", { BlockedField, 0, 0, 0, 0, 0 }, Edit::Digit, 4, 0, 0, false },
        EditCase { "MarkOn", { WhiteField, 0, 0, 0, 0, 0x1 }, Edit::Mark, 9, 0, 0x101, true },
        EditCase { "MarkOff", { WhiteField, 0, 0, 0, 0, 0x101 }, Edit::Mark, 1, 0, 0x100, true },
        EditCase {
            "MarkKeepsTheDigit", { WhiteField, 4, 0, 0, 0, 0x8 }, Edit::Mark, 2, 4, 0xA, true },
        EditCase { "MarkOnSplitSquare", { SplitField, 0, 0, 0, 0, 0 }, Edit::Mark, 2, 0, 0, false },
        EditCase { "FirstDeleteKeepsTheMark", { WhiteField, 4, 0, 0, 0, 0x8 }, Edit::Delete, 0, 0,
            0x8, true },
        EditCase { "SecondDeleteClearsTheMarks", { WhiteField, 0, 0, 0, 0, 0x88 }, Edit::Delete, 0,
            0, 0, true },
        EditCase {
            "DeleteOnEmptyField", { WhiteField, 0, 0, 0, 0, 0 }, Edit::Delete, 0, 0, 0, false },
        EditCase { "DeleteOnSplitSquare", { SplitField, 0, 0, 0, 0, 0x3 }, Edit::Delete, 0, 0, 0x3,
            false }),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// The editor's square toggle

struct ToggleCase {
    const char* name;
    int column, row;
    int kindBefore;
    int kindAfter;
    bool changed;
};

void PrintTo(const ToggleCase& c, std::ostream* os)
{
    *os << c.name;
}

class SquareToggle : public ::testing::TestWithParam<ToggleCase> { };

TEST_P(SquareToggle, SwapsWhiteAndBlockedOutsideTheClueBorder)
{
    const ToggleCase& c = GetParam();
    auto board = std::make_unique<VXKakuro>();
    board->init(4, 4);
    // Distinct values in each member, so each can be traced after the toggle.
    board->fieldAt(c.column, c.row) = { c.kindBefore, 6, 2, 11, 12, 0x20 };
    EXPECT_EQ(VXRules::toggleSquare(*board, c.column, c.row), c.changed);
    const VXField& after = board->fieldAt(c.column, c.row);
    EXPECT_EQ(after.kind, c.kindAfter);
    // Only a white square that turns blocked loses its digit and clues; the hints stay in every
    // case.
    const bool cleared = c.kindBefore == WhiteField && c.changed;
    EXPECT_EQ(after.digit, cleared ? 0 : 6);
    EXPECT_EQ(after.acrossSum, cleared ? 0 : 11);
    EXPECT_EQ(after.downSum, cleared ? 0 : 12);
    EXPECT_EQ(after.hints, 0x20);
}

// Row 0 and column 0 hold the clues and never change, even where a white square stands in column
// 0; elsewhere white becomes blocked, and blocked or split becomes white.
INSTANTIATE_TEST_SUITE_P(Rules, SquareToggle,
    ::testing::Values(ToggleCase { "WhiteBecomesBlocked", 2, 2, WhiteField, BlockedField, true },
        ToggleCase { "BlockedBecomesWhite", 3, 1, BlockedField, WhiteField, true },
        ToggleCase { "SplitBecomesWhite", 1, 3, SplitField, WhiteField, true },
        ToggleCase { "RowZeroStays", 2, 0, BlockedField, BlockedField, false },
        ToggleCase { "ColumnZeroStays", 0, 3, SplitField, SplitField, false },
        ToggleCase { "WhiteInColumnZeroStays", 0, 1, WhiteField, WhiteField, false }),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

// Deriving the clues from the typed digits

struct ClueCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::string> clues; // "c,r:down/across" of every split square, row by row
    std::vector<std::string> changed; // "c,r" of every square changed
};

void PrintTo(const ClueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClueDerivation : public ::testing::TestWithParam<ClueCase> { };

TEST_P(ClueDerivation, SplitSquaresHeadRunsAndCarryTheirSums)
{
    const ClueCase& c = GetParam();
    auto board = drawBoard(c.board);
    std::vector<std::string> changed;
    // deriveClues reports each changed square as row × BoardSize + column, turned back into "c,r"
    // here.
    for (int index : VXRules::deriveClues(*board))
        changed.push_back(
            std::to_string(index % BoardSize) + "," + std::to_string(index / BoardSize));
    std::vector<std::string> clues;
    for (int row = 0; row < board->height; ++row) {
        for (int column = 0; column < board->width; ++column) {
            const VXField& field = board->fieldAt(column, row);
            if (field.kind == SplitField) {
                clues.push_back(std::to_string(column) + "," + std::to_string(row) + ":"
                    + std::to_string(field.downSum) + "/" + std::to_string(field.acrossSum));
            } else if (field.kind == BlockedField) {
                EXPECT_EQ(field.acrossSum | field.downSum, 0) << column << "," << row;
            }
        }
    }
    EXPECT_EQ(clues, c.clues);
    EXPECT_EQ(changed, c.changed);
    // A second run on its own result must report nothing.
    EXPECT_TRUE(VXRules::deriveClues(*board).empty()) << "a second pass changes nothing";
}

// In ExampleBoard the blocked (1,0) heads the down run 1, 2 and becomes split with 3, and (0,1)
// heads 1, 3 and takes across 4. A square heading only empty fields still turns split with 0, as
// (1,0) and (0,2) do in EmptyFieldsAddNothing. Split squares that head no white field turn
// blocked. The changed squares are expected in row order.
INSTANTIATE_TEST_SUITE_P(Rules, ClueDerivation,
    ::testing::Values(
        ClueCase { "ExampleBoard", { "...", ".13", ".21" },
            { "1,0:3/0", "2,0:4/0", "0,1:0/4", "0,2:0/3" }, { "1,0", "2,0", "0,1", "0,2" } },
        ClueCase { "EmptyFieldsAddNothing", { "...", "._4", "._." },
            { "1,0:0/0", "2,0:4/0", "0,1:0/4", "0,2:0/0" }, { "1,0", "2,0", "0,1", "0,2" } },
        ClueCase { "RunsStopAtBlockedSquares", { "....", ".9.8", ".7.6" },
            { "1,0:16/0", "3,0:14/0", "0,1:0/9", "2,1:0/8", "0,2:0/7", "2,2:0/6" },
            { "1,0", "3,0", "0,1", "2,1", "0,2", "2,2" } },
        ClueCase { "SplitWithoutRunsBecomesBlocked", { "\\\\.", "\\..", "..." }, {},
            { "0,0", "1,0", "0,1" } }),
    [](const ::testing::TestParamInfo<ClueCase>& info) { return info.param.name; });

TEST(ClueDerivationBounds, RunsEndAtTheEdgeOfTheUsedPart)
{
    // Row 3, below the three used rows, gets a white 9 under (1,2), and narrowing the width to 3
    // leaves column 3 with its 9 outside, so neither 9 may enter a sum: across 1 + 2 = 3, down 1 +
    // 3 = 4 and 2 + 4 = 6.
    auto board = drawBoard({ "....", ".129", ".34." });
    board->fieldAt(1, 3) = { WhiteField, 9, 0, 0, 0, 0 };
    board->width = 3;
    VXRules::deriveClues(*board);
    EXPECT_EQ(board->fieldAt(0, 1).acrossSum, 3);
    EXPECT_EQ(board->fieldAt(1, 0).downSum, 4);
    EXPECT_EQ(board->fieldAt(2, 0).downSum, 6);
}

} // namespace

/*
 * Checks how a VXKakuro board cuts runs out of its grid and writes them back. getGroup copies the
 * white squares after a split head, across or down, into a VXGroup with the head's sum, and
 * setGroup writes a group's fields back along the same run. The hint snapshot keeps each square's
 * hints in 16 bits and restores them. Boards are built by hand with split and block on top of
 * init, and results are often compared as whole records, so untouched members and squares are
 * checked too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "SolverSupport.h"

namespace {

// Overwrites the whole record, so any hints or digit already there are cleared; across and down
// are the clue sums that getGroup reports.
void split(VXKakuro& board, int column, int row, int across, int down)
{
    board.fieldAt(column, row) = { SplitField, 0, 0, across, down, 0 };
}

// Changes only the kind, so the square keeps its other members, which read as zero on a square
// fresh from init.
void block(VXKakuro& board, int column, int row)
{
    board.fieldAt(column, row).kind = BlockedField;
}

// Compares every byte of the two records, so a difference in any member fails.
bool sameField(const VXField& a, const VXField& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class Groups : public ::testing::Test {
protected:
    // Width 6 and height 4, so an across run from column 0 holds at most five squares.
    void SetUp() override { board->init(6, 4); }
    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
};

TEST_F(Groups, GetGroupCopiesTheRunUpToTheWidthInUse)
{
    split(*board, 0, 1, 12, 0);
    board->fieldAt(2, 1) = { WhiteField, 3, 4, 5, 6, 0x4 };
    // Squares past the width are white too, and are not part of the run.
    VXGroup group = board->getGroup(0, 1, true);
    // Columns 1 to 5 follow the head and the run ends at the width, giving five fields; fields[1]
    // is column 2.
    EXPECT_EQ(group.length, 5);
    EXPECT_EQ(group.sum, 12);
    EXPECT_TRUE(sameField(group.fields[1], board->fieldAt(2, 1)));
    for (int i = 5; i < 9; ++i)
        EXPECT_TRUE(sameField(group.fields[i], VXField { 0, 0, 0, 0, 0, 0 })) << i;
}

TEST_F(Groups, GetGroupDownStopsAtTheFirstSquareThatIsNotWhite)
{
    split(*board, 2, 0, 0, 7);
    board->fieldAt(2, 2).hints = 0x30;
    block(*board, 2, 3);
    VXGroup group = board->getGroup(2, 0, false);
    // Rows 1 and 2 are white and row 3 is blocked, so the run holds two fields.
    EXPECT_EQ(group.length, 2);
    EXPECT_EQ(group.sum, 7);
    EXPECT_EQ(group.fields[1].hints, 0x30);
}

struct EmptyGroupCase {
    const char* name;
    int column, row;
    bool across;
    int sum;
};

void PrintTo(const EmptyGroupCase& c, std::ostream* os)
{
    *os << c.name;
}

class EmptyGroups : public Groups, public ::testing::WithParamInterface<EmptyGroupCase> { };

TEST_P(EmptyGroups, HaveNoFields)
{
    split(*board, 5, 1, 9, 0); // last column in use
    split(*board, 1, 2, 11, 0); // right neighbour blocked
    block(*board, 2, 2);
    split(*board, 3, 3, 0, 4); // last row in use
    const EmptyGroupCase& c = GetParam();
    VXGroup group = board->getGroup(c.column, c.row, c.across);
    EXPECT_EQ(group.length, 0);
    // A head with no white square after it still reports its clue, while a head that is no split
    // reports 0.
    EXPECT_EQ(group.sum, c.sum);
    for (const VXField& field : group.fields)
        EXPECT_TRUE(sameField(field, VXField { 0, 0, 0, 0, 0, 0 }));
}

INSTANTIATE_TEST_SUITE_P(Heads, EmptyGroups,
    ::testing::Values(EmptyGroupCase { "WhiteHead", 1, 1, true, 0 },
        EmptyGroupCase { "BlockedHead", 0, 2, true, 0 },
        EmptyGroupCase { "SplitInTheLastColumn", 5, 1, true, 9 },
        EmptyGroupCase { "SplitBesideABlockedSquare", 1, 2, true, 11 },
        EmptyGroupCase { "SplitInTheLastRow", 3, 3, false, 4 }),
    [](const ::testing::TestParamInfo<EmptyGroupCase>& info) { return info.param.name; });

TEST(GroupsLong, RunOfMoreThanNineFieldsIsNoGroup)
{
    auto board = std::make_unique<VXKakuro>();
    board->init(12, 3);
    split(*board, 0, 1, 45, 0);
    board->fieldAt(3, 1).hints = 0x7;
    // With a width of 12 the run covers columns 1 to 11.
    EXPECT_EQ(board->getGroup(0, 1, true).length, 0); // eleven fields
    // A ten-field run once slipped through a limit one too high.
    block(*board, 11, 1);
    EXPECT_EQ(board->getGroup(0, 1, true).length, 0);
    // Columns 1 to 9 now make nine fields, which is accepted; fields[2] is column 3.
    block(*board, 10, 1);
    VXGroup nine = board->getGroup(0, 1, true);
    EXPECT_EQ(nine.length, 9);
    EXPECT_EQ(nine.fields[2].hints, 0x7);
}

TEST_F(Groups, SetGroupWritesOnlyTheGroupsFields)
{
    split(*board, 0, 1, 10, 0);
    VXGroup group = makeGroup(10, { 0x1, 0x2 });
    group.fields[1] = { WhiteField, 2, 7, 1, 1, 0x2 };
    board->fieldAt(3, 1).hints = 0x55;
    // The run reaches column 5, but only the group's two fields, columns 1 and 2, are written.
    board->setGroup(group, 0, 1, true);
    EXPECT_EQ(board->fieldAt(1, 1).hints, 0x1);
    EXPECT_TRUE(sameField(board->fieldAt(2, 1), group.fields[1]));
    EXPECT_EQ(board->fieldAt(3, 1).hints, 0x55);
}

TEST_F(Groups, SetGroupStopsAtTheRunsEndAndNeedsASplitHead)
{
    split(*board, 0, 2, 10, 0);
    block(*board, 3, 2);
    // The blocked column 3 ends the run after two squares, so the last two of the four fields are
    // dropped.
    board->setGroup(makeGroup(10, { 0x1, 0x2, 0x4, 0x8 }), 0, 2, true);
    EXPECT_EQ(board->fieldAt(2, 2).hints, 0x2);
    EXPECT_TRUE(sameField(board->fieldAt(3, 2), VXField { BlockedField, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(board->fieldAt(4, 2).hints, 0);

    // Neither head is a split, so nothing is written and row 3 keeps the zeros from init.
    board->setGroup(makeGroup(10, { 0x1, 0x2 }), 0, 3, true); // blocked head
    board->setGroup(makeGroup(10, { 0x1, 0x2 }), 1, 3, true); // white head
    EXPECT_EQ(board->fieldAt(1, 3).hints, 0);
    EXPECT_EQ(board->fieldAt(2, 3).hints, 0);
}

TEST_F(Groups, SnapshotKeepsTheLowSixteenBitsOfWhiteFields)
{
    board->fieldAt(1, 1).hints = 0x12345;
    board->fieldAt(2, 1).hints = -1;
    board->fieldAt(5, 3).hints = 0x1FF;
    VXSnapshot snapshot = board->getHintSnapshot();
    // Hints are cut to 16 bits, so 0x12345 keeps 0x2345; slots are indexed as row times BoardSize
    // plus column, not by the width in use.
    EXPECT_EQ(snapshot.hints[BoardSize * 1 + 1], 0x2345);
    EXPECT_EQ(snapshot.hints[BoardSize * 1 + 2], -1);
    EXPECT_EQ(snapshot.hints[BoardSize * 3 + 5], 0x1FF);
}

TEST_F(Groups, RestoringASnapshotDerivesTheDigitsFromTheHints)
{
    auto snapshot = std::make_unique<VXSnapshot>(board->getHintSnapshot());
    struct Restore {
        int column, hints, storedHints, digit;
    } cases[] = {
        { 1, 0x10, 0x10, 5 }, // single digit bit
        { 2, 0x3, 0x3, 0 }, // two candidates
        { 3, 0, 0, 0 }, // none
        { 4, 0x200, 0x200, 0 }, // a single bit that is no digit
        { 5, 0x8000, -32768, 0 }, // widened with its sign
    };
    for (const Restore& c : cases) {
        // Digit 9 survives only if restoring leaves digits alone; altDigit 4 must survive in every
        // case.
        board->fieldAt(c.column, 1).digit = 9;
        board->fieldAt(c.column, 1).altDigit = 4;
        snapshot->hints[BoardSize * 1 + c.column] = static_cast<int16_t>(c.hints);
    }
    // The split is made after the snapshot was taken, so restoring must skip it by its kind.
    split(*board, 0, 1, 30, 0);
    snapshot->hints[BoardSize * 1 + 0] = 0x1; // not a white field
    board->fieldAt(7, 1).digit = 6; // outside the used part
    snapshot->hints[BoardSize * 1 + 7] = 0x1;

    // Hints are widened with their sign, and a digit is set only when they hold one of the nine
    // digit bits: 0x10 gives 5, the others give 0.
    board->setHintSnapshot(*snapshot);
    for (const Restore& c : cases) {
        const VXField& field = board->fieldAt(c.column, 1);
        EXPECT_EQ(field.hints, c.storedHints) << c.column;
        EXPECT_EQ(field.digit, c.digit) << c.column;
        EXPECT_EQ(field.altDigit, 4) << c.column;
    }
    EXPECT_TRUE(sameField(board->fieldAt(0, 1), VXField { SplitField, 0, 0, 30, 0, 0 }));
    // Column 7 lies past the width 6, so it is not restored.
    EXPECT_EQ(board->fieldAt(7, 1).digit, 6);
    EXPECT_EQ(board->fieldAt(7, 1).hints, 0);
}

} // namespace

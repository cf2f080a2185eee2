/*
 * Tests the board's setup and copying: init accepts only sides from 3 to 39, stores 0 for a side
 * it refuses, and resets every field and text even when it fails; a copy takes every field, those
 * past the board's size too, and changes to it leave the source alone; reverseString turns text
 * around in place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "VXKakuro.h"

namespace {

// Arguments to init, the width and height the board should then hold, and the result init should
// give.
struct InitCase {
    int width, height;
    int storedWidth, storedHeight;
    bool result;
};

// Lets gtest name a failing case by its call instead of printing the struct's bytes.
void PrintTo(const InitCase& c, std::ostream* os)
{
    *os << "init(" << c.width << ", " << c.height << ")";
}

class BoardInit : public ::testing::TestWithParam<InitCase> { };

TEST_P(BoardInit, StoresOnlySizesFromThreeToThirtyNine)
{
    const InitCase& c = GetParam();
    auto board = std::make_unique<VXKakuro>();
    EXPECT_EQ(board->init(c.width, c.height), c.result);
    EXPECT_EQ(board->width, c.storedWidth);
    EXPECT_EQ(board->height, c.storedHeight);
}

// Each side is judged on its own: one out of range, such as 2, 40 or -1, is stored as 0 while a
// good side is kept, and init fails if either is bad.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardInit,
    ::testing::Values(InitCase { 3, 39, 3, 39, true }, InitCase { 39, 3, 39, 3, true },
        InitCase { 2, 5, 0, 5, false }, InitCase { 5, 40, 5, 0, false },
        InitCase { 40, 40, 0, 0, false }, InitCase { 2, 2, 0, 0, false },
        InitCase { -1, 3, 0, 3, false }));

TEST(Board, InitResetsEveryFieldAndText)
{
    auto board = std::make_unique<VXKakuro>();
    board->init(10, 10);
    // Paths are set and every field filled with nonzero values so that the failed init below has
    // something to clear.
    std::strcpy(board->gamePath, "a.vxg");
    std::strcpy(board->savePath, "a.vxs");
    for (VXField& f : board->fields)
        f = { SplitField, 5, 6, 7, 8, 9 };

    // The refused size still clears the whole BoardSize square, not only the 10 by 10 part used
    // before.
    EXPECT_FALSE(board->init(40, 40));
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            const VXField& f = board->fieldAt(column, row);
            // The top row and left column are blocked, every other square white.
            ASSERT_EQ(f.kind, row == 0 || column == 0 ? BlockedField : WhiteField)
                << column << "," << row;
            ASSERT_EQ(f.digit | f.altDigit | f.acrossSum | f.downSum | f.hints, 0);
        }
    }
    EXPECT_STREQ(board->author, "nobody");
    EXPECT_STREQ(board->website, "nothing");
    EXPECT_STREQ(board->gamePath, "");
    EXPECT_STREQ(board->savePath, "");
}

TEST(Board, CopyIsCompleteAndIndependent)
{
    auto source = std::make_unique<VXKakuro>();
    source->init(5, 7);
    std::strcpy(source->gamePath, "puzzle.vxg");
    std::strcpy(source->savePath, "game.vxs");
    // Square 39,39 lies far past the 5 by 7 board; the memcmp below shows the copy took it too.
    source->fieldAt(39, 39) = { WhiteField, 4, 3, 0, 0, 0x8 }; // outside the used part
    source->fieldAt(2, 2).altDigit = 6;

    auto copy = std::make_unique<VXKakuro>(*source);
    EXPECT_EQ(copy->width, 5);
    EXPECT_EQ(copy->height, 7);
    EXPECT_STREQ(copy->gamePath, "puzzle.vxg");
    EXPECT_STREQ(copy->savePath, "game.vxs");
    EXPECT_STREQ(copy->author, "nobody");
    EXPECT_EQ(std::memcmp(copy->fields, source->fields, sizeof source->fields), 0);

    // Changing the copy's field and path must not reach the source.
    copy->fieldAt(2, 2).digit = 9;
    std::strcpy(copy->gamePath, "other");
    EXPECT_EQ(source->fieldAt(2, 2).digit, 0);
    EXPECT_STREQ(source->gamePath, "puzzle.vxg");
}

TEST(Board, ReverseString)
{
    auto board = std::make_unique<VXKakuro>();
    const struct {
        const char* in;
        const char* out;
    } cases[] = { { "4523", "3254" }, { "7", "7" }, { "", "" }, { "-12", "21-" } };
    // A leading '-' moves like any other character, and the empty string stays empty.
    for (const auto& c : cases) {
        char text[TextSize] = {};
        std::strcpy(text, c.in);
        board->reverseString(text);
        EXPECT_STREQ(text, c.out);
    }
}

} // namespace

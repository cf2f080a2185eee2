/*
 * Tests reading and writing of puzzle files by VXKakuro: a file holds header lines (title, author,
 * width, height) ended by an empty line, then one line per board row of colon-separated tokens.
 * The fixture writes the given text to a temporary file, calls loadGame on it, and the tests
 * inspect cells through fieldAt. Parameterised suites cover accepted board sizes and how one row
 * line becomes cell kinds and sums, and the remaining tests cover saving, failed loads, long lines
 * and long paths.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "VXKakuro.h"

namespace {

// Builds the four header lines plus the empty line that ends the header, so callers only append
// row lines.
std::string header(int width, int height)
{
    return "User Generated with Kakuro Brevando\nmaker\n" + std::to_string(width) + "\n"
        + std::to_string(height) + "\n\n";
}

class PuzzleFile : public ::testing::Test {
protected:
    // Loads `content` from a file and reports the result.
    bool load(const std::string& content)
    {
        writeFile(path, content);
        return board->loadGame(path.c_str());
    }
    const VXField& at(int column, int row) { return board->fieldAt(column, row); }

    // Declared before `path`, so the directory exists when `path` is built from it.
    TempDir dir;
    std::string path = dir.file("puzzle.vxg");
    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
};

TEST_F(PuzzleFile, LoadsTheExample)
{
    ASSERT_TRUE(load(examplePuzzle()));
    EXPECT_EQ(board->width, 3);
    EXPECT_EQ(board->height, 3);
    EXPECT_STREQ(board->gamePath, path.c_str());
    EXPECT_STREQ(board->savePath, "");
    EXPECT_STREQ(board->author, "nobody");
    EXPECT_EQ(at(0, 0).kind, BlockedField);
    EXPECT_EQ(at(1, 0).kind, SplitField);
    EXPECT_EQ(at(1, 0).downSum, 3);
    EXPECT_EQ(at(1, 0).acrossSum, 0);
    EXPECT_EQ(at(2, 0).downSum, 4);
    EXPECT_EQ(at(0, 1).kind, SplitField);
    EXPECT_EQ(at(0, 1).acrossSum, 4);
    EXPECT_EQ(at(0, 2).acrossSum, 3);
    for (int row = 1; row < 3; ++row)
        for (int column = 1; column < 3; ++column)
            EXPECT_EQ(at(column, row).kind, WhiteField);
}

TEST_F(PuzzleFile, CrLfFileLoadsLikeLfFile)
{
    std::string crlf;
    // The extra "trailing" line after the rows must not change the result either.
    for (char c : examplePuzzle() + "trailing\n") {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    ASSERT_TRUE(load(crlf));
    // Copies the board first, because the second load overwrites it.
    auto viaCrLf = std::make_unique<VXKakuro>(*board);
    ASSERT_TRUE(load(examplePuzzle() + "trailing\n"));
    // Compares the whole field array byte for byte, cells outside the 3 x 3 area included.
    EXPECT_EQ(std::memcmp(viaCrLf->fields, board->fields, sizeof board->fields), 0);
}

TEST_F(PuzzleFile, SaveAndLoadRoundTrip)
{
    board->init(5, 4);
    // A split clue is saved as downSum * 100 + acrossSum: down 99 and across 0 give "9900", and
    // across 7 with down 16 at (3,3) give "1607".
    board->fieldAt(1, 0) = { SplitField, 0, 0, 0, 99, 0 };
    board->fieldAt(0, 2) = { SplitField, 0, 0, 12, 0, 0 };
    board->fieldAt(3, 3) = { SplitField, 0, 0, 7, 16, 0 };
    board->fieldAt(2, 2) = { SplitField, 0, 0, 0, 0, 0 }; // no clue at all: saved as "0"
    board->fieldAt(4, 1) = { BlockedField, 0, 0, 0, 0, 0 };
    board->fieldAt(2, 1) = { WhiteField, 5, 6, 0, 0, 0x10 };
    ASSERT_TRUE(board->saveGame(path.c_str()));
    EXPECT_STREQ(board->savePath, path.c_str());
    // The saved second header line is fixed text, not the author that was loaded, and white cells
    // are written as "-" whatever digits or hints they hold.
    EXPECT_EQ(readFile(path),
        "User Generated with Kakuro Brevando\nhttp://www.kakuro-brevando.example/\n5\n4\n\n"
        "0:9900:0:0:0\n0:-:-:-:0\n12:-:0:-:-\n0:-:-:1607:-\n");

    // Saving to the path the board already names keeps it named.
    ASSERT_TRUE(board->saveGame(board->savePath));
    EXPECT_STREQ(board->savePath, path.c_str());

    auto saved = std::make_unique<VXKakuro>(*board);
    ASSERT_TRUE(board->loadGame(path.c_str()));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const VXField& f = at(column, row);
            const VXField& s = saved->fieldAt(column, row);
            // A split cell with no clue is saved as "0", which reads back as a blocked cell.
            bool noClue = s.kind == SplitField && s.acrossSum == 0 && s.downSum == 0;
            EXPECT_EQ(f.kind, noClue ? BlockedField : s.kind);
            EXPECT_EQ(f.acrossSum, s.acrossSum);
            EXPECT_EQ(f.downSum, s.downSum);
            // Digits and hints are not stored in the file, so every reloaded cell has them
            // cleared.
            EXPECT_EQ(f.digit | f.altDigit | f.hints, 0);
        }
    }
}

struct SizeCase {
    int width, height;
    bool loads;
};

// Lets gtest print a parameter as "w x h" in failure messages instead of raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height;
}

class PuzzleFileSize : public PuzzleFile, public ::testing::WithParamInterface<SizeCase> { };

TEST_P(PuzzleFileSize, AcceptsThreeToThirtyNine)
{
    const SizeCase& c = GetParam();
    std::string rows;
    for (int r = 0; r < c.height; ++r)
        rows += "0\n";
    // Each row is the single token "0"; the header alone decides acceptance here.
    EXPECT_EQ(load(header(c.width, c.height) + rows), c.loads);
    EXPECT_EQ(board->width, c.loads ? c.width : 0);
    EXPECT_EQ(board->height, c.loads ? c.height : 0);
    if (!c.loads) {
        EXPECT_STREQ(board->gamePath, "");
    }
}

// Width and height are checked separately: 40 is refused in either place, and 2 and 0 fall below
// the lower bound of 3.
INSTANTIATE_TEST_SUITE_P(Sizes, PuzzleFileSize,
    ::testing::Values(SizeCase { 3, 3, true }, SizeCase { 39, 39, true }, SizeCase { 2, 5, false },
        SizeCase { 5, 40, false }, SizeCase { 40, 5, false }, SizeCase { 0, 0, false }));

// A failed load does not keep the previous puzzle: width goes to 0 and the example's clue at (1,0)
// is gone.
TEST_F(PuzzleFile, FailedLoadEmptiesTheBoard)
{
    ASSERT_TRUE(load(examplePuzzle()));
    EXPECT_FALSE(board->loadGame(dir.file("missing.vxg").c_str()));
    EXPECT_EQ(board->width, 0);
    EXPECT_EQ(at(1, 1).kind, WhiteField);
    EXPECT_EQ(at(1, 0).kind, BlockedField);
    EXPECT_EQ(at(1, 0).downSum, 0);
    EXPECT_STREQ(board->gamePath, "");

    // A width line that is not a number makes the load fail.
    EXPECT_FALSE(load("x\ny\nwide\n3\n\n0:0:0\n"));
    EXPECT_FALSE(load(""));
}

struct RowCase;
void PrintTo(const RowCase& c, std::ostream* os);

struct RowCase {
    const char* name;
    const char* row; // the row line for row 1 of a 4 x 3 board
    int kinds[4]; // expected kinds of row 1
    int acrossSum3; // expected across sum of column 3
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

class PuzzleFileRow : public PuzzleFile, public ::testing::WithParamInterface<RowCase> { };

// In the expected kinds, 0 is white, 1 blocked and 2 split, as the cases show; tokens are matched
// from the right, so the last token belongs to column 3.
TEST_P(PuzzleFileRow, ReadsTokensFromTheRight)
{
    const RowCase& c = GetParam();
    // Rows 0 and 2 are all "0"; only row 1 comes from the case.
    ASSERT_TRUE(load(header(4, 3) + "0:0:0:0\n" + c.row + "0:0:0:0\n"));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(at(column, 1).kind, c.kinds[column]) << "column " << column;
    EXPECT_EQ(at(3, 1).acrossSum, c.acrossSum3);
}

INSTANTIATE_TEST_SUITE_P(Rows, PuzzleFileRow,
    ::testing::Values(RowCase { "ShortRowSetsRightmostColumns", "-:-\n", { 1, 0, 0, 0 }, 0 },
        RowCase { "EmptyRowBlocksLastColumn", "\n", { 1, 0, 0, 1 }, 0 },
        RowCase { "SurplusTokensOnTheLeftIgnored", "5:5:0:-:-:16\n", { 1, 0, 0, 2 }, 16 },
        RowCase { "BlanksAndCarriageReturnsSkipped", "0:-:-:1 6\r\n", { 1, 0, 0, 2 }, 16 },
        RowCase { "TokenEndingInMinusIsWhite", "0:0:0:12-\n", { 1, 1, 1, 0 }, 0 },
        RowCase { "LettersSkipped", "0:x-:a0b:7z\n", { 1, 0, 1, 2 }, 7 },
        RowCase { "EmptyTokenIsBlocked", "-:-::-\n", { 0, 0, 1, 0 }, 0 }),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// The file ends after row 0, so rows 1 and 2 behave like the empty-line case: their last column is
// blocked and column 2 stays white.
TEST_F(PuzzleFile, MissingRowsAtTheEndReadAsEmptyLines)
{
    ASSERT_TRUE(load(header(4, 3) + "0:0:0:0\n"));
    EXPECT_EQ(at(3, 1).kind, BlockedField);
    EXPECT_EQ(at(2, 1).kind, WhiteField);
    EXPECT_EQ(at(3, 2).kind, BlockedField);
}

// Lines after the height are skipped until the empty line; the 400 in column 2 gives down sum 4.
TEST_F(PuzzleFile, SkipsExtraLinesBeforeTheEmptyLine)
{
    ASSERT_TRUE(load("a\nb\n3\n3\nextra\nmore\n\n0:300:400\n4:-:-\n3:-:-\n"));
    EXPECT_EQ(at(2, 0).downSum, 4);
    EXPECT_EQ(at(0, 2).acrossSum, 3);
}

// With no empty line, the row lines are used up while the header is read, so each row is read as
// an empty line and its column 3 is blocked.
TEST_F(PuzzleFile, WithoutEmptyLineEveryRowReadsAtTheEnd)
{
    ASSERT_TRUE(load("a\nb\n4\n3\n0:300:400:0\n4:-:-:0\n"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(at(3, row).kind, BlockedField);
        EXPECT_EQ(at(2, row).kind, row == 0 ? BlockedField : WhiteField);
    }
}

TEST_F(PuzzleFile, HugeNumbersSaturateInsteadOfOverflowing)
{
    // 99999999999999999999 saturates to INT_MAX = 2147483647, giving down sum 21474836 and across
    // sum 47; INT_MIN splits into -21474836 and -48 under truncating division.
    ASSERT_TRUE(load("a\nb\n3\n3\n\n0:99999999999999999999:-2147483648\n"));
    EXPECT_EQ(at(1, 0).downSum, INT_MAX / 100);
    EXPECT_EQ(at(1, 0).acrossSum, INT_MAX % 100);
    EXPECT_EQ(at(2, 0).downSum, INT_MIN / 100);
    EXPECT_EQ(at(2, 0).acrossSum, INT_MIN % 100);
    // A width that saturates to INT_MAX is out of range, so the load fails.
    EXPECT_FALSE(load("a\nb\n99999999999999999999\n3\n\n"));
}

TEST_F(PuzzleFile, LongLinesAreReadInPieces)
{
    // A row of 300 characters: the first read takes 254, the rest is the next row.
    std::string longRow(296, ' ');
    longRow += "0:-\n";
    ASSERT_TRUE(load(header(3, 3) + "0:300:400\n" + longRow + "3:-:-\n"));
    // The first 254 characters are blanks, so row 1 reads like an empty line and its last column
    // is blocked.
    EXPECT_EQ(at(2, 1).kind, BlockedField); // the first piece holds only blanks
    EXPECT_EQ(at(2, 2).kind, WhiteField); // the second piece "0:-" is row 2
    EXPECT_EQ(at(1, 2).kind, BlockedField);
}

TEST_F(PuzzleFile, PathsLongerThan254CharactersAreRefused)
{
    // Pads the path to exactly 256 characters, whatever the temporary directory's length.
    std::string longPath = dir.path() + "/" + std::string(255 - dir.path().size(), 'p');
    ASSERT_EQ(longPath.size(), 256u);
    board->init(3, 3);
    EXPECT_FALSE(board->saveGame(longPath.c_str()));
    EXPECT_STREQ(board->savePath, "");
    writeFile(path, examplePuzzle());
    // The readable puzzle is at `path`, not here; the refused load still resets the width from
    // init's 3 to 0.
    EXPECT_FALSE(board->loadGame(longPath.c_str()));
    EXPECT_EQ(board->width, 0);
}

TEST_F(PuzzleFile, SaveFailsWhenTheFileDoesNotOpen)
{
    board->init(3, 3);
    std::strcpy(board->savePath, "kept");
    EXPECT_FALSE(board->saveGame(dir.file("no/such/dir.vxg").c_str()));
    // A save that cannot open its file leaves the earlier save path untouched.
    EXPECT_STREQ(board->savePath, "kept");
}

} // namespace

namespace {

// Reloading through the board's own path buffer once emptied that buffer
// before copying from it.
TEST(PuzzleFileReload, LoadingFromTheBoardsOwnPathKeepsIt)
{
    TempDir dir;
    std::string path = dir.file("puzzle.vxg");
    writeFile(path, examplePuzzle());
    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(board->loadGame(path.c_str()));
    // Passes the board's own gamePath buffer as the source path.
    ASSERT_TRUE(board->loadGame(board->gamePath));
    EXPECT_STREQ(board->gamePath, path.c_str());
}

} // namespace

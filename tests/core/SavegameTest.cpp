/*
 * Tests writing and reading savegames and rundowns of a 3 by 3 example. The fixture writes the
 * example puzzle into a temporary directory, loads it, and fills the four white fields with digits
 * and their marks. Each test then writes with saveSavegame, resaveSavegame or saveRundown and
 * reads back with loadSavegame. A savegame is the puzzle path, the size, two count lines, a blank
 * line, the digit rows, a blank line and the hint rows. The tests pin that text, the reader's
 * tolerance for odd rows, and that refused or failed calls leave the files, savePath and the board
 * alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "SolverSupport.h"
#include "TestSupport.h"
#include "VXKakuro.h"

namespace {

// The example game: the 3 by 3 puzzle solved with 1 3 over 2 1, every white
// field's hints the bit of its digit.
const char* const ExampleRows = "0:0:0\n0:1:3\n0:2:1\n";
// Hints are written as numbers: the marks of 1, 3, 2 and 1 are 1, 4, 2 and 1.
const char* const ExampleHintRows = "0:0:0\n0:1:4\n0:2:1\n";

class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(puzzlePath, examplePuzzle());
        ASSERT_TRUE(board->loadGame(puzzlePath.c_str()));
        const int digits[2][2] = { { 1, 3 }, { 2, 1 } };
        for (int row = 1; row < 3; ++row) {
            for (int column = 1; column < 3; ++column) {
                VXField& field = board->fieldAt(column, row);
                field.digit = digits[row - 1][column - 1];
                field.hints = 1 << (field.digit - 1);
            }
        }
    }

    // Both size lines are 3. The default counts are the 4 and 4 the tests pass, padded to three
    // digits, and an empty argument gives the layout without count lines.
    std::string header(const std::string& counts = "004\n004\n") const
    {
        return puzzlePath + "\n3\n3\n" + counts + "\n";
    }

    // Loads a savegame of the example puzzle with the given text.
    bool loadText(const std::string& text, VXKakuro& target)
    {
        writeFile(savePath, text);
        return target.loadSavegame(savePath.c_str(), false);
    }

    // dir is declared first, so it exists when the two paths below are built from it.
    TempDir dir;
    std::string puzzlePath = dir.file("puzzle.vxg");
    std::string savePath = dir.file("game.vxs");
    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
    std::unique_ptr<VXKakuro> loaded = std::make_unique<VXKakuro>();
};

bool sameFields(const VXKakuro& a, const VXKakuro& b)
{
    return std::memcmp(a.fields, b.fields, sizeof a.fields) == 0;
}

TEST_F(SaveFiles, WritesTheExampleSavegameAndReadsItBack)
{
    // The final false writes each field's digit; true writes altDigit in its place.
    ASSERT_TRUE(board->saveSavegame(savePath.c_str(), 4, 4, false));
    EXPECT_EQ(readFile(savePath), header() + ExampleRows + "\n" + ExampleHintRows);
    // A successful save records its target as savePath.
    EXPECT_EQ(board->savePath, savePath);

    ASSERT_TRUE(loaded->loadSavegame(savePath.c_str(), false));
    EXPECT_TRUE(sameFields(*loaded, *board));
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 3);
    EXPECT_EQ(loaded->gamePath, puzzlePath);
    EXPECT_EQ(loaded->savePath, savePath);
}

TEST_F(SaveFiles, ReadsTheOlderLayoutWithoutCounts)
{
    // Without count lines, the blank line follows the size directly, and the same fields come
    // back.
    ASSERT_TRUE(loadText(header("") + ExampleRows + "\n" + ExampleHintRows, *loaded));
    EXPECT_TRUE(sameFields(*loaded, *board));
}

TEST_F(SaveFiles, CrLfSavegameReadsLikeLf)
{
    std::string crlf;
    for (char c : header() + ExampleRows + "\n" + ExampleHintRows) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    ASSERT_TRUE(loadText(crlf, *loaded));
    EXPECT_TRUE(sameFields(*loaded, *board));
}

TEST_F(SaveFiles, WritesTheExampleRundown)
{
    std::string path = dir.file("rundown.txt");
    ASSERT_TRUE(board->saveRundown(path.c_str()));
    // The rundown holds the height and the width, then the numbers of the squares holding neither
    // a field nor a clue, then one line per clue square: its number, down clue and length, across
    // clue and length, where the number is row × width + column. Here 1 3 2 0 0 is (1,0) with down
    // 3 over two fields, and 3 0 0 4 2 is (0,1) with across 4 over two.
    EXPECT_EQ(readFile(path), "3 3\n0 \n1 3 2 0 0\n2 4 2 0 0\n3 0 0 4 2\n6 0 0 3 2\n");
    EXPECT_EQ(board->savePath, path);
}

TEST_F(SaveFiles, CountsArePaddedToThreeDigits)
{
    const struct {
        int total, solved;
        const char* lines;
    } cases[] = { { 0, 7, "000\n007\n" }, { 100, 1444, "100\n1444\n" } };
    for (const auto& c : cases) {
        ASSERT_TRUE(board->saveSavegame(savePath.c_str(), c.total, c.solved, false));
        EXPECT_EQ(readFile(savePath), header(c.lines) + ExampleRows + "\n" + ExampleHintRows);
    }
}

TEST_F(SaveFiles, ResaveWritesToTheLastSavegame)
{
    ASSERT_TRUE(board->saveSavegame(savePath.c_str(), 4, 4, false));
    board->fieldAt(2, 2).digit = 7;
    // resaveSavegame takes only the counts and writes to the savePath of the last save.
    ASSERT_TRUE(board->resaveSavegame(4, 3, false));
    EXPECT_EQ(board->savePath, savePath);
    ASSERT_TRUE(loaded->loadSavegame(savePath.c_str(), false));
    EXPECT_EQ(loaded->fieldAt(2, 2).digit, 7);

    // Loading names the savegame too, also when the board's own savePath is passed.
    ASSERT_TRUE(loaded->loadSavegame(loaded->savePath, false));
    EXPECT_EQ(loaded->savePath, savePath);
    ASSERT_TRUE(loaded->saveSavegame(loaded->savePath, 4, 4, false));
    EXPECT_EQ(loaded->savePath, savePath);
}

TEST_F(SaveFiles, AltDigitTakesThePlaceOfTheDigit)
{
    // Only (1,1) has an altDigit, so the digit rows read 8 there and 0 elsewhere; loading with
    // true puts the 8 back into altDigit, leaves digit at 0 and reads the hints as before.
    board->fieldAt(1, 1).altDigit = 8;
    ASSERT_TRUE(board->saveSavegame(savePath.c_str(), 4, 4, true));
    EXPECT_EQ(readFile(savePath), header() + "0:0:0\n0:8:0\n0:0:0\n\n" + ExampleHintRows);
    ASSERT_TRUE(loaded->loadSavegame(savePath.c_str(), true));
    EXPECT_EQ(loaded->fieldAt(1, 1).altDigit, 8);
    EXPECT_EQ(loaded->fieldAt(1, 1).digit, 0);
    EXPECT_EQ(loaded->fieldAt(2, 1).hints, 4);
}

// Every refused write leaves an existing file as it was and savePath unchanged.
TEST_F(SaveFiles, RefusedWritesTouchNothing)
{
    // dir's path, a slash and enough x's to make 255 characters, one over the 254 the test's name
    // allows.
    std::string tooLong = dir.path() + "/" + std::string(254 - dir.path().size(), 'x');
    ASSERT_EQ(tooLong.size(), 255u);
    const struct {
        const char* name;
        const char* gamePath; // null: as loaded
        std::string target;
    } cases[] = {
        { "no puzzle path", "", savePath },
        { "puzzle path of five characters", "a.vxg", savePath },
        { "path longer than 254 characters", nullptr, tooLong },
    };
    using Writer = std::function<bool(VXKakuro&, const std::string&)>;
    const std::pair<const char*, Writer> writers[] = {
        { "saveSavegame",
            [](VXKakuro& b, const std::string& p) {
                return b.saveSavegame(p.c_str(), 4, 4, false);
            } },
        { "saveRundown",
            [](VXKakuro& b, const std::string& p) { return b.saveRundown(p.c_str()); } },
    };
    for (const auto& c : cases) {
        // The target holds "keep" first, so any write would show.
        writeFile(c.target, "keep");
        for (const auto& [writerName, write] : writers) {
            SCOPED_TRACE(std::string(writerName) + ", " + c.name);
            // Each writer works on a fresh copy, so one refusal cannot change what the next writer
            // sees.
            VXKakuro copy(*board);
            if (c.gamePath)
                std::strcpy(copy.gamePath, c.gamePath);
            std::strcpy(copy.savePath, "before");
            EXPECT_FALSE(write(copy, c.target));
            EXPECT_EQ(readFile(c.target), "keep");
            EXPECT_STREQ(copy.savePath, "before");
        }
        // resaveSavegame reads its target from savePath, so it is tried only with targets shorter
        // than TextSize, which strcpy copies into that buffer.
        if (c.target.size() < TextSize) {
            SCOPED_TRACE(std::string("resaveSavegame, ") + c.name);
            VXKakuro copy(*board);
            if (c.gamePath)
                std::strcpy(copy.gamePath, c.gamePath);
            std::strcpy(copy.savePath, c.target.c_str());
            EXPECT_FALSE(copy.resaveSavegame(4, 4, false));
            EXPECT_EQ(readFile(c.target), "keep");
            EXPECT_EQ(copy.savePath, c.target);
        }
    }
    std::strcpy(board->savePath, "");
    EXPECT_FALSE(board->resaveSavegame(4, 4, false)); // no savegame to write to

    VXKakuro before(*board);
    // A refused load of a too-long path leaves the fields and the size as they were.
    EXPECT_FALSE(board->loadSavegame(tooLong.c_str(), false));
    EXPECT_TRUE(sameFields(*board, before));
    EXPECT_EQ(board->width, 3);
}

TEST_F(SaveFiles, WritersAcceptAPuzzlePathOfSixCharacters)
{
    // One character more than the refused "a.vxg".
    std::strcpy(board->gamePath, "ab.vxg");
    EXPECT_TRUE(board->saveSavegame(savePath.c_str(), 4, 4, false));
    EXPECT_TRUE(board->saveRundown(dir.file("rundown.txt").c_str()));
}

TEST_F(SaveFiles, WriterFailsWhenTheFileDoesNotOpen)
{
    std::strcpy(board->savePath, "before");
    // The missing directory keeps the file from opening; both writers fail, and savePath keeps its
    // value.
    EXPECT_FALSE(board->saveSavegame(dir.file("missing/game.vxs").c_str(), 4, 4, false));
    EXPECT_FALSE(board->saveRundown(dir.file("missing/rundown.txt").c_str()));
    EXPECT_STREQ(board->savePath, "before");
}

TEST_F(SaveFiles, ReaderFailuresLeaveOrEmptyTheBoard)
{
    // A missing or empty savegame leaves the board as it was. Once the first line has been read,
    // the failed puzzle load leaves the board empty, with width 0, no digits and no gamePath.
    const struct {
        const char* name;
        std::string text;
        bool exists;
        bool emptied; // the failed puzzle load empties the board
    } cases[] = {
        { "missing file", "", false, false },
        { "empty file", "", true, false },
        { "first line names no file", "\n3\n3\n", true, true },
        { "puzzle file missing", dir.file("gone.vxg") + "\n3\n3\n", true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a copy of the solved board, and the savegame is removed first so
        // that the missing-file case finds none.
        VXKakuro target(*board);
        std::filesystem::remove(savePath);
        if (c.exists)
            writeFile(savePath, c.text);
        EXPECT_FALSE(target.loadSavegame(savePath.c_str(), false));
        EXPECT_EQ(target.width, c.emptied ? 0 : 3);
        EXPECT_EQ(target.fieldAt(1, 1).digit, c.emptied ? 0 : 1);
        EXPECT_STREQ(target.gamePath, c.emptied ? "" : puzzlePath.c_str());
    }
}

TEST_F(SaveFiles, MissingLinesAfterThePuzzleReadAsEmpty)
{
    // The file ends after one count line, yet the load succeeds and every digit and hint reads as
    // 0.
    ASSERT_TRUE(loadText(puzzlePath + "\n3\n3\n004\n", *loaded));
    EXPECT_EQ(loaded->width, 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(loaded->fieldAt(column, row).digit | loaded->fieldAt(column, row).hints, 0);
    EXPECT_EQ(loaded->savePath, savePath);
}

struct RowCase {
    const char* name;
    const char* row; // digit row 1 of the example game
    int digits[3];
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.name;
}

class SavegameRow : public SaveFiles, public ::testing::WithParamInterface<RowCase> { };

TEST_P(SavegameRow, ReadsTokensFromTheRight)
{
    const RowCase& c = GetParam();
    // Only row 1 varies; the checks on row 2 and on a hint show that the lines after it are still
    // read as usual.
    ASSERT_TRUE(loadText(header() + "0:0:0\n" + c.row + "0:2:1\n\n" + ExampleHintRows, *loaded));
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(loaded->fieldAt(column, 1).digit, c.digits[column]) << "column " << column;
    EXPECT_EQ(loaded->fieldAt(1, 2).digit, 2);
    EXPECT_EQ(loaded->fieldAt(2, 1).hints, 4);
}

// Tokens fill the columns from the right, so surplus tokens on the left are dropped and a short
// row leaves the left columns at 0. A leading minus makes a value negative, a trailing one keeps
// the field as it was, blanks join digits, letters and carriage returns are skipped, and
// 99999999999 caps at INT_MAX. Column 0, a split or blocked square, takes a value too.
INSTANTIATE_TEST_SUITE_P(Rows, SavegameRow,
    ::testing::Values(RowCase { "SurplusTokensOnTheLeftIgnored", "9:8:0:1:3\n", { 0, 1, 3 } },
        RowCase { "ShortRowSetsRightmostColumns", "5\n", { 0, 0, 5 } },
        RowCase { "TrailingMinusKeepsTheField", "0:1-:3\n", { 0, 0, 3 } },
        RowCase { "LeadingMinusIsNegative", "0:-7:3\n", { 0, -7, 3 } },
        RowCase { "BlanksJoinDigits", "0:1 2:3\n", { 0, 12, 3 } },
        RowCase { "LettersAndCarriageReturnSkipped", "0:a1:3\r\n", { 0, 1, 3 } },
        RowCase { "SplitAndBlockedSquaresStoreToo", "6:1:3\n", { 6, 1, 3 } },
        RowCase { "HugeNumberSaturates", "0:99999999999:3\n", { 0, 2147483647, 3 } }),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// A read takes at most 254 characters: a 254-character puzzle path fills line 1
// without its line feed, and dropping the last character cuts the path.
TEST(SavegamePath, PuzzlePathOf253CharactersSurvivesAndOf254DoesNot)
{
    TempDir dir;
    for (int length : { 253, 254 }) {
        SCOPED_TRACE(length);
        // Leaves room for dir's path and the slash, so the whole path is exactly length
        // characters.
        std::string puzzle = dir.path() + "/" + std::string(length - dir.path().size() - 1, 'p');
        ASSERT_EQ(static_cast<int>(puzzle.size()), length);
        writeFile(puzzle, examplePuzzle());
        auto board = std::make_unique<VXKakuro>();
        ASSERT_TRUE(board->loadGame(puzzle.c_str()));
        board->fieldAt(1, 1).digit = 1;
        std::string save = dir.file("game.vxs");
        ASSERT_TRUE(board->saveSavegame(save.c_str(), 4, 1, false));

        auto loaded = std::make_unique<VXKakuro>();
        // Only the 253-character path survives; the 254-character one is cut, its puzzle fails to
        // load, and the board stays empty.
        bool survives = length == 253;
        EXPECT_EQ(loaded->loadSavegame(save.c_str(), false), survives);
        EXPECT_EQ(loaded->width, survives ? 3 : 0);
        EXPECT_EQ(loaded->fieldAt(1, 1).digit, survives ? 1 : 0);
        std::filesystem::remove(puzzle);
    }
}

TEST(Rundown, RunLengths)
{
    auto board = std::make_unique<VXKakuro>();
    // Row 0 puts down clue 12 over column 1 and down clue 3 over column 3; row 1 puts across clue
    // 10 at column 2; row 2 puts down clue 2 at column 2 with two white fields after it.
    ASSERT_TRUE(loadRows(*board,
        {
            "0:1200:0:300:0:0:0:0:0:0:0:0:0:0",
            "0:0:10:-:-:-:-:-:-:-:-:-:-:-",
            "0:0:200:-:-:0:0:0:0:0:0:0:0:0",
        }));
    TempDir dir;
    std::string path = dir.file("rundown.txt");
    // Square numbers use the used width 14, so across clue 10 at (2,1) is 1 × 14 + 2 = 16 and down
    // clue 2 at (2,2) is 30.
    ASSERT_TRUE(board->saveRundown(path.c_str()));
    // Down clue 12 above a blocked square: length 0. Across clue 10: eleven
    // fields up to the edge of the used part (the storage beyond is white).
    // Down clue 2 in the last row: 0; across clue 0 before white fields: 0.
    EXPECT_EQ(readFile(path),
        "3 14\n"
        "0 2 4 5 6 7 8 9 10 11 12 13 14 15 28 29 33 34 35 36 37 38 39 40 41 \n"
        "1 12 0 0 0\n3 3 2 0 0\n16 0 0 10 11\n30 2 0 0 0\n");
}

} // namespace

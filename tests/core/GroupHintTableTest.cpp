#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "VXKakuro.h"
#include "VXSolver.h"

namespace {

// A solver whose table is read from `content` in a temporary base directory.
class GroupHintReader : public ::testing::Test {
protected:
    int load(const std::string& content)
    {
        std::filesystem::create_directories(dir.file("Res"));
        writeFile(dir.file("Res/grouphints.txt"), content);
        return solver->loadGroupHints((dir.path() + "/").c_str());
    }
    const VXGroupHint& record(int i) { return solver->groupHints[i]; }
    void expectRecord(int i, VXGroupHint expected)
    {
        const VXGroupHint& r = record(i);
        EXPECT_EQ(r.length, expected.length) << "record " << i;
        EXPECT_EQ(r.sum, expected.sum) << "record " << i;
        EXPECT_EQ(r.bits, expected.bits) << "record " << i;
        EXPECT_EQ(r.commonBits, expected.commonBits) << "record " << i;
        EXPECT_EQ(r.unusedBits, expected.unusedBits) << "record " << i;
    }

    TempDir dir;
    std::unique_ptr<VXSolver> solver = std::make_unique<VXSolver>("/nonexistent/");
};

TEST_F(GroupHintReader, ReadsCombinationsWithSharedAndUnusedDigits)
{
    EXPECT_EQ(load("2 10 19 28 37 46\n3 7 124\n"), 0);
    expectRecord(0, { 2, 10, 0x101, 0, 0x1FF ^ 0x1EF });
    expectRecord(3, { 2, 10, 0x28, 0, 0x010 });
    expectRecord(4, { 3, 7, 0xB, 0xB, 0x1F4 });
    expectRecord(5, { 0, 0, 0, -1, -1 });
}

TEST_F(GroupHintReader, MissingFileLeavesEveryRecordUnfilled)
{
    EXPECT_EQ(solver->loadGroupHints("/nonexistent/"), 1);
    expectRecord(0, { 0, 0, 0, -1, -1 });
    expectRecord(999, { 0, 0, 0, -1, -1 });
    EXPECT_EQ(solver->countCombinations(2, 3), 0);
    EXPECT_EQ(solver->searchedCombinations(2, 3), 0);
}

// The table was once not even looked for under a base directory of more than
// 237 characters.
TEST_F(GroupHintReader, LongBaseDirectoryIsRead)
{
    const std::string base = dir.path() + "/" + std::string(200, 'a') + "/" + std::string(200, 'b');
    std::filesystem::create_directories(base + "/Res");
    writeFile(base + "/Res/grouphints.txt", "3 7 124\n");
    EXPECT_EQ(solver->loadGroupHints((base + "/").c_str()), 0);
    EXPECT_EQ(solver->countCombinations(3, 7), 1);
    EXPECT_TRUE(solver->hasGroupHints());
}

TEST_F(GroupHintReader, TableWithoutCombinationsLeavesTheSolverWithout)
{
    EXPECT_FALSE(solver->hasGroupHints()); // no file
    for (const char* content : { "", "\n\n", "0 7 124\n", "3 0 124\n" }) {
        SCOPED_TRACE(content);
        load(content);
        EXPECT_FALSE(solver->hasGroupHints());
    }
}

TEST_F(GroupHintReader, BlankLinesAndSpacesOnly)
{
    EXPECT_EQ(load("\n   \n2 3 12\n"), 0);
    // Three spaces store one empty combination; the next accepted line fills
    // from the fill position, which is still that record.
    expectRecord(0, { 0, 0, 0, 0x3, 0x1FC });
    expectRecord(1, { 2, 3, 0x3, 0x3, 0x1FC });
    expectRecord(2, { 0, 0, 0, -1, -1 });
}

TEST_F(GroupHintReader, LastLineWithoutLineEndLosesItsLastCharacter)
{
    load("9 45 123456789");
    expectRecord(0, { 9, 45, 0xFF, 0xFF, 0x100 });
}

TEST_F(GroupHintReader, ZeroDigitsAndOtherCharactersAreIgnored)
{
    load("2 3 102 a1b2\n");
    expectRecord(0, { 2, 3, 0x3, 0x3, 0x1FC });
    expectRecord(1, { 2, 3, 0x3, 0x3, 0x1FC });
}

TEST_F(GroupHintReader, OutOfRangeLengthStoresWithLengthZeroAndDoesNotFill)
{
    load("10 3 12\n0 3 12\n2 46 12\n2 3 12\n");
    // The fill position never moved: the first accepted line fills record 0,
    // and record 1 does not have its length and sum, so the fill stops there.
    expectRecord(0, { 0, 3, 0x3, 0x3, 0x1FC });
    expectRecord(1, { 0, 3, 0x3, -1, -1 });
    expectRecord(2, { 2, 0, 0x3, -1, -1 });
    expectRecord(3, { 2, 3, 0x3, -1, -1 });
    EXPECT_EQ(solver->searchedCombinations(2, 3), 1); // records of length 0 do not end the scan
}

TEST_F(GroupHintReader, FillStartsAtTheFillPosition)
{
    load("2 3 12\n2 4\n2 5 14\n");
    expectRecord(0, { 2, 3, 0x3, 0x3, 0x1FC });
    // "2 4" has no combination: record 1 (the next free one) gets 0xFFFF and
    // 0x1FF, which the next line's combination keeps; that line fills record 2.
    expectRecord(1, { 2, 5, 0x9, 0xFFFF, 0x1FF });
    expectRecord(2, { 0, 0, 0, 0x9, 0x1F6 });
    // Lookups take the first record of a length and sum and count them all.
    EXPECT_EQ(solver->unusedBits(0, 0), 0x1F6);
    EXPECT_EQ(solver->countCombinations(0, 0), ScannedRecords - 2);
}

TEST_F(GroupHintReader, BoundedScanStopsAtTheFirstLongerRecord)
{
    load("3 6 123\n2 3 12\n");
    EXPECT_EQ(solver->countCombinations(2, 3), 1); // full scan finds it
    EXPECT_EQ(solver->searchedCombinations(2, 3), 0); // the bounded scan stops at length 3
    EXPECT_EQ(solver->searchedCombinations(3, 6), 1);
    EXPECT_EQ(solver->unusedBits(2, 3), 0x1FC);
}

TEST(GroupHintTable, ShippedTableLookups)
{
    auto solver = std::make_unique<VXSolver>(runtimeDir().c_str());
    EXPECT_EQ(solver->getStrategies(), 255u);
    EXPECT_EQ(solver->kakuro, nullptr);
    EXPECT_EQ(solver->countCombinations(4, 20), 12);
    EXPECT_EQ(solver->countCombinations(9, 45), 1);
    EXPECT_EQ(solver->unusedBits(3, 6), 0x1F8);
    EXPECT_EQ(solver->unusedBits(2, 2), 0);
    EXPECT_EQ(solver->countCombinations(2, 18), 0);
    for (int length = 1; length <= 9; ++length)
        for (int sum = 1; sum <= 45; ++sum)
            EXPECT_EQ(
                solver->searchedCombinations(length, sum), solver->countCombinations(length, sum));
}

TEST(GroupHintTable, SolverBindingAndSwitches)
{
    auto solver = std::make_unique<VXSolver>(0x1Fu, runtimeDir().c_str());
    EXPECT_EQ(solver->getStrategies(), 0x1Fu);
    auto board = std::make_unique<VXKakuro>();
    solver->setKakuro(board.get());
    solver->setKakuro(nullptr);
    EXPECT_EQ(solver->kakuro, board.get());
    solver->setStrategies(0x1FF);
    EXPECT_EQ(solver->getStrategies(), 0x1FFu);
    solver->changed = true;
    solver->resetChanged();
    EXPECT_FALSE(solver->changed);
}

// The shipped table must list every non-empty set of distinct digits exactly
// once, on the line of its size and sum, with lines grouped by length.
TEST(GroupHintTable, ShippedFileFollowsTheRule)
{
    std::ifstream in(VX_SOURCE_DIR "resources/Res/grouphints.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::string line;
    int lines = 0;
    int combinations = 0;
    int lastLength = 0;
    std::set<int> seen;
    std::set<std::pair<int, int>> keys;
    while (std::getline(in, line)) {
        ++lines;
        ASSERT_LE(line.size(), 76u);
        std::istringstream words(line);
        int length = 0, sum = 0;
        words >> length >> sum;
        ASSERT_GE(length, lastLength) << line;
        lastLength = length;
        EXPECT_TRUE(keys.insert({ length, sum }).second) << "repeated line " << line;
        std::string combo;
        int onLine = 0;
        while (words >> combo) {
            int bits = 0, total = 0;
            for (char c : combo) {
                ASSERT_TRUE(c >= '1' && c <= '9') << combo;
                ASSERT_FALSE(bits & (1 << (c - '1'))) << combo;
                bits |= 1 << (c - '1');
                total += c - '0';
            }
            EXPECT_EQ(static_cast<int>(combo.size()), length) << combo;
            EXPECT_EQ(total, sum) << combo;
            EXPECT_TRUE(seen.insert(bits).second) << "repeated " << combo;
            ++combinations;
            ++onLine;
        }
        EXPECT_GE(onLine, 1) << line;
    }
    EXPECT_EQ(lines, 129);
    EXPECT_EQ(combinations, 511);
    EXPECT_EQ(seen.size(), 511u);
}

} // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VXKakuro.h"
#include "VXText.h"

namespace {

struct LineCase {
    const char* name;
    std::string content;
    std::vector<std::string> lines; // as read into a buffer of six bytes
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadLine : public ::testing::TestWithParam<LineCase> { };

// A CR that fills the buffer has its LF waiting for the next read.
TEST_P(ReadLine, CrLfReadsAsLfAcrossTheBufferBoundary)
{
    const LineCase& c = GetParam();
    TempDir dir;
    writeFile(dir.file("t.txt"), c.content);
    FILE* file = std::fopen(dir.file("t.txt").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> lines;
    char buffer[6];
    while (VXText::readLine(file, buffer, sizeof buffer))
        lines.emplace_back(buffer);
    std::fclose(file);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Text, ReadLine,
    ::testing::Values(LineCase { "CrLfInsideTheBuffer", "abc\r\nxy\r\n", { "abc\n", "xy\n" } },
        LineCase { "CrFillsTheBuffer", "abcd\r\nxy\r\n", { "abcd\n", "xy\n" } },
        LineCase { "LoneCrFillsTheBuffer", "abcd\rxy", { "abcd\r", "xy" } },
        LineCase { "CrFillsTheBufferAtTheEnd", "abcd\r", { "abcd\r" } },
        LineCase { "LongLineContinues", "abcdefg\r\n", { "abcde", "fg\n" } },
        LineCase { "EmptyFile", "", {} }),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The same boundary in a real file: the maker's line of a CR LF puzzle file
// ends with its CR in the reader's last byte.
TEST(ReadLineInFiles, PuzzleWithCrAtTheBufferBoundaryLoads)
{
    std::string maker(TextSize - 2, 'm');
    std::string text = "User Generated with Kakuro Brevando\r\n" + maker
        + "\r\n3\r\n3\r\n\r\n0:300:400\r\n4:-:-\r\n3:-:-\r\n";
    TempDir dir;
    writeFile(dir.file("p.vxg"), text);
    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(board->loadGame(dir.file("p.vxg").c_str()));
    EXPECT_EQ(board->width, 3);
    EXPECT_EQ(board->fieldAt(2, 0).downSum, 4);
    EXPECT_EQ(board->fieldAt(0, 2).acrossSum, 3);
}

} // namespace

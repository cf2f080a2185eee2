#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SolverSupport.h"
#include "VXStatistics.h"
#include "VXValidator.h"

// The puzzle library that ships in the run-time tree, with its difficulty
// table: every puzzle sound, with exactly one solution, solved by the solver,
// and listed once on the line of its rating.

namespace {

std::string libraryDir()
{
    return std::string(VX_SOURCE_DIR) + "resources/";
}

std::vector<int> libraryNumbers()
{
    std::vector<int> numbers;
    const std::filesystem::path dir = libraryDir() + "Puzzles";
    if (!std::filesystem::is_directory(dir))
        return numbers;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".vxg")
            numbers.push_back(std::stoi(entry.path().stem().string()));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string puzzlePath(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d.vxg", number);
    return libraryDir() + "Puzzles/" + name;
}

// Counts a board's solutions up to a limit by trying digits square by square,
// always on the open square with the fewest digits left. A digit is left when
// neither run holds it yet and each run can still reach its clue: the digits
// it has not used can fill its open squares with a sum between the smallest
// and the largest they allow. Kept apart from the library's generator, so the
// two check each other.
class SolutionCount {
public:
    explicit SolutionCount(const VXKakuro& board)
        : board_(board)
    {
        std::map<int, int> squareOf;
        for (int row = 0; row < board.height; ++row)
            for (int column = 0; column < board.width; ++column)
                if (board.fieldAt(column, row).kind == WhiteField) {
                    squareOf[BoardSize * row + column] = static_cast<int>(squares_.size());
                    squares_.push_back({ column, row, { -1, -1 } });
                }
        for (int row = 0; row < board.height; ++row)
            for (int column = 0; column < board.width; ++column) {
                const VXField& head = board.fieldAt(column, row);
                if (head.kind != SplitField)
                    continue;
                for (int direction = 0; direction < 2; ++direction) {
                    Run run { direction == 0 ? head.acrossSum : head.downSum, {} };
                    int c = column + (direction == 0);
                    int r = row + (direction == 1);
                    for (; board.inUse(c, r) && board.fieldAt(c, r).kind == WhiteField;
                         c += direction == 0, r += direction == 1) {
                        const int square = squareOf[BoardSize * r + c];
                        squares_[square].runs[direction] = static_cast<int>(runs_.size());
                        run.squares.push_back(square);
                    }
                    if (!run.squares.empty())
                        runs_.push_back(run);
                }
            }
    }

    // False when a white square lies outside an across or a down run.
    bool everySquareInTwoRuns() const
    {
        return std::all_of(squares_.begin(), squares_.end(),
            [](const Square& s) { return s.runs[0] >= 0 && s.runs[1] >= 0; });
    }

    int count(int limit)
    {
        limit_ = limit;
        found_ = 0;
        digits_.assign(squares_.size(), 0);
        for (Run& run : runs_) {
            run.used = 0;
            run.placed = 0;
            run.open = static_cast<int>(run.squares.size());
        }
        search();
        return found_;
    }

    // The digits of the first solution found, by row: '.' off the white squares.
    std::vector<std::string> firstSolution() const { return first_; }

private:
    struct Square {
        int column;
        int row;
        int runs[2]; // across, down
    };
    struct Run {
        int sum;
        std::vector<int> squares;
        int used = 0; // digit bits placed
        int placed = 0; // their sum
        int open = 0;
    };

    // Whether the run can still reach its clue with `digit` placed in it.
    static bool reachable(const Run& run, int digit)
    {
        const int used = run.used | (1 << (digit - 1));
        const int open = run.open - 1;
        const int rest = run.sum - run.placed - digit;
        int low = 0;
        int high = 0;
        for (int d = 1, n = 0; d <= 9 && n < open; ++d)
            if (!(used & (1 << (d - 1))))
                low += d, ++n;
        int n = 0;
        for (int d = 9; d >= 1 && n < open; --d)
            if (!(used & (1 << (d - 1))))
                high += d, ++n;
        return n == open && low <= rest && rest <= high;
    }

    int candidates(int square) const
    {
        int bits = 0;
        const Run& across = runs_[squares_[square].runs[0]];
        const Run& down = runs_[squares_[square].runs[1]];
        for (int d = 1; d <= 9; ++d) {
            const int bit = 1 << (d - 1);
            if (!((across.used | down.used) & bit) && reachable(across, d) && reachable(down, d))
                bits |= bit;
        }
        return bits;
    }

    void search()
    {
        int best = -1;
        int bestBits = 0;
        int bestCount = 10;
        for (int s = 0; s < static_cast<int>(squares_.size()) && bestCount > 0; ++s) {
            if (digits_[s])
                continue;
            const int bits = candidates(s);
            if (countBits(bits) < bestCount) {
                best = s;
                bestBits = bits;
                bestCount = countBits(bits);
            }
        }
        if (best < 0) {
            if (found_++ == 0)
                recordFirst();
            return;
        }
        for (int d = 1; d <= 9 && found_ < limit_; ++d) {
            if (!(bestBits & (1 << (d - 1))))
                continue;
            place(best, d, +1);
            search();
            place(best, d, -1);
        }
    }

    void place(int square, int digit, int sign)
    {
        digits_[square] = sign > 0 ? digit : 0;
        for (int run : squares_[square].runs) {
            runs_[run].used ^= 1 << (digit - 1);
            runs_[run].placed += sign * digit;
            runs_[run].open -= sign;
        }
    }

    void recordFirst()
    {
        first_.assign(board_.height, std::string(board_.width, '.'));
        for (int s = 0; s < static_cast<int>(squares_.size()); ++s)
            first_[squares_[s].row][squares_[s].column] = static_cast<char>('0' + digits_[s]);
    }

    const VXKakuro& board_;
    std::vector<Square> squares_;
    std::vector<Run> runs_;
    std::vector<int> digits_;
    std::vector<std::string> first_;
    int limit_ = 0;
    int found_ = 0;
};

// The puzzle numbers on each line of the difficulty table.
std::vector<std::vector<int>> difficultyLines()
{
    std::istringstream text(readFile(libraryDir() + "Resource/difficulty.txt"));
    std::vector<std::vector<int>> lines;
    std::string line;
    while (std::getline(text, line)) {
        std::istringstream numbers(line);
        lines.emplace_back();
        for (int n; numbers >> n;)
            lines.back().push_back(n);
    }
    return lines;
}

class LibraryPuzzle : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(board->loadGame(puzzlePath(GetParam()).c_str()));
        solver->setKakuro(board.get());
    }

    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
    std::unique_ptr<VXSolver> solver = std::make_unique<VXSolver>(libraryDir().c_str());
};

TEST_P(LibraryPuzzle, IsASymmetricSoundLayout)
{
    EXPECT_GE(board->width, 5);
    EXPECT_LE(board->width, 25);
    EXPECT_GE(board->height, 5);
    EXPECT_LE(board->height, 25);
    auto validator = std::make_unique<VXValidator>();
    validator->setKakuro(board.get());
    EXPECT_TRUE(validator->isConnected());
    EXPECT_TRUE(validator->hasValidRuns());
    // Turned half round inside its border row and column, the layout of
    // white squares is the same.
    for (int row = 1; row < board->height; ++row)
        for (int column = 1; column < board->width; ++column)
            EXPECT_EQ(board->fieldAt(column, row).kind == WhiteField,
                board->fieldAt(board->width - column, board->height - row).kind == WhiteField)
                << column << "," << row;
}

TEST_P(LibraryPuzzle, HasExactlyOneSolutionWhichTheSolverFinds)
{
    SolutionCount counter(*board);
    ASSERT_TRUE(counter.everySquareInTwoRuns());
    ASSERT_EQ(counter.count(2), 1);
    EXPECT_EQ(solver->getStrategies(), AllStrategies);
    EXPECT_EQ(solver->solve(nullptr, nullptr), SolveSolved);
    EXPECT_TRUE(solver->isSolved(false));
    EXPECT_EQ(boardDigits(*board), counter.firstSolution());
}

TEST_P(LibraryPuzzle, DifficultyTableGivesItsRating)
{
    auto statistics = std::make_unique<VXStatistics>();
    {
        WorkingDirectory inLibrary(libraryDir());
        statistics->loadDifficultyTable();
    }
    const int level = solver->rateDifficulty();
    EXPECT_GE(level, 1);
    EXPECT_EQ(statistics->getDifficulty(GetParam()), level);
}

TEST(SolutionCount, TellsOneSolutionFromTwo)
{
    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(loadRows(*board, { "0:300:400", "4:-:-", "3:-:-" }));
    SolutionCount unique(*board);
    EXPECT_EQ(unique.count(5), 1);
    EXPECT_EQ(unique.firstSolution(), std::vector<std::string>({ "...", ".13", ".21" }));
    // 1 3 over 3 1 and 3 1 over 1 3 both add up to 4 every way.
    ASSERT_TRUE(loadRows(*board, { "0:400:400", "4:-:-", "4:-:-" }));
    SolutionCount two(*board);
    EXPECT_EQ(two.count(5), 2);
    EXPECT_EQ(two.count(1), 1);
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryPuzzle, ::testing::ValuesIn(libraryNumbers()),
    [](const ::testing::TestParamInfo<int>& info) {
        return "Puzzle" + std::to_string(info.param);
    });

TEST(PuzzleLibrary, HoldsAtLeastAHundredPuzzlesNumberedFromZero)
{
    const std::vector<int> numbers = libraryNumbers();
    ASSERT_GE(numbers.size(), 100u);
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i)
        EXPECT_EQ(numbers[i], i);
}

TEST(PuzzleLibrary, DifficultyTableListsEveryPuzzleOnceOverLevelsOneToFive)
{
    const std::vector<std::vector<int>> lines = difficultyLines();
    std::vector<int> listed;
    for (const std::vector<int>& line : lines)
        listed.insert(listed.end(), line.begin(), line.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, libraryNumbers());
    ASSERT_GE(lines.size(), 6u);
    EXPECT_TRUE(lines[0].empty()); // level 0: cannot be rated
    for (int level = 1; level <= 5; ++level)
        EXPECT_FALSE(lines[level].empty()) << "level " << level;
}

} // namespace

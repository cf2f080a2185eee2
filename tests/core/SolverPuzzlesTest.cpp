#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

#include "SolverSupport.h"

namespace {

int sweepsStarted = 0;
int sweepBudget = 0;

bool stopAfterBudget()
{
    ++sweepsStarted;
    return sweepsStarted > sweepBudget;
}

// A puzzle of the game's library, or of the outside folder with its solution
// file beside it.
struct PuzzleCase {
    bool outside;
    int number;
};

void PrintTo(const PuzzleCase& puzzle, std::ostream* out)
{
    *out << (puzzle.outside ? "outside " : "library ") << puzzle.number;
}

std::string caseName(const ::testing::TestParamInfo<PuzzleCase>& info)
{
    return (info.param.outside ? "Outside" : "Library") + std::to_string(info.param.number);
}

class SolvedPuzzles : public ::testing::TestWithParam<PuzzleCase> {
protected:
    void SetUp() override
    {
        const PuzzleCase puzzle = GetParam();
        if (puzzle.outside) {
            SKIP_WITHOUT_OUTSIDE_PUZZLES();
            ASSERT_TRUE(board->loadGame(sharedPuzzle(puzzle.number, "vxg").c_str()));
            solution = readSolution(sharedPuzzle(puzzle.number, "sol"));
        } else {
            // A library puzzle has one solution (checked with the library), so
            // the full solve gives it.
            ASSERT_TRUE(board->loadGame(libraryPuzzle(puzzle.number).c_str()));
            VXKakuro solved(*board);
            solver->setKakuro(&solved);
            ASSERT_EQ(solver->solve(nullptr, nullptr), SolveSolved);
            solution = boardDigits(solved);
        }
        ASSERT_EQ(static_cast<int>(solution.size()), board->height);
        solver->setKakuro(board.get());
    }
    // The solution's digit of a white field.
    int solutionDigit(int column, int row) { return solution[row][column] - '0'; }

    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
    std::unique_ptr<VXSolver> solver = makeSolver();
    std::vector<std::string> solution;
};

// Puzzles with a solution file to compare with; the library's puzzles are
// checked against a count of all their solutions in the library's own tests.
class SolutionFilePuzzles : public SolvedPuzzles { };

TEST_P(SolutionFilePuzzles, SolveToTheirSolutionWithEverySwitchOn)
{
    VXStatistics statistics;
    EXPECT_EQ(solver->solve(nullptr, &statistics), SolveSolved);
    EXPECT_TRUE(solver->isSolved(false));
    EXPECT_EQ(boardDigits(*board), solution);
}

// Without the match search some need a guess; giving up must leave every
// field with its solution digit among its candidates.
TEST_P(SolvedPuzzles, WeakerStrategiesStopShortOfNothingTrue)
{
    solver->setStrategies(AllStrategies & ~(Backtracking | MatchSearch));
    int result = solver->solve(nullptr, nullptr);
    EXPECT_TRUE(result == SolveSolved || result == SolveGiveUp) << result;
    for (int row = 0; row < board->height; ++row) {
        for (int column = 0; column < board->width; ++column) {
            const VXField& field = board->fieldAt(column, row);
            if (field.kind != WhiteField)
                continue;
            int digit = solutionDigit(column, row);
            EXPECT_TRUE(field.hints & (1 << (digit - 1))) << column << "," << row;
            EXPECT_TRUE(field.digit == 0 || field.digit == digit) << column << "," << row;
        }
    }
}

// Puzzles that the strategies finish without a guess.
class StrategyPuzzles : public SolvedPuzzles { };

TEST_P(StrategyPuzzles, TheStrategiesAloneSolveThem)
{
    solver->setStrategies(AllStrategies & ~Backtracking);
    EXPECT_EQ(solver->solve(nullptr, nullptr), SolveSolved);
    EXPECT_EQ(boardDigits(*board), solution);
}

std::vector<PuzzleCase> outsideCases()
{
    std::vector<PuzzleCase> cases;
    for (int number = 0; number < 10; ++number)
        cases.push_back({ true, number });
    return cases;
}

// 11, 12 and 24 are the library puzzles that need a guess; the others run
// from the smallest to the largest size.
INSTANTIATE_TEST_SUITE_P(Library, SolvedPuzzles,
    ::testing::Values(PuzzleCase { false, 0 }, PuzzleCase { false, 11 }, PuzzleCase { false, 12 },
        PuzzleCase { false, 24 }, PuzzleCase { false, 64 }, PuzzleCase { false, 109 }),
    caseName);
INSTANTIATE_TEST_SUITE_P(Library, StrategyPuzzles,
    ::testing::Values(PuzzleCase { false, 0 }, PuzzleCase { false, 42 }, PuzzleCase { false, 64 },
        PuzzleCase { false, 98 }, PuzzleCase { false, 109 }),
    caseName);
INSTANTIATE_TEST_SUITE_P(Outside, SolvedPuzzles, ::testing::ValuesIn(outsideCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Outside, StrategyPuzzles, ::testing::ValuesIn(outsideCases()), caseName);
INSTANTIATE_TEST_SUITE_P(
    Outside, SolutionFilePuzzles, ::testing::ValuesIn(outsideCases()), caseName);

// The solve as the rules put it, over the solver's public operations: the
// yardstick for the solver's own, which does not compute a group again that
// it has met in the same state.
int plainSolve(VXSolver& solver, bool (*stop)(), VXStatistics* statistics)
{
    solver.changed = true;
    solver.deadEnd = false;
    if (statistics)
        statistics->reset();
    while (!solver.snapshots.empty())
        solver.snapshots.pop();
    VXKakuro* board = solver.kakuro;
    if (!board)
        return SolveError;
    for (;;) {
        if (stop && stop())
            return SolveTimeout;
        solver.changed = false;
        for (int row = 0; row < board->height && !solver.deadEnd; ++row) {
            for (int column = 0; column < board->width && !solver.deadEnd; ++column) {
                const VXField& head = board->fieldAt(column, row);
                if (head.kind != SplitField)
                    continue;
                if (head.acrossSum > 0)
                    solver.computeGroupHints(column, row, true, statistics);
                if (!solver.deadEnd && head.downSum > 0)
                    solver.computeGroupHints(column, row, false, nullptr);
            }
        }
        if (solver.isSolved(false))
            return SolveSolved;
        if (solver.changed && !solver.deadEnd)
            continue;
        if (!(solver.strategies & Backtracking))
            return solver.deadEnd ? SolveDeadEnd : SolveGiveUp;
        bool guessed = false;
        while (!guessed) {
            int candidate = 0;
            if (solver.deadEnd) {
                if (statistics)
                    statistics->addStrategyCount(StrategyBacktrack, false);
                if (!solver.snapshots.empty()) {
                    board->setHintSnapshot(solver.snapshots.top());
                    candidate = solver.snapshots.top().candidate + 1;
                    solver.snapshots.pop();
                }
            }
            VXGuess guess = solver.findGuess(candidate);
            if (statistics)
                statistics->addStrategyCount(StrategyBacktrack, true);
            if (guess.digit > 0) {
                VXSnapshot snapshot = board->getHintSnapshot();
                snapshot.candidate = candidate;
                solver.snapshots.push(snapshot);
                board->fieldAt(guess.column, guess.row).hints = 1 << (guess.digit - 1);
                board->fieldAt(guess.column, guess.row).digit = guess.digit;
                solver.deadEnd = false;
                solver.changed = true;
                guessed = true;
            } else if (solver.snapshots.empty()) {
                return solver.deadEnd ? SolveDeadEnd : SolveGiveUp;
            } else {
                solver.deadEnd = true;
            }
        }
    }
}

// Marks and digits put in by hand, right or wrong, so that solves meet dead
// ends, guesses and retreats.
void scribble(VXKakuro& board, std::mt19937& random, int rarity)
{
    for (VXField& field : board.fields) {
        if (field.kind != WhiteField)
            continue;
        int roll = random() % rarity;
        if (roll < 4)
            field.hints = static_cast<int>(random() % 0x200);
        else if (roll == 4)
            field.digit = 1 + static_cast<int>(random() % 9);
    }
}

// Library puzzles with and without guesses, and the outside ones when present.
std::vector<std::string> comparedPuzzles()
{
    std::vector<std::string> paths;
    for (int number : { 11, 12, 24, 42, 64, 109 })
        paths.push_back(libraryPuzzle(number));
    for (int number = 0; number < 10 && haveOutsidePuzzles(); ++number)
        paths.push_back(sharedPuzzle(number, "vxg"));
    return paths;
}

// Solves the board with the solver and a copy with the plain solve, both
// under the same switches and sweep budget; returns the solve result after
// checking that everything the solve leaves agrees.
int expectSameSolve(const VXKakuro& puzzle, unsigned int mask, int budget)
{
    static auto solver = makeSolver();
    static auto plain = makeSolver();
    auto board = std::make_unique<VXKakuro>(puzzle);
    auto copy = std::make_unique<VXKakuro>(puzzle);
    solver->setStrategies(mask);
    plain->setStrategies(mask);
    solver->setKakuro(board.get());
    plain->setKakuro(copy.get());
    sweepBudget = budget;
    VXStatistics statistics;
    VXStatistics expected;

    sweepsStarted = 0;
    const int got = solver->solve(stopAfterBudget, &statistics);
    const int sweeps = sweepsStarted;
    sweepsStarted = 0;
    const int want = plainSolve(*plain, stopAfterBudget, &expected);

    EXPECT_EQ(got, want);
    EXPECT_EQ(sweeps, sweepsStarted);
    EXPECT_EQ(std::memcmp(board->fields, copy->fields, sizeof board->fields), 0);
    EXPECT_EQ(countersOf(statistics), countersOf(expected));
    EXPECT_EQ(statistics.getTotalCount(), expected.getTotalCount());
    EXPECT_EQ(solver->snapshots.size(), plain->snapshots.size());
    EXPECT_EQ(solver->changed, plain->changed);
    EXPECT_EQ(solver->deadEnd, plain->deadEnd);
    // Without statistics the solve must end the same way.
    board = std::make_unique<VXKakuro>(puzzle);
    solver->setKakuro(board.get());
    sweepsStarted = 0;
    EXPECT_EQ(solver->solve(stopAfterBudget, nullptr), want);
    EXPECT_EQ(std::memcmp(board->fields, copy->fields, sizeof board->fields), 0);
    return want;
}

TEST(SolveDriver, GivesWhatThePlainSolveGives)
{
    std::mt19937 random(1107);
    const unsigned int masks[] = { 0xFF, 0xBF, 0x8F, 0x9F, 0xE3, 0x7F, 0x81, 0x3F, 0x0F };
    int results[4] = {};
    for (const std::string& puzzle : comparedPuzzles()) {
        for (int round = 0; round < 6; ++round) {
            auto board = std::make_unique<VXKakuro>();
            ASSERT_TRUE(board->loadGame(puzzle.c_str()));
            if (round > 0)
                scribble(*board, random, 40 * round);
            const unsigned int mask = masks[random() % 9];
            SCOPED_TRACE("puzzle " + puzzle + " round " + std::to_string(round) + " mask "
                + std::to_string(mask));
            ++results[expectSameSolve(*board, mask, 40)];
        }
    }
    // The rounds reach every ending but the error.
    EXPECT_GT(results[SolveSolved], 0);
    EXPECT_GT(results[SolveGiveUp] + results[SolveDeadEnd], 0);
    EXPECT_GT(results[SolveTimeout], 0);
}

// Every strategy mask, each on a library puzzle and on a random puzzle with
// several solutions (so guesses, dead ends and retreats), some of them with
// marks and digits put in by hand.
TEST(SolveDriver, GivesWhatThePlainSolveGivesUnderEveryMask)
{
    std::mt19937 random(2024);
    int results[4] = {};
    for (unsigned int mask = 0; mask <= AllStrategies; ++mask) {
        auto library = std::make_unique<VXKakuro>();
        const int number = static_cast<int>(mask * 7 % 60);
        ASSERT_TRUE(library->loadGame(libraryPuzzle(number).c_str()));
        auto made = std::make_unique<VXKakuro>();
        const int size = 6 + static_cast<int>(mask % 7);
        while (!makeRandomPuzzle(*made, size, size, 75, 5, random)) { }
        if (mask % 3 == 0)
            scribble(*made, random, 30);
        if (mask % 4 == 1) // clues no run can reach, some of them past 255
            for (VXField& field : made->fields)
                field.acrossSum += field.acrossSum > 0 && random() % 8 == 0 ? 256 : 0;
        for (const VXKakuro* board : { library.get(), made.get() }) {
            SCOPED_TRACE("mask " + std::to_string(mask) + " library " + std::to_string(number)
                + (board == made.get() ? " random" : ""));
            ++results[expectSameSolve(*board, mask, 300)];
            if (::testing::Test::HasFailure())
                return;
        }
    }
    EXPECT_GT(results[SolveSolved], 0);
    EXPECT_GT(results[SolveGiveUp], 0);
    EXPECT_GT(results[SolveDeadEnd], 0);
    EXPECT_GT(results[SolveTimeout], 0);
}

// Puzzles that need guesses, whole solves with every switch on: the library's
// that do, copies of them laid side by side, and larger random ones.
TEST(SolveDriver, GivesWhatThePlainSolveGivesOnPuzzlesThatNeedGuesses)
{
    std::vector<std::unique_ptr<VXKakuro>> boards;
    for (int number : { 11, 12, 24 }) {
        auto puzzle = std::make_unique<VXKakuro>();
        ASSERT_TRUE(puzzle->loadGame(libraryPuzzle(number).c_str()));
        auto tiled = std::make_unique<VXKakuro>();
        ASSERT_TRUE(tileBoard(*puzzle, 2, 2, *tiled));
        boards.push_back(std::move(puzzle));
        boards.push_back(std::move(tiled));
    }
    std::mt19937 random(17);
    for (int size : { 12, 16, 16, 20 }) {
        boards.push_back(std::make_unique<VXKakuro>());
        while (!makeRandomPuzzle(*boards.back(), size, size, 70, 6, random)) { }
    }
    for (size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE("board " + std::to_string(i));
        VXStatistics statistics;
        auto probe = std::make_unique<VXKakuro>(*boards[i]);
        auto solver = makeSolver();
        solver->setKakuro(probe.get());
        sweepsStarted = 0;
        sweepBudget = 5000;
        ASSERT_EQ(solver->solve(stopAfterBudget, &statistics), SolveSolved);
        EXPECT_GT(statistics.getStrategyCount(StrategyBacktrack, true), 0);
        EXPECT_EQ(expectSameSolve(*boards[i], AllStrategies, 5000), SolveSolved);
    }
}

// A white square whose left and upper neighbours are blocked lies in no clued
// run, so no sweep touches it; a retreat still gives it the digit its hints
// stand for. Such squares, with a digit at odds with their hints, go into a
// puzzle that retreats.
TEST(SolveDriver, RetreatsGiveUntouchedSquaresTheDigitOfTheirHints)
{
    auto board = std::make_unique<VXKakuro>();
    ASSERT_TRUE(board->loadGame(libraryPuzzle(24).c_str()));
    const auto blocked = [&](int column, int row) {
        return column < 0 || row < 0 || board->fieldAt(column, row).kind == BlockedField;
    };
    int strays = 0;
    for (int row = 0; row < board->height; ++row) {
        for (int column = 0; column < board->width; ++column) {
            VXField& field = board->fieldAt(column, row);
            if (field.kind != BlockedField || !blocked(column - 1, row)
                || !blocked(column, row - 1))
                continue;
            field.kind = WhiteField;
            field.digit = 5;
            field.hints = strays++ % 2 ? 0 : 1 << 2; // no candidate, or the digit 3
        }
    }
    ASSERT_GT(strays, 1);
    VXStatistics statistics;
    auto probe = std::make_unique<VXKakuro>(*board);
    auto solver = makeSolver();
    solver->setKakuro(probe.get());
    sweepBudget = 5000;
    ASSERT_EQ(solver->solve(stopAfterBudget, &statistics), SolveSolved);
    EXPECT_GT(statistics.getStrategyCount(StrategyBacktrack, false), 0);
    EXPECT_EQ(expectSameSolve(*board, AllStrategies, 5000), SolveSolved);
}

} // namespace

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>

#include "SolverSupport.h"
#include "VXOutcomeTable.h"
#include "VXSweepState.h"

namespace {

int sweepsStarted = 0;
int sweepBudget = 0;

bool countSweeps()
{
    ++sweepsStarted;
    return false;
}

bool stopAtOnce()
{
    ++sweepsStarted;
    return true;
}

// Stops once the budget of sweeps is spent.
bool stopAfterBudget()
{
    ++sweepsStarted;
    return sweepsStarted > sweepBudget;
}

// The 2 by 2 block with every clue 3 has two solutions.
const std::vector<std::string> TwoSolutions = { "0:300:300", "3:-:-", "3:-:-" };
// Its rows add up to 6 and its columns to 7: no solution.
const std::vector<std::string> NoSolution = { "0:300:400", "3:-:-", "3:-:-" };
// One field in a run of its own; its column holds no clue.
const std::vector<std::string> OneField = { "0:0:0", "3:-:0", "0:0:0" };
const std::vector<std::string> Example = { "0:300:400", "4:-:-", "3:-:-" };

class Driver : public ::testing::Test {
protected:
    void load(const std::vector<std::string>& rows)
    {
        ASSERT_TRUE(loadRows(*board, rows));
        solver->setKakuro(board.get());
    }
    VXField& at(int column, int row) { return board->fieldAt(column, row); }
    // The digits of the white fields in use, row by row.
    std::string digits()
    {
        std::string text;
        for (int row = 0; row < board->height; ++row) {
            for (int column = 0; column < board->width; ++column) {
                const VXField& field = at(column, row);
                if (field.kind == WhiteField)
                    text += static_cast<char>('0' + field.digit);
            }
        }
        return text;
    }
    int solve(bool (*stop)() = countSweeps)
    {
        sweepsStarted = 0;
        return solver->solve(stop, &statistics);
    }
    int backtracks(bool flag) { return statistics.getStrategyCount(StrategyBacktrack, flag); }

    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
    std::unique_ptr<VXSolver> solver = makeSolver();
    VXStatistics statistics;
};

TEST_F(Driver, FindGuessTakesTheFirstFieldWithTheFewestCandidates)
{
    board->init(5, 4); // every field white, without candidates
    solver->setKakuro(board.get());
    at(1, 1).hints = 0x7;
    at(3, 1).hints = 0x6;
    at(2, 2).hints = 0x30;
    struct {
        int skip, column, row, digit;
    } cases[] = { { 0, 3, 1, 2 }, { 1, 3, 1, 3 }, { 2, -1, -1, -1 } };
    for (const auto& c : cases) {
        VXGuess guess = solver->findGuess(c.skip);
        EXPECT_EQ(guess.column, c.column) << c.skip;
        EXPECT_EQ(guess.row, c.row) << c.skip;
        EXPECT_EQ(guess.digit, c.digit) << c.skip;
    }
}

TEST_F(Driver, FindGuessPassesOverTheRowOfACandidateAboveNine)
{
    board->init(5, 4);
    solver->setKakuro(board.get());
    at(1, 1).hints = 0x201; // digit 1 and bit 9
    at(3, 1).hints = 0x6;
    at(2, 2).hints = 0x30;
    VXGuess first = solver->findGuess(0);
    EXPECT_EQ(first.column, 1);
    EXPECT_EQ(first.digit, 1);
    VXGuess second = solver->findGuess(1);
    EXPECT_EQ(second.column, 2);
    EXPECT_EQ(second.row, 2);
    EXPECT_EQ(second.digit, 6);
}

TEST_F(Driver, FindGuessNeedsTwoToNineCandidates)
{
    board->init(5, 4);
    solver->setKakuro(board.get());
    at(1, 1).hints = 0x4;
    at(2, 1).hints = 0x3FF;
    at(1, 2).hints = 0x10000; // no bit among 0 to 15
    EXPECT_EQ(solver->findGuess(0).digit, -1);
    EXPECT_EQ(solver->findGuess(0).column, -1);
    EXPECT_EQ(makeSolver()->findGuess(0).row, -1); // no board
}

struct RunCase {
    const char* name;
    int clue;
    std::vector<int> digits;
    bool solved;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class SolvedCheck : public Driver, public ::testing::WithParamInterface<RunCase> { };

TEST_P(SolvedCheck, NeedsDistinctDigitsAddingUpToTheClue)
{
    const RunCase& c = GetParam();
    load({ "0:0:0:0", std::to_string(c.clue) + ":-:-:-", "0:0:0:0" });
    for (size_t i = 0; i < c.digits.size(); ++i) {
        at(1 + static_cast<int>(i), 1).digit = c.digits[i];
        at(1 + static_cast<int>(i), 1).altDigit = c.digits[i];
    }
    EXPECT_EQ(solver->isSolved(false), c.solved);
    EXPECT_EQ(solver->isSolved(true), c.solved);
}

INSTANTIATE_TEST_SUITE_P(Runs, SolvedCheck,
    ::testing::Values(RunCase { "Ascending", 6, { 1, 2, 3 }, true },
        RunCase { "AnyOrder", 6, { 3, 1, 2 }, true },
        RunCase { "EmptyField", 3, { 1, 2, 0 }, false },
        RunCase { "RepeatedDigit", 5, { 1, 1, 3 }, false },
        RunCase { "WrongSum", 7, { 1, 2, 3 }, false },
        RunCase { "DigitAboveNine", 12, { 10, 1, 1 }, false },
        RunCase { "NegativeDigit", 5, { -1, 2, 4 }, false }),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST_F(Driver, SolvedCheckReadsTheChosenDigitSlot)
{
    load({ "0:0:0", "3:-:-", "0:0:0" });
    at(1, 1).altDigit = 1;
    at(2, 1).altDigit = 2;
    EXPECT_TRUE(solver->isSolved(true));
    EXPECT_FALSE(solver->isSolved(false));
}

TEST_F(Driver, SolvedCheckOnBoardsWithoutRunsToCheck)
{
    EXPECT_FALSE(solver->isSolved(false)); // no board
    solver->setKakuro(board.get());
    EXPECT_TRUE(solver->isSolved(false)); // empty board
    board->init(5, 5);
    EXPECT_TRUE(solver->isSolved(false)); // no clues
    at(0, 2) = { SplitField, 0, 0, 0, -4, 0 };
    EXPECT_TRUE(solver->isSolved(false)); // clues of 0 and below
    load({ "0:0:0", "10:0:0", "0:0:0" });
    EXPECT_FALSE(solver->isSolved(false)); // a clue with an empty run
}

TEST_F(Driver, SolveWithoutABoardIsAnErrorAfterTheReset)
{
    statistics.addStrategyCount(StrategyGet, true);
    solver->snapshots.push(VXSnapshot());
    EXPECT_EQ(solve(), SolveError);
    EXPECT_EQ(statistics.getTotalCount(), 0);
    EXPECT_TRUE(solver->snapshots.empty());
    EXPECT_FALSE(solver->deadEnd);
}

TEST_F(Driver, ASolvedBoardTakesOneSweep)
{
    load(Example);
    at(1, 1).digit = 1;
    at(2, 1).digit = 3;
    at(1, 2).digit = 2;
    at(2, 2).digit = 1;
    EXPECT_EQ(solve(), SolveSolved);
    EXPECT_EQ(sweepsStarted, 1);
    EXPECT_EQ(solve(stopAtOnce), SolveTimeout);
    EXPECT_EQ(sweepsStarted, 1);
}

TEST_F(Driver, AStopAtOnceTouchesNothing)
{
    load(Example);
    EXPECT_EQ(solve(stopAtOnce), SolveTimeout);
    EXPECT_EQ(digits(), "0000");
    EXPECT_EQ(at(1, 1).hints, 0);
}

TEST_F(Driver, SolvesTheExampleWithoutAStopCallback)
{
    load(Example);
    EXPECT_EQ(solver->solve(nullptr, &statistics), SolveSolved);
    EXPECT_EQ(digits(), "1321");
    EXPECT_EQ(at(2, 1).hints, 0x4);
    EXPECT_EQ(backtracks(true) + backtracks(false), 0);
}

TEST_F(Driver, StatisticsCountTheAcrossGroupsOnly)
{
    ASSERT_TRUE(board->loadGame(libraryPuzzle(42).c_str()));
    solver->setKakuro(board.get());
    int acrossPairs = 0;
    for (int row = 0; row < board->height; ++row) {
        for (int column = 0; column < board->width; ++column) {
            int length = board->getGroup(column, row, true).length;
            acrossPairs += length * (length - 1);
        }
    }
    solver->setStrategies(AllStrategies & ~Backtracking);
    EXPECT_EQ(solve(), SolveSolved);
    // No dead end: every sweep computes every across group.
    EXPECT_EQ(statistics.getStrategyCount(StrategyGet, true)
            + statistics.getStrategyCount(StrategyGet, false),
        acrossPairs * sweepsStarted);
}

TEST_F(Driver, TimeoutLeavesWhatTheSweepsReached)
{
    ASSERT_TRUE(board->loadGame(libraryPuzzle(42).c_str()));
    solver->setKakuro(board.get());
    sweepBudget = 2;
    EXPECT_EQ(solve(stopAfterBudget), SolveTimeout);
    EXPECT_EQ(sweepsStarted, 3);
    EXPECT_FALSE(solver->isSolved(false));
    EXPECT_NE(digits().find_first_not_of('0'), std::string::npos);
}

TEST_F(Driver, GivesUpWithoutBacktrackingAndGuessesWithIt)
{
    load(TwoSolutions);
    solver->setStrategies(AllStrategies & ~Backtracking);
    EXPECT_EQ(solve(), SolveGiveUp);
    EXPECT_EQ(digits(), "0000");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(at(1 + i % 2, 1 + i / 2).hints, 0x3);

    solver->setStrategies(AllStrategies);
    EXPECT_EQ(solve(), SolveSolved);
    EXPECT_EQ(digits(), "1221"); // the first field's lower candidate
    EXPECT_EQ(backtracks(true), 1);
    EXPECT_EQ(backtracks(false), 0);
}

TEST_F(Driver, DeadEndWithoutBacktrackingStopsInTheSweep)
{
    load(NoSolution);
    solver->setStrategies(AllStrategies & ~Backtracking);
    EXPECT_EQ(solve(), SolveDeadEnd);
    EXPECT_TRUE(solver->deadEnd);
    EXPECT_EQ(backtracks(true) + backtracks(false), 0);
}

// A clue one too high leaves a library puzzle without a solution, which the
// sweeps find without a guess. Backtracking still guesses from there: it
// tries both candidates of the guessed field and ends on the hint state of
// the first dead end.
TEST_F(Driver, DeadEndAfterBacktrackingRestoresTheStateBeforeTheFirstGuess)
{
    auto loadBroken = [this]() {
        ASSERT_TRUE(board->loadGame(libraryPuzzle(42).c_str()));
        solver->setKakuro(board.get());
        at(1, 1).acrossSum += 1;
    };
    loadBroken();
    solver->setStrategies(AllStrategies & ~Backtracking);
    EXPECT_EQ(solve(), SolveDeadEnd);
    auto atDeadEnd = std::make_unique<VXKakuro>(*board);

    loadBroken();
    solver->setStrategies(AllStrategies);
    EXPECT_EQ(solve(), SolveDeadEnd);
    EXPECT_EQ(backtracks(true), 3); // two guesses and the search for a third
    EXPECT_EQ(backtracks(false), 3); // the first dead end and one under each guess
    for (int row = 0; row < board->height; ++row) {
        for (int column = 0; column < board->width; ++column) {
            EXPECT_EQ(at(column, row).hints, atDeadEnd->fieldAt(column, row).hints);
            EXPECT_EQ(at(column, row).digit, atDeadEnd->fieldAt(column, row).digit);
        }
    }
}

struct GuessCase {
    const char* name;
    int clue, hints;
    unsigned int strategies;
    int result, digit, hintsAfter, backtracks, retreats;
};

void PrintTo(const GuessCase& c, std::ostream* os)
{
    *os << c.name;
}

class Guessing : public Driver, public ::testing::WithParamInterface<GuessCase> { };

// With Backtracking alone nothing narrows the lone field: each guess either
// solves the board or is given up, which counts as a dead end under a guess.
TEST_P(Guessing, TriesTheCandidatesInAscendingOrder)
{
    const GuessCase& c = GetParam();
    load(OneField);
    at(0, 1).acrossSum = c.clue;
    at(1, 1).hints = c.hints;
    solver->setStrategies(c.strategies);
    EXPECT_EQ(solve(), c.result);
    EXPECT_EQ(at(1, 1).digit, c.digit);
    EXPECT_EQ(at(1, 1).hints, c.hintsAfter);
    EXPECT_EQ(backtracks(true), c.backtracks);
    EXPECT_EQ(backtracks(false), c.retreats);
}

INSTANTIATE_TEST_SUITE_P(Candidates, Guessing,
    ::testing::Values(
        GuessCase { "ThirdCandidateSolves", 3, 0x7, Backtracking, SolveSolved, 3, 0x4, 5, 2 },
        GuessCase { "NoCandidateSolves", 5, 0x7, Backtracking, SolveDeadEnd, 0, 0x7, 7, 3 },
        GuessCase {
            "OneCandidateEverywhereGivesUp", 5, 0x1, Backtracking, SolveGiveUp, 1, 0x1, 1, 0 },
        GuessCase { "OneCandidateWithoutBacktracking", 5, 0x1, 0, SolveGiveUp, 1, 0x1, 0, 0 }),
    [](const ::testing::TestParamInfo<GuessCase>& info) { return info.param.name; });

// The guess bookkeeping asks the fast check of every white field; it must
// give what the restore rule gives for every value a snapshot can hold.
TEST(RestoredDigit, FastCheckAgreesWithTheRule)
{
    for (int hints = INT16_MIN; hints <= INT16_MAX; ++hints) {
        for (int digit = -1; digit <= 10; ++digit) {
            ASSERT_EQ(isRestoredDigit(digit, hints), digit == restoredDigit(hints))
                << "digit " << digit << ", hints " << hints;
        }
    }
}

VXSolver* solverInCallback = nullptr;
bool solvingInCallback = false;

bool noteSolving()
{
    solvingInCallback = solverInCallback->isSolving();
    return false;
}

TEST_F(Driver, KnowsThatItIsSolvingOnlyDuringTheSolve)
{
    load(Example);
    solverInCallback = solver.get();
    EXPECT_FALSE(solver->isSolving());
    EXPECT_EQ(solver->solve(noteSolving, nullptr), SolveSolved);
    EXPECT_TRUE(solvingInCallback);
    EXPECT_FALSE(solver->isSolving());
}

#ifndef NDEBUG
// What the stop callback must not do: the caches of the running solve rest
// on the switches, the table, the board and the flags staying put.
struct ForbiddenCall {
    const char* name;
    void (*call)(VXSolver& solver);
};

void PrintTo(const ForbiddenCall& c, std::ostream* os)
{
    *os << c.name;
}

ForbiddenCall forbidden;

bool callForbidden()
{
    forbidden.call(*solverInCallback);
    return false;
}

class DuringASolve : public Driver, public ::testing::WithParamInterface<ForbiddenCall> { };

TEST_P(DuringASolve, TheSolverAssertsOnWhatWouldBreakItsCaches)
{
    load(Example);
    solverInCallback = solver.get();
    forbidden = GetParam();
    EXPECT_DEATH(solver->solve(callForbidden, nullptr), "during a solve|stop callback");
}

INSTANTIATE_TEST_SUITE_P(Debug, DuringASolve,
    ::testing::Values(ForbiddenCall { "setStrategies",
                          [](VXSolver& s) { s.setStrategies(AllStrategies & ~CliqueSearch); } },
        ForbiddenCall { "setKakuro", [](VXSolver& s) { s.setKakuro(s.kakuro); } },
        ForbiddenCall { "loadGroupHints", [](VXSolver& s) { s.loadGroupHints("."); } },
        ForbiddenCall { "resetChanged", [](VXSolver& s) { s.resetChanged(); } },
        ForbiddenCall {
            "computeGroupHints", [](VXSolver& s) { s.computeGroupHints(0, 1, true, nullptr); } },
        ForbiddenCall { "solve", [](VXSolver& s) { s.solve(nullptr, nullptr); } }),
    [](const ::testing::TestParamInfo<ForbiddenCall>& info) { return info.param.name; });

// What the sweep state's caches rely on, broken one at a time: a memo
// remembered over one in force would count its group twice, a restore
// without a guess has no stretch to write back, a store at a black square has
// no groups to forget, and a key past a group's length overruns the key.
struct BrokenInvariant {
    const char* name;
    void (*breakIt)(VXSweepState& state);
    const char* message;
};

void PrintTo(const BrokenInvariant& c, std::ostream* os)
{
    *os << c.name;
}

class SweepStateMisuse : public Driver, public ::testing::WithParamInterface<BrokenInvariant> { };

TEST_P(SweepStateMisuse, Asserts)
{
    load(Example);
    auto state = std::make_unique<VXSweepState>();
    state->prepare(*board);
    EXPECT_DEATH(GetParam().breakIt(*state), GetParam().message);
}

const VXOutcomeTable::GroupOutcome NoChange = {};

INSTANTIATE_TEST_SUITE_P(Debug, SweepStateMisuse,
    ::testing::Values(BrokenInvariant { "RememberOverAMemoInForce",
                          [](VXSweepState& s) {
                              s.remember(0, 0, NoChange);
                              s.remember(0, 0, NoChange);
                          },
                          "in force" },
        BrokenInvariant { "RestoreWithoutAGuess",
            [](VXSweepState& s) {
                static VXSnapshot snapshot = {};
                s.restoreGuess(snapshot);
            },
            "without an open guess" },
        BrokenInvariant {
            "StoreOffTheWhiteFields", [](VXSweepState& s) { s.storeField(0, 1, 1); }, "not white" },
        BrokenInvariant { "KeyLongerThanAGroup",
            [](VXSweepState& s) {
                int key[VXOutcomeTable::KeyWords] = { MaxGroupLength + 1, 45 };
                bool added;
                s.outcomes.findOrAdd(key, added);
            },
            "longer than a group" }),
    [](const ::testing::TestParamInfo<BrokenInvariant>& info) { return info.param.name; });
#endif

// The memo assert's other side: a write through a group drops its memos, so
// the group may be remembered again.
TEST_F(Driver, AStoreThroughAGroupForgetsItsMemos)
{
    load(Example);
    auto state = std::make_unique<VXSweepState>();
    state->prepare(*board);
    const VXOutcomeTable::GroupOutcome noChange = {};
    for (int flag = 0; flag < 2; ++flag)
        state->remember(0, flag, noChange);
    const VXSweepState::Run& group = state->groups[0];
    ASSERT_EQ(state->toVisit[0].next(0), 1);
    state->storeField(group.first, 1, 1);
    EXPECT_FALSE(state->memos[0].known);
    EXPECT_FALSE(state->memos[1].known);
    EXPECT_EQ(state->toVisit[0].next(0), 0);
    state->remember(0, 0, noChange);
    EXPECT_TRUE(state->memos[0].known);
}

// A puzzle of the library solved with a stop callback, and what the solve
// left: the polls, the board and the counters.
class LibrarySolve : public Driver {
protected:
    struct Outcome {
        int result, sweeps;
        std::vector<std::string> digits;
        std::vector<int> hints, counters;
    };
    Outcome solveLibrary(int number, bool (*stop)())
    {
        EXPECT_TRUE(board->loadGame(libraryPuzzle(number).c_str()));
        solver->setKakuro(board.get());
        Outcome outcome;
        outcome.result = solve(stop);
        outcome.sweeps = sweepsStarted;
        outcome.digits = boardDigits(*board);
        for (const VXField& field : board->fields)
            outcome.hints.push_back(field.hints);
        outcome.counters = countersOf(statistics);
        return outcome;
    }
    static void expectSame(const Outcome& actual, const Outcome& expected)
    {
        EXPECT_EQ(actual.result, expected.result);
        EXPECT_EQ(actual.sweeps, expected.sweeps);
        EXPECT_EQ(actual.digits, expected.digits);
        EXPECT_EQ(actual.hints, expected.hints);
        EXPECT_EQ(actual.counters, expected.counters);
    }
};

struct CallbackThrew { };

bool throwAtThirdPoll()
{
    if (++sweepsStarted == 3)
        throw CallbackThrew {};
    return false;
}

// Only a solve's normal return used to end it: after a stop callback threw,
// the solver refused every setter and every later solve for good.
TEST_F(LibrarySolve, AnExceptionFromTheStopCallbackLeavesTheSolverFree)
{
    ASSERT_TRUE(board->loadGame(libraryPuzzle(11).c_str()));
    solver->setKakuro(board.get());
    EXPECT_THROW(solve(throwAtThirdPoll), CallbackThrew);
    EXPECT_FALSE(solver->isSolving());
    constexpr unsigned int Switches = AllStrategies & ~CliqueSearch;
    solver->setStrategies(Switches);
    EXPECT_EQ(solver->getStrategies(), Switches);
    const Outcome after = solveLibrary(11, countSweeps);

    solver = makeSolver(Switches);
    expectSame(after, solveLibrary(11, countSweeps));
}

// A strategy step that the stop callback runs on a group of its own.
struct CallbackStep {
    const char* name;
    void (*run)(VXSolver& solver, const VXGroup& group, VXStatistics* statistics);
};

void PrintTo(const CallbackStep& c, std::ostream* os)
{
    *os << c.name;
}

CallbackStep callbackStep;
VXStatistics callbackStatistics;
bool callbackRaisedDeadEnd = false;

bool runStepOnOwnGroup()
{
    ++sweepsStarted;
    // Its fields hold only 8 and 9, and its clue is 3: no digit is left.
    callbackStep.run(*solverInCallback, makeGroup(3, { 0x180, 0x180 }), &callbackStatistics);
    callbackRaisedDeadEnd = callbackRaisedDeadEnd || solverInCallback->deadEnd;
    return false;
}

// A puzzle that the switches solve alone.
struct SolvedAlone {
    unsigned int switches;
    int puzzle;
};

void PrintTo(const SolvedAlone& c, std::ostream* os)
{
    *os << "switches " << c.switches << ", puzzle " << c.puzzle;
}

class StepsFromTheCallback
    : public LibrarySolve,
      public ::testing::WithParamInterface<std::tuple<CallbackStep, SolvedAlone>> { };

// The dead end that such a step raised for its group used to reach the
// running solve, which then ended as a dead end or retreated from a guess.
TEST_P(StepsFromTheCallback, LeaveTheRunningSolveAsItIsAlone)
{
    const SolvedAlone setting = std::get<1>(GetParam());
    solver = makeSolver(setting.switches);
    const Outcome alone = solveLibrary(setting.puzzle, countSweeps);
    ASSERT_EQ(alone.result, SolveSolved);

    solverInCallback = solver.get();
    callbackStep = std::get<0>(GetParam());
    callbackRaisedDeadEnd = false;
    const Outcome disturbed = solveLibrary(setting.puzzle, runStepOnOwnGroup);
    EXPECT_TRUE(callbackRaisedDeadEnd);
    expectSame(disturbed, alone);
}

// The steps that can raise the dead-end flag, alone and in the pipeline.
const CallbackStep DeadEndSteps[] = {
    { "getHints", [](VXSolver& s, const VXGroup& g, VXStatistics* st) { s.getHints(g, st); } },
    { "applyStrategies",
        [](VXSolver& s, const VXGroup& g, VXStatistics* st) { s.applyStrategies(g, st); } },
};

INSTANTIATE_TEST_SUITE_P(Steps, StepsFromTheCallback,
    ::testing::Combine(::testing::ValuesIn(DeadEndSteps),
        ::testing::Values(
            SolvedAlone { AllStrategies, 11 }, SolvedAlone { AllStrategies & ~Backtracking, 42 })),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param).switches & Backtracking ? "" : "WithoutBacktracking");
    });

#ifdef NDEBUG
// Without the asserts the same calls are refused, before they change anything.

// What a caller can see of the solver and its board.
struct SolverView {
    const VXKakuro* board;
    unsigned int strategies;
    bool deadEnd, changed, solving;
    size_t guesses;
    std::vector<int> fields; // digit and hints of every field
    std::vector<int> table; // every group-hint record
    std::vector<int> counters;

    bool operator==(const SolverView& o) const
    {
        return std::tie(
                   board, strategies, deadEnd, changed, solving, guesses, fields, table, counters)
            == std::tie(o.board, o.strategies, o.deadEnd, o.changed, o.solving, o.guesses, o.fields,
                o.table, o.counters);
    }
};

SolverView viewOf(const VXSolver& solver, const VXStatistics& statistics)
{
    SolverView view { solver.kakuro, solver.strategies, solver.deadEnd, solver.changed,
        solver.isSolving(), solver.snapshots.size(), {}, {}, countersOf(statistics) };
    for (const VXField& field : solver.kakuro->fields) {
        view.fields.push_back(field.digit);
        view.fields.push_back(field.hints);
    }
    for (const VXGroupHint& record : solver.groupHints) {
        for (int value :
            { record.length, record.sum, record.bits, record.commonBits, record.unusedBits })
            view.table.push_back(value);
    }
    return view;
}

constexpr int NoAnswer = INT_MIN; // a setter without a return value

struct RefusedCall {
    const char* name;
    int (*call)(VXSolver& solver, VXStatistics* statistics);
    int answer; // what the refusal answers
};

void PrintTo(const RefusedCall& c, std::ostream* os)
{
    *os << c.name;
}

RefusedCall refused;
VXStatistics* statisticsInCallback = nullptr;
std::string notRefused; // the first call that was not refused, and how

bool callRefused()
{
    ++sweepsStarted;
    const SolverView before = viewOf(*solverInCallback, *statisticsInCallback);
    const int answer = refused.call(*solverInCallback, statisticsInCallback);
    if (!notRefused.empty())
        return false;
    if (refused.answer != NoAnswer && answer != refused.answer)
        notRefused
            = "poll " + std::to_string(sweepsStarted) + " answered " + std::to_string(answer);
    else if (!(viewOf(*solverInCallback, *statisticsInCallback) == before))
        notRefused = "poll " + std::to_string(sweepsStarted) + " changed the solver or its board";
    return false;
}

// The first split square with an across clue.
int firstAcrossHead(const VXKakuro& board, int& row)
{
    for (row = 0; row < board.height; ++row)
        for (int column = 0; column < board.width; ++column)
            if (board.fieldAt(column, row).kind == SplitField
                && board.fieldAt(column, row).acrossSum)
                return column;
    return -1;
}

class RefusedDuringASolve : public LibrarySolve,
                            public ::testing::WithParamInterface<RefusedCall> { };

// A solve started from the stop callback once emptied the running solve's
// guesses and reset its caches: puzzle 011 then ended on a dead end.
TEST_P(RefusedDuringASolve, LeavesTheRunningSolveAsItIsAlone)
{
    const Outcome alone = solveLibrary(11, countSweeps);
    ASSERT_EQ(alone.result, SolveSolved);

    solverInCallback = solver.get();
    statisticsInCallback = &statistics;
    refused = GetParam();
    notRefused.clear();
    const Outcome disturbed = solveLibrary(11, callRefused);
    EXPECT_EQ(notRefused, "");
    expectSame(disturbed, alone);
    EXPECT_FALSE(solver->isSolving());
}

VXKakuro otherBoard;

INSTANTIATE_TEST_SUITE_P(Release, RefusedDuringASolve,
    ::testing::Values(
        RefusedCall { "solve", [](VXSolver& s, VXStatistics* st) { return s.solve(nullptr, st); },
            SolveError },
        RefusedCall { "solveStoppedAtOnce",
            [](VXSolver& s, VXStatistics* st) { return s.solve([]() { return true; }, st); },
            SolveError },
        RefusedCall { "setKakuro",
            [](VXSolver& s, VXStatistics*) {
                s.setKakuro(&otherBoard);
                return 0;
            },
            NoAnswer },
        RefusedCall { "setStrategies",
            [](VXSolver& s, VXStatistics*) {
                s.setStrategies(AllStrategies & ~CliqueSearch);
                return 0;
            },
            NoAnswer },
        RefusedCall { "resetChanged",
            [](VXSolver& s, VXStatistics*) {
                s.resetChanged();
                return 0;
            },
            NoAnswer },
        RefusedCall { "loadGroupHints",
            [](VXSolver& s, VXStatistics*) { return s.loadGroupHints("/nonexistent/"); }, -1 },
        RefusedCall { "computeGroupHints",
            [](VXSolver& s, VXStatistics* st) {
                int row = 0;
                const int column = firstAcrossHead(*s.kakuro, row);
                return s.computeGroupHints(column, row, true, st);
            },
            -1 }),
    [](const ::testing::TestParamInfo<RefusedCall>& info) { return info.param.name; });
#endif

} // namespace

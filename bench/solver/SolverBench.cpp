// Solve times with every switch on (the least of the repetitions, with the
// sweeps, guesses and retreats of one solve as counters) of library, tiled,
// random and shared puzzles, and the match search on the groups where it has
// the most arrangements to try, against trying every one of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PlainMatchSearch.h"
#include "SolverSupport.h"

namespace {

int sweeps = 0;

bool countSweeps()
{
    ++sweeps;
    return false;
}

// Solves a copy of the board every iteration. Only the solve is timed, by a
// clock read on either side: pausing the benchmark's own timers costs about
// as much as solving a small puzzle.
void solveBoard(benchmark::State& state, std::shared_ptr<const VXKakuro> puzzle)
{
    auto board = std::make_unique<VXKakuro>();
    auto solver = makeSolver();
    solver->setKakuro(board.get());
    VXStatistics statistics;
    int result = SolveError;
    for (auto _ : state) {
        std::memcpy(board->fields, puzzle->fields, sizeof board->fields);
        board->width = puzzle->width;
        board->height = puzzle->height;
        sweeps = 0;
        const auto start = std::chrono::steady_clock::now();
        result = solver->solve(countSweeps, &statistics);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (result != SolveSolved)
        state.SkipWithError("not solved");
    state.counters["sweeps"] = sweeps;
    state.counters["guesses"] = statistics.getStrategyCount(StrategyBacktrack, true);
    state.counters["retreats"] = statistics.getStrategyCount(StrategyBacktrack, false);
}

VXGroup fullGroup(int length, int sum)
{
    VXGroup group = {};
    group.length = length;
    group.sum = sum;
    for (int i = 0; i < length; ++i)
        group.fields[i].hints = 0x1FF;
    return group;
}

// Every field open to every digit: all arrangements fit.
template <bool Plain> void matchSearch(benchmark::State& state)
{
    auto solver = makeSolver();
    const VXGroup group
        = fullGroup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        solver->changed = false;
        VXGroup result = Plain ? plainMatchSearch(*solver, group, nullptr)
                               : solver->matchSearch(group, nullptr);
        benchmark::DoNotOptimize(result);
    }
}

void worstGroups(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({ 9, 45 });
    for (int sum = 36; sum <= 44; ++sum)
        benchmark->Args({ 8, sum });
    benchmark->ArgNames({ "fields", "sum" });
}

BENCHMARK_TEMPLATE(matchSearch, false)->Name("MatchSearch")->Apply(worstGroups);
BENCHMARK_TEMPLATE(matchSearch, true)
    ->Name("PlainMatchSearch")
    ->Apply(worstGroups)
    ->Unit(benchmark::kMillisecond);

// Named by set, size and source: Solve/Shared/22x14/009.
void registerBoard(const char* set, const std::string& source, std::shared_ptr<VXKakuro> board)
{
    char name[96];
    std::snprintf(
        name, sizeof name, "Solve/%s/%dx%d/%s", set, board->width, board->height, source.c_str());
    benchmark::RegisterBenchmark(name, solveBoard, std::shared_ptr<const VXKakuro>(board))
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Repetitions(5)
        ->ComputeStatistics("min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

std::shared_ptr<VXKakuro> loadBoard(const std::string& path)
{
    auto board = std::make_shared<VXKakuro>();
    return board->loadGame(path.c_str()) ? board : nullptr;
}

std::string number(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

// Library puzzles 011, 012 and 024 need guesses; the others are a spread of
// sizes that the strategies finish. Tiled boards lay copies side by side, and
// the random ones (several solutions each) need guesses at every size.
int registerPuzzles()
{
    for (int n : { 0, 11, 12, 24, 37, 65, 87, 104, 109 })
        if (auto board = loadBoard(libraryPuzzle(n)))
            registerBoard("Library", number(n), board);
    struct Tiling {
        int puzzle, across, down;
    };
    for (const Tiling& t : { Tiling { 24, 2, 2 }, Tiling { 24, 3, 3 }, Tiling { 11, 2, 2 },
             Tiling { 12, 2, 2 }, Tiling { 71, 2, 2 }, Tiling { 37, 3, 3 }, Tiling { 22, 4, 4 } }) {
        auto puzzle = loadBoard(libraryPuzzle(t.puzzle));
        auto board = std::make_shared<VXKakuro>();
        if (puzzle && tileBoard(*puzzle, t.across, t.down, *board))
            registerBoard(
                "Tiled", number(t.puzzle) + "x" + std::to_string(t.across * t.down), board);
    }
    struct Shape {
        int size, seed;
    };
    for (const Shape& s : { Shape { 16, 1 }, Shape { 16, 3 }, Shape { 20, 3 }, Shape { 25, 1 },
             Shape { 25, 4 }, Shape { 30, 1 } }) {
        std::mt19937 random(static_cast<unsigned int>(s.seed));
        auto board = std::make_shared<VXKakuro>();
        while (!makeRandomPuzzle(*board, s.size, s.size, 70, 6, random)) { }
        registerBoard("Random", "seed" + std::to_string(s.seed), board);
    }
    for (int n = 0; n < 10 && haveOutsidePuzzles(); ++n)
        if (auto board = loadBoard(sharedPuzzle(n, "vxg")))
            registerBoard("Shared", number(n), board);
    return 0;
}

const int registered = registerPuzzles();

} // namespace

BENCHMARK_MAIN();

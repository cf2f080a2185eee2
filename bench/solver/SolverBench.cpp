// Solve times of the shared puzzles with every switch on (median of the
// repetitions, with the sweeps and guesses of one solve as counters), and the
// match search on the groups where it has the most arrangements to try,
// against trying every one of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

void solvePuzzle(benchmark::State& state, int number)
{
    auto puzzle = std::make_unique<VXKakuro>();
    if (!puzzle->loadGame(sharedPuzzle(number, "vxg").c_str())) {
        state.SkipWithError("puzzle not found");
        return;
    }
    auto board = std::make_unique<VXKakuro>();
    auto solver = makeSolver();
    solver->setKakuro(board.get());
    VXStatistics statistics;
    int result = SolveError;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(board->fields, puzzle->fields, sizeof board->fields);
        board->width = puzzle->width;
        board->height = puzzle->height;
        sweeps = 0;
        state.ResumeTiming();
        result = solver->solve(countSweeps, &statistics);
        benchmark::DoNotOptimize(result);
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

// Named by size, then by number: Solve/22x14/009.
int registerPuzzles()
{
    for (int number = 0; number < 10; ++number) {
        auto puzzle = std::make_unique<VXKakuro>();
        puzzle->loadGame(sharedPuzzle(number, "vxg").c_str());
        char name[48];
        std::snprintf(name, sizeof name, "Solve/%dx%d/%03d", puzzle->width, puzzle->height, number);
        benchmark::RegisterBenchmark(name, solvePuzzle, number)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(15)
            ->ComputeStatistics("min",
                [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    return 0;
}

const int registered = registerPuzzles();

} // namespace

BENCHMARK_MAIN();

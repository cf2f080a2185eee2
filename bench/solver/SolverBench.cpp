// Solve times of library puzzles (and of the outside ones when present) with
// every switch on (median of the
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

void solvePuzzle(benchmark::State& state, const std::string& path)
{
    auto puzzle = std::make_unique<VXKakuro>();
    if (!puzzle->loadGame(path.c_str())) {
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

// Named by size, then by set and number: Solve/25x25/library109,
// Solve/22x14/outside009. The library's are those that need a guess and the
// largest.
int registerPuzzles()
{
    std::vector<std::pair<std::string, std::string>> puzzles;
    for (int number : { 11, 12, 24, 108, 109 })
        puzzles.push_back({ "library" + std::to_string(number), libraryPuzzle(number) });
    for (int number = 0; number < 10 && haveOutsidePuzzles(); ++number)
        puzzles.push_back({ "outside" + std::to_string(number), sharedPuzzle(number, "vxg") });
    for (const auto& [label, path] : puzzles) {
        auto puzzle = std::make_unique<VXKakuro>();
        puzzle->loadGame(path.c_str());
        const std::string name = "Solve/" + std::to_string(puzzle->width) + "x"
            + std::to_string(puzzle->height) + "/" + label;
        benchmark::RegisterBenchmark(name.c_str(), solvePuzzle, path)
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

// Solves, with statistics and every switch on, a board that no digits fit but
// that only guessing finds out, for the given number of seconds (30 by
// default), then prints the counters. Exits with 1 when a counter is negative
// or above the total: the signs of a count that wrapped.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "SolverSupport.h"

namespace {

// An 8 by 8 block of white fields with clues on its border: the rows add up
// to 38 39 38 44 42 36 37 38, the columns to 36 39 42 43 37 38 39 38. Digit 7
// is missing from three rows but from two columns only.
void makeBorderCluePuzzle(VXKakuro& board)
{
    static const int rowSums[] = { 38, 39, 38, 44, 42, 36, 37, 38 };
    static const int columnSums[] = { 36, 39, 42, 43, 37, 38, 39, 38 };
    board.init(9, 9);
    for (int i = 1; i < 9; ++i) {
        board.fieldAt(i, 0) = { SplitField, 0, 0, 0, columnSums[i - 1], 0 };
        board.fieldAt(0, i) = { SplitField, 0, 0, rowSums[i - 1], 0, 0 };
    }
}

std::chrono::steady_clock::time_point deadline;
long long polls = 0;

bool timeIsUp()
{
    ++polls;
    return std::chrono::steady_clock::now() >= deadline;
}

const char* const CounterNames[] = { "Get", "!Get", "Clique", "!Clique", "Cover", "!Cover", "Match",
    "!Match", "Backtrack", "!Backtrack" };

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    auto board = std::make_unique<VXKakuro>();
    makeBorderCluePuzzle(*board);
    auto solver = makeSolver();
    solver->setKakuro(board.get());
    VXStatistics statistics;

    const auto start = std::chrono::steady_clock::now();
    deadline = start + std::chrono::seconds(seconds);
    const int result = solver->solve(timeIsUp, &statistics);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    std::printf("result %d after %.1f s, %lld sweeps started\n", result, took.count(), polls);
    const int total = statistics.getTotalCount();
    bool whole = total >= 0;
    for (int counter = 0; counter < 10; ++counter) {
        const int count = statistics.getStrategyCount(counter / 2, counter % 2 == 0);
        whole = whole && count >= 0 && count <= total;
        std::printf("%-11s %11d  %.6f\n", CounterNames[counter], count,
            total > 0 ? static_cast<double>(count) / total : 0.0);
    }
    std::printf("%-11s %11d\n%s\n", "Total", total, whole ? "counts whole" : "COUNTS WRAPPED");
    return whole ? 0 : 1;
}

#pragma once

#include <vector>

#include "Puzzle.h"

// Counts the solutions of a puzzle's layout and clue sums by exhaustive
// search, up to a limit. The candidates of the open squares are narrowed by
// the combinations of their runs; then every candidate of the open square
// with the fewest is tried in turn, narrowing again from the two runs that
// the placed digit touches.
class SolutionCounter {
public:
    explicit SolutionCounter(const Puzzle& puzzle);

    // Number of solutions, stopping at `limit`. The solutions found are kept
    // (as digits per square of the puzzle) in `solutions`. A search that
    // visits more than `budget` nodes stops early with `exhausted` set.
    int count(int limit, long long budget = -1);
    bool exhausted = false;
    std::vector<std::vector<int>> solutions;
    long long nodes = 0;

    // The candidates of every square (by puzzle index) once the clues alone
    // have narrowed them; all 0 when the clues contradict each other.
    std::vector<int> narrowedCandidates();

private:
    void search(std::vector<int>& candidates);
    bool narrow(std::vector<int>& candidates, std::vector<int> pending);
    std::vector<int> allRuns() const;

    const Puzzle& puzzle;
    std::vector<int> squares; // white squares, puzzle indexes
    std::vector<int> across, down; // run of each white square
    std::vector<std::vector<int>> runSquares; // white-square numbers of each run
    std::vector<int> used; // digits placed in each run
    std::vector<int> value; // digit of each white square, 0 open
    std::vector<char> queued; // runs waiting to be narrowed
    int limit = 0;
    long long budget = -1;
};

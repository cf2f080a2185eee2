/*
 * Counts solutions by narrowing candidates and searching depth first over the white squares. The
 * constructor numbers the squares and lists each run's squares by those numbers. count and
 * narrowedCandidates reset used and value, then narrow all runs. count goes on to search, which
 * places a digit on the square with the fewest candidates, marks it in its two runs, narrows from
 * them, recurses and undoes the placement.
 */
#include "SolutionCounter.h"

SolutionCounter::SolutionCounter(const Puzzle& puzzle)
    : puzzle(puzzle)
{
    // Puzzle index to square number; a square outside either run stays -1.
    std::vector<int> number(puzzle.white.size(), -1);
    for (int i = 0; i < int(puzzle.white.size()); ++i) {
        if (puzzle.acrossRun[i] >= 0 && puzzle.downRun[i] >= 0) {
            number[i] = int(squares.size());
            squares.push_back(i);
            across.push_back(puzzle.acrossRun[i]);
            down.push_back(puzzle.downRun[i]);
        }
    }
    runSquares.resize(puzzle.runs.size());
    for (int r = 0; r < int(puzzle.runs.size()); ++r)
        for (int cell : puzzle.runs[r].cells)
            runSquares[r].push_back(number[cell]);
}

std::vector<int> SolutionCounter::allRuns() const
{
    std::vector<int> runs(runSquares.size());
    for (int r = 0; r < int(runs.size()); ++r)
        runs[r] = r;
    return runs;
}

int SolutionCounter::count(int maximum, long long maxNodes)
{
    limit = maximum;
    budget = maxNodes;
    exhausted = false;
    solutions.clear();
    nodes = 0;
    used.assign(puzzle.runs.size(), 0);
    value.assign(squares.size(), 0);
    // 0x1FF allows all nine digits.
    std::vector<int> candidates(squares.size(), 0x1FF);
    // When the clues contradict each other from the start, nothing is searched and the count is 0.
    if (narrow(candidates, allRuns()))
        search(candidates);
    return int(solutions.size());
}

std::vector<int> SolutionCounter::narrowedCandidates()
{
    used.assign(puzzle.runs.size(), 0);
    value.assign(squares.size(), 0);
    std::vector<int> candidates(squares.size(), 0x1FF);
    std::vector<int> perSquare(puzzle.white.size(), 0);
    if (narrow(candidates, allRuns()))
        for (int s = 0; s < int(squares.size()); ++s)
            perSquare[squares[s]] = candidates[s];
    return perSquare;
}

// Narrows the candidates of the open squares until nothing changes, starting
// from the `pending` runs: a run keeps only the combinations that hold its
// placed digits, give every open square a candidate and whose missing digits
// all fit some open square; each open square keeps only digits that such a
// combination still lacks, and a square that loses one puts both its runs
// back on the list. False when a square or a run is left without any.
bool SolutionCounter::narrow(std::vector<int>& candidates, std::vector<int> pending)
{
    // queued tracks which runs are in pending, so no run is listed twice.
    queued.assign(runSquares.size(), 0);
    for (int r : pending)
        queued[r] = 1;
    while (!pending.empty()) {
        const int r = pending.back();
        pending.pop_back();
        queued[r] = 0;
        int options = 0;
        bool any = false;
        for (int combination : combinations(int(runSquares[r].size()), puzzle.runs[r].sum)) {
            // A combination must hold every digit already placed. E.g. a run of 3 with sum 7 has
            // only {1,2,4}; with 2 placed, missing is {1,4}.
            if ((combination & used[r]) != used[r])
                continue;
            const int missing = combination & ~used[r];
            int reach = 0;
            bool fits = true;
            for (int s : runSquares[r]) {
                if (value[s])
                    continue;
                const int m = candidates[s] & missing;
                fits = fits && m;
                reach |= m;
            }
            // fits means each open square takes some missing digit; reach == missing means each
            // missing digit fits some square. With candidates {1,3} and {4,9}, m is 1 and then 4,
            // reach is {1,4}, and options gains {1,4}.
            if (fits && reach == missing) {
                options |= missing;
                any = true;
            }
        }
        if (!any)
            return false;
        // Only a square that loses a digit puts its runs back, which is why the loop ends.
        for (int s : runSquares[r]) {
            if (value[s] || (candidates[s] & options) == candidates[s])
                continue;
            candidates[s] &= options;
            if (!candidates[s])
                return false;
            for (int touched : { across[s], down[s] }) {
                if (!queued[touched]) {
                    queued[touched] = 1;
                    pending.push_back(touched);
                }
            }
        }
    }
    return true;
}

void SolutionCounter::search(std::vector<int>& candidates)
{
    // A negative budget means no limit.
    if (budget >= 0 && nodes >= budget) {
        exhausted = true;
        return;
    }
    ++nodes;
    int best = -1;
    int bestCount = 10;
    // The scan stops at a square with a single candidate, since no square can have fewer.
    for (int s = 0; s < int(squares.size()) && bestCount > 1; ++s) {
        if (value[s])
            continue;
        const int n = bitCount(candidates[s]);
        if (n < bestCount) {
            best = s;
            bestCount = n;
        }
    }
    // No open square is left, so every square holds a digit: a full solution.
    if (best < 0) {
        std::vector<int> solution(puzzle.white.size(), 0);
        for (int s = 0; s < int(squares.size()); ++s)
            solution[squares[s]] = value[s];
        solutions.push_back(solution);
        return;
    }
    // Stops trying digits once `limit` solutions are found or the budget has run out.
    for (int d = 1; d <= 9 && int(solutions.size()) < limit && !exhausted; ++d) {
        const int bit = 1 << (d - 1);
        if (!(candidates[best] & bit))
            continue;
        // Each branch narrows its own copy of the candidates; used and value are shared, so they
        // are undone by hand after the recursive call.
        std::vector<int> child = candidates;
        child[best] = bit;
        value[best] = d;
        used[across[best]] |= bit;
        used[down[best]] |= bit;
        if (narrow(child, { across[best], down[best] }))
            search(child);
        used[across[best]] &= ~bit;
        used[down[best]] &= ~bit;
        value[best] = 0;
    }
}

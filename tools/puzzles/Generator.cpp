#include "Generator.h"

#include <algorithm>

#include "SolutionCounter.h"

namespace {

// Blocks a square and its partner under the half turn.
void block(const Shape& shape, Puzzle& puzzle, int column, int row)
{
    puzzle.white[puzzle.index(column, row)] = 0;
    puzzle.white[puzzle.index(shape.width - column, shape.height - row)] = 0;
}

// The runs of the layout along rows (across) or columns, as (line, start, length).
struct Span {
    int line;
    int start;
    int length;
};

std::vector<Span> spans(const Puzzle& puzzle, bool across)
{
    std::vector<Span> found;
    const int lines = across ? puzzle.height : puzzle.width;
    const int length = across ? puzzle.width : puzzle.height;
    for (int line = 1; line < lines; ++line) {
        auto at = [&](int i) { return across ? puzzle.isWhite(i, line) : puzzle.isWhite(line, i); };
        for (int start = 1; start < length;) {
            if (!at(start)) {
                ++start;
                continue;
            }
            int end = start;
            while (end < length && at(end))
                ++end;
            found.push_back({ line, start, end - start });
            start = end;
        }
    }
    return found;
}

// The squares that form a run of their own, across or down.
std::vector<std::pair<int, int>> singles(const Puzzle& puzzle)
{
    std::vector<std::pair<int, int>> found;
    for (bool across : { true, false })
        for (const Span& span : spans(puzzle, across))
            if (span.length == 1)
                found.push_back(across ? std::make_pair(span.start, span.line)
                                       : std::make_pair(span.line, span.start));
    return found;
}

bool connected(const Puzzle& puzzle, int& whites)
{
    whites = int(std::count(puzzle.white.begin(), puzzle.white.end(), 1));
    const auto first = std::find(puzzle.white.begin(), puzzle.white.end(), 1);
    if (first == puzzle.white.end())
        return false;
    std::vector<char> seen(puzzle.white.size(), 0);
    std::vector<int> stack = { int(first - puzzle.white.begin()) };
    seen[stack.back()] = 1;
    int reached = 0;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        ++reached;
        const int column = i % puzzle.width;
        const int row = i / puzzle.width;
        const int steps[4][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
        for (const auto& step : steps) {
            const int c = column + step[0];
            const int r = row + step[1];
            if (puzzle.isWhite(c, r) && !seen[puzzle.index(c, r)]) {
                seen[puzzle.index(c, r)] = 1;
                stack.push_back(puzzle.index(c, r));
            }
        }
    }
    return reached == whites;
}

// Blocks a square and its partner when the layout stays sound: no run of a
// single square, white squares connected, at least half the inner squares
// white. With `cascade`, squares left as runs of one are blocked as well, for
// a few rounds, before the layout is judged.
bool tryBlock(const Shape& shape, Puzzle& puzzle, int column, int row, bool cascade = false)
{
    if (!puzzle.isWhite(column, row))
        return false;
    const std::vector<char> before = puzzle.white;
    block(shape, puzzle, column, row);
    for (int round = 0; cascade && round < 3; ++round)
        for (const auto& [c, r] : singles(puzzle))
            block(shape, puzzle, c, r);
    int whites = 0;
    const int inner = (shape.width - 1) * (shape.height - 1);
    if (!singles(puzzle).empty() || !connected(puzzle, whites) || whites < inner / 2) {
        puzzle.white = before;
        return false;
    }
    return true;
}

// Squares that should be blocked next: those of runs longer than maxRun, else
// those of open 3 by 3 areas of white squares, which make puzzles ambiguous.
std::vector<int> crowdedSquares(const Shape& shape, const Puzzle& puzzle)
{
    std::vector<int> squares;
    for (bool across : { true, false })
        for (const Span& span : spans(puzzle, across))
            if (span.length > shape.maxRun)
                for (int i = span.start; i < span.start + span.length; ++i)
                    squares.push_back(
                        across ? puzzle.index(i, span.line) : puzzle.index(span.line, i));
    if (!squares.empty())
        return squares;
    for (int row = 1; row + 2 < shape.height; ++row) {
        for (int column = 1; column + 2 < shape.width; ++column) {
            bool open = true;
            for (int r = row; r < row + 3; ++r)
                for (int c = column; c < column + 3; ++c)
                    open = open && puzzle.isWhite(c, r);
            if (open)
                for (int r = row; r < row + 3; ++r)
                    for (int c = column; c < column + 3; ++c)
                        squares.push_back(puzzle.index(c, r));
        }
    }
    return squares;
}

template <typename T> void shuffle(Random& random, std::vector<T>& items)
{
    for (int i = int(items.size()) - 1; i > 0; --i)
        std::swap(items[i], items[random.below(i + 1)]);
}

// How much a run leaning to low (-1) or high (+1) digits, or to neither (0),
// wants digit d.
double leaning(int lean, int d)
{
    if (lean < 0)
        return double((10 - d) * (10 - d) * (10 - d));
    if (lean > 0)
        return double(d * d * d);
    return 50.0;
}

bool fillFrom(Random& random, Puzzle& puzzle, const std::vector<int>& lean, std::vector<int>& used,
    long long& budget)
{
    if (--budget < 0)
        return false;
    int best = -1;
    int bestFree = 10;
    for (int i = 0; i < int(puzzle.white.size()); ++i) {
        if (!puzzle.white[i] || puzzle.digit[i])
            continue;
        const int free = 9 - bitCount(used[puzzle.acrossRun[i]] | used[puzzle.downRun[i]]);
        if (free < bestFree) {
            best = i;
            bestFree = free;
        }
    }
    if (best < 0)
        return true;
    // Digits in a random order drawn by weight: runs that lean one way get
    // sums with few combinations, which keeps the clues from being ambiguous.
    const int a = puzzle.acrossRun[best];
    const int d = puzzle.downRun[best];
    std::vector<int> order;
    std::vector<double> weight;
    for (int digit = 1; digit <= 9; ++digit) {
        order.push_back(digit);
        weight.push_back(leaning(lean[a], digit) * leaning(lean[d], digit));
    }
    for (int i = 0; i < 9; ++i) {
        double total = 0;
        for (int j = i; j < 9; ++j)
            total += weight[j];
        double pick = random.unit() * total;
        int j = i;
        while (j < 8 && pick >= weight[j]) {
            pick -= weight[j];
            ++j;
        }
        std::swap(order[i], order[j]);
        std::swap(weight[i], weight[j]);
    }
    for (int digit : order) {
        const int bit = 1 << (digit - 1);
        if ((used[a] | used[d]) & bit)
            continue;
        puzzle.digit[best] = digit;
        used[a] |= bit;
        used[d] |= bit;
        if (fillFrom(random, puzzle, lean, used, budget))
            return true;
        used[a] &= ~bit;
        used[d] &= ~bit;
        puzzle.digit[best] = 0;
    }
    return false;
}

int totalCandidates(const std::vector<int>& candidates)
{
    int total = 0;
    for (int c : candidates)
        total += bitCount(c);
    return total;
}

// Blocks the squares that crowdedSquares names, one sound change at a time;
// false when none of them can be blocked.
bool thinOut(Random& random, const Shape& shape, Puzzle& puzzle)
{
    for (;;) {
        std::vector<int> squares = crowdedSquares(shape, puzzle);
        if (squares.empty())
            return true;
        shuffle(random, squares);
        auto blockAt = [&](bool cascade) {
            return std::any_of(squares.begin(), squares.end(), [&](int square) {
                return tryBlock(shape, puzzle, square % shape.width, square / shape.width, cascade);
            });
        };
        if (!blockAt(false) && !blockAt(true))
            return false;
    }
}

} // namespace

// Blocks squares (each with its partner under the half turn) one at a time,
// keeping only changes that leave the layout sound: squares of overlong runs
// and open areas, and random squares until the wanted share is blocked.
// Starts afresh when the layout gets stuck.
bool makeLayout(Random& random, const Shape& shape, Puzzle& puzzle)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        puzzle = Puzzle();
        puzzle.width = shape.width;
        puzzle.height = shape.height;
        puzzle.white.assign(shape.width * shape.height, 0);
        std::vector<int> inner;
        for (int row = 1; row < shape.height; ++row) {
            for (int column = 1; column < shape.width; ++column) {
                puzzle.white[puzzle.index(column, row)] = 1;
                inner.push_back(puzzle.index(column, row));
            }
        }
        // Every other attempt blocks the random squares first: short runs
        // are easier to reach from a layout that is already broken up.
        const bool randomFirst = attempt % 2 == 1;
        if (!randomFirst && !thinOut(random, shape, puzzle))
            continue;
        shuffle(random, inner);
        const int wanted = int(shape.blockShare * inner.size());
        for (int square : inner) {
            const int whites = int(std::count(puzzle.white.begin(), puzzle.white.end(), 1));
            if (int(inner.size()) - whites >= wanted)
                break;
            tryBlock(shape, puzzle, square % shape.width, square / shape.width);
        }
        if (randomFirst && !thinOut(random, shape, puzzle))
            continue;
        puzzle.findRuns();
        return true;
    }
    return false;
}

bool fillSolution(Random& random, const Shape& shape, Puzzle& puzzle)
{
    puzzle.digit.assign(puzzle.white.size(), 0);
    std::vector<int> used(puzzle.runs.size(), 0);
    std::vector<int> lean(puzzle.runs.size());
    for (int& l : lean)
        l = random.unit() < shape.leanShare ? 2 * random.below(2) - 1 : 0;
    long long budget = 200000;
    if (!fillFrom(random, puzzle, lean, used, budget))
        return false;
    puzzle.sumRuns();
    return true;
}

// Repair by steepest descent on how open the clues leave the puzzle: while
// the clues alone do not settle every square and the search still finds a
// second solution, try other digits on a few unsettled squares (each change
// alters the sums of the square's two runs) and keep the change that leaves
// the fewest candidates. When that stops helping, block a square on which two
// solutions differ (or an unsettled one), which splits the runs through it.
bool makeUnique(Random& random, const Shape& shape, Puzzle& puzzle, int steps)
{
    constexpr int Samples = 5;
    constexpr int Patience = 8;
    constexpr long long Budget = 3000;
    int bestSoFar = 1 << 30;
    int idle = 0;
    for (int step = 0; step < steps; ++step) {
        SolutionCounter counter(puzzle);
        const std::vector<int> candidates = counter.narrowedCandidates();
        std::vector<int> unsettled;
        for (int i = 0; i < int(candidates.size()); ++i)
            if (bitCount(candidates[i]) > 1)
                unsettled.push_back(i);
        // A short search each step; a puzzle close to unique needs few nodes.
        const int found = counter.count(2, Budget);
        if (found == 1 && !counter.exhausted)
            return counter.solutions[0] == puzzle.digit;
        shuffle(random, unsettled);
        if (idle >= Patience) {
            // Squares where two solutions differ first, then unsettled ones.
            std::vector<int> targets;
            if (found == 2)
                for (int i = 0; i < int(puzzle.white.size()); ++i)
                    if (counter.solutions[0][i] != counter.solutions[1][i])
                        targets.push_back(i);
            shuffle(random, targets);
            targets.insert(targets.end(), unsettled.begin(), unsettled.end());
            const bool blocked = std::any_of(targets.begin(), targets.end(), [&](int square) {
                return tryBlock(shape, puzzle, square % shape.width, square / shape.width);
            });
            idle = 0;
            bestSoFar = 1 << 30;
            if (blocked) {
                for (int i = 0; i < int(puzzle.white.size()); ++i)
                    if (!puzzle.white[i])
                        puzzle.digit[i] = 0;
                puzzle.findRuns();
                puzzle.sumRuns();
                continue;
            }
        }
        int bestScore = 1 << 30;
        int bestSquare = -1;
        int bestDigit = 0;
        for (int sample = 0; sample < Samples && sample < int(unsettled.size()); ++sample) {
            const int square = unsettled[sample];
            int taken = 0;
            for (int run : { puzzle.acrossRun[square], puzzle.downRun[square] })
                for (int cell : puzzle.runs[run].cells)
                    if (cell != square)
                        taken |= 1 << (puzzle.digit[cell] - 1);
            const int old = puzzle.digit[square];
            for (int d = 1; d <= 9; ++d) {
                if ((taken & (1 << (d - 1))) || d == old)
                    continue;
                puzzle.digit[square] = d;
                puzzle.sumRuns();
                const int score = totalCandidates(counter.narrowedCandidates());
                if (score < bestScore || (score == bestScore && random.below(2))) {
                    bestScore = score;
                    bestSquare = square;
                    bestDigit = d;
                }
            }
            puzzle.digit[square] = old;
        }
        if (bestSquare >= 0)
            puzzle.digit[bestSquare] = bestDigit;
        puzzle.sumRuns();
        if (bestScore < bestSoFar) {
            bestSoFar = bestScore;
            idle = 0;
        } else {
            ++idle;
        }
    }
    return false;
}

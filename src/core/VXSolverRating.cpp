#include "VXSolver.h"

#include <climits>

#include "VXBits.h"
#include "VXKakuro.h"
#include "VXStatistics.h"

namespace {

// Counts are ints; factorials of long runs and sums over large boards would
// overflow them, so they are worked out wide and stop at the largest int.
constexpr long long CountLimit = INT_MAX;

long long saturatingProduct(long long a, long long b) // both 0..CountLimit
{
    long long product = a * b;
    return product > CountLimit ? CountLimit : product;
}

long long saturatingSum(long long a, long long b)
{
    long long sum = a + b;
    return sum > CountLimit ? CountLimit : sum;
}

long long factorial(int n)
{
    long long result = 1;
    for (int i = 2; i <= n; ++i)
        result = saturatingProduct(result, i);
    return result;
}

// Rating levels by placements per clue group, highest first; the first
// threshold that the ratio lies strictly above gives the level.
struct Level {
    double above;
    int level;
};
constexpr Level Levels[]
    = { { 10000, 7 }, { 2000, 6 }, { 1000, 5 }, { 400, 4 }, { 200, 3 }, { 100, 2 }, { 0, 1 } };

} // namespace

int VXSolver::groupLength(int column, int row, bool across)
{
    if (!kakuro || !kakuro->inUse(column, row))
        return 0;
    VXRun run {};
    if (!kakuro->runThrough(column, row, across, run)
        || kakuro->fieldAt(run.headColumn, run.headRow).kind != SplitField)
        return 0;
    return run.length;
}

// Each clue group adds the number of ways its digits can be placed. When the
// crossing runs pin down some of its fields (together with the group they
// leave a single digit possible there), the group adds the orders of the
// remaining fields, (n - k)!; otherwise every combination in every order,
// c * n!.
int VXSolver::countPermutations()
{
    if (!kakuro)
        return 0;
    long long total = 0;
    auto addGroup = [&](int column, int row, bool across, int sum) {
        const VXRun run = kakuro->runAfter(column, row, across);
        const int length = run.length;
        int groupUnused = unusedBits(length, sum);
        int fixed = 0;
        for (int i = 0; i < length; ++i) {
            VXRun crossing {};
            if (!kakuro->runThrough(run.columnAt(i), run.rowAt(i), !across, crossing))
                continue;
            const VXField& head = kakuro->fieldAt(crossing.headColumn, crossing.headRow);
            if (head.kind != SplitField)
                continue;
            int crossingSum = across ? head.downSum : head.acrossSum;
            if (crossingSum <= 0)
                continue;
            if (countBits(groupUnused | unusedBits(crossing.length, crossingSum)) == 8)
                ++fixed;
        }
        long long count = fixed > 0
            ? factorial(length - fixed)
            : saturatingProduct(countCombinations(length, sum), factorial(length));
        total = saturatingSum(total, count);
    };
    for (int row = 0; row < kakuro->height; ++row) {
        for (int column = 0; column < kakuro->width; ++column) {
            const VXField& field = kakuro->fieldAt(column, row);
            if (field.kind != SplitField)
                continue;
            if (field.acrossSum > 0)
                addGroup(column, row, true, field.acrossSum);
            if (field.downSum > 0)
                addGroup(column, row, false, field.downSum);
        }
    }
    return static_cast<int>(total);
}

int VXSolver::rateDifficulty()
{
    if (!kakuro)
        return 0;
    VXStatistics statistics;
    statistics.setKakuro(kakuro);
    int groups = statistics.countGroups();
    if (groups == 0) // no clue groups: nothing to rate
        return 0;
    double ratio = static_cast<double>(countPermutations()) / static_cast<double>(groups);
    for (const Level& level : Levels) {
        if (ratio > level.above)
            return level.level;
    }
    return 0;
}

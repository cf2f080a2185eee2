#pragma once

#include <algorithm>

#include "VXBits.h"
#include "VXSolver.h"
#include "VXStatistics.h"

// The match search done the plain way, as a yardstick for the solver's own:
// every arrangement of every combination of the group's length and sum is
// tried, in lexicographic order, and each one that fits the fields' hint bits
// adds its digits. The combinations come from the table records themselves,
// scanned up to the first record of a greater length.
inline VXGroup plainMatchSearch(VXSolver& solver, VXGroup group, VXStatistics* statistics)
{
    if (!(solver.strategies & MatchSearch) || solver.changed || solver.isGroupDecided(group))
        return group;
    const int n = group.length;
    int placed[MaxGroupLength] = {};
    bool matched = false;
    int matchedBits = 0;
    for (int r = 0; r < ScannedRecords && solver.groupHints[r].length <= n; ++r) {
        const VXGroupHint& record = solver.groupHints[r];
        if (record.length != n || record.sum != group.sum)
            continue;
        int order[MaxGroupLength];
        int digitBits[MaxGroupLength];
        for (int i = 0; i < n; ++i) {
            order[i] = i;
            digitBits[i] = nthBit(record.bits, i);
        }
        do {
            bool fits = true;
            for (int f = 0; f < n && fits; ++f)
                fits = (group.fields[f].hints & digitBits[order[f]]) != 0;
            if (!fits)
                continue;
            for (int f = 0; f < n; ++f)
                placed[f] |= digitBits[order[f]];
            matched = true;
            matchedBits |= record.bits;
        } while (std::next_permutation(order, order + n));
    }
    if (!matched) {
        solver.deadEnd = true;
        return group;
    }
    for (int f = 0; f < n; ++f) {
        VXField& field = group.fields[f];
        const int hints = matchedBits & placed[f];
        if (hints == 0)
            solver.deadEnd = true;
        if (hints != field.hints)
            solver.changed = true;
        if (statistics)
            statistics->addStrategyCount(StrategyMatch, hints != field.hints);
        field.hints = hints;
    }
    return group;
}

#pragma once

// The solver's two smallest steps, which the strategies call in their inner
// loops: defined here so that the compiler can inline them.

#include "VXBits.h"
#include "VXSolver.h"
#include "VXStatistics.h"

// A field without candidates counts as every digit wherever hint bits are
// united or read as a restriction.
constexpr int NoRestriction = 0xFFFF;

inline void VXSolver::narrowField(VXField& field, int hints, int strategy, VXStatistics* statistics)
{
    const bool differs = hints != field.hints;
    field.hints = hints;
    if (differs)
        changed = true;
    if (statistics) {
        // Strategies 0 to 3, counted as addStrategyCount counts them.
        ++statistics->strategyCounts[2 * strategy + (differs ? 0 : 1)];
        ++statistics->totalCount;
    }
    if (hints == 0)
        deadEnd = true;
}

// The masked fields in order, visiting only those whose bit is set; a field
// without candidates makes the union every digit at that point.
inline int VXSolver::unionOf(const VXGroup& group, int fieldMask)
{
    int bits = 0;
    for (int fields = fieldMask & ((1 << fieldCount(group)) - 1); fields; fields &= fields - 1) {
        const int hints = group.fields[lowestBitIndex(fields)].hints;
        bits = hints == 0 ? NoRestriction : bits | hints;
    }
    return bits;
}

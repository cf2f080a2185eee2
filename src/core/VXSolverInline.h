#pragma once

// The solver's smallest step, which the strategies call in their inner
// loops: defined here so that the compiler can inline it.

#include "VXBits.h"
#include "VXFilterRules.h"
#include "VXSolver.h"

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

#pragma once

// unionOf, the rule for a union of candidates: otherBitsOf answers with it,
// and the Get step's addToUnion follows it field by field.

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

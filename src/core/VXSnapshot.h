#pragma once

#include <cstdint>

#include "VXBits.h"

// The hint state of a board from before one backtracking guess.
struct VXSnapshot {
    int16_t hints[1600]; // element 40*r + c; only white fields carry meaning
    int candidate; // candidate number tried at the guess
};

// The digit a field gets when a snapshot gives it back its hints: the one
// candidate's digit, or none. Every restore, the board's and the solver's,
// follows this rule.
inline int restoredDigit(int hints)
{
    return isSingleBit(hints) ? bitToDigit(hints) : 0;
}

// Whether restoredDigit(hints) is the digit, for hints as a snapshot holds
// them: the solver asks it of every white field at every guess, and a shift
// and compare is cheaper than deriving the digit. A test checks it against
// the rule over every 16-bit value.
inline bool isRestoredDigit(int digit, int hints)
{
    if (digit >= 1 && digit <= 9)
        return hints == 1 << (digit - 1);
    return digit == 0 && (hints <= 0 || hints > 0x100 || (hints & (hints - 1)) != 0);
}

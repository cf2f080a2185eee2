#pragma once

#include <cstdint>

// The hint state of a board from before one backtracking guess.
struct VXSnapshot {
    int16_t hints[1600]; // element 40*r + c; only white fields carry meaning
    int candidate; // candidate number tried at the guess
};

#pragma once

#include "VXField.h"

// The longest run that is a clue group; a longer one is no valid group.
constexpr int MaxGroupLength = 9;

// A clue group (run) handed around by value. The copies past `length` hold 0
// in every value but the kind.
struct VXGroup {
    int sum;
    int length;
    VXField fields[MaxGroupLength];
};

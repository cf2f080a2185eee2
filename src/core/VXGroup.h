#pragma once

#include "VXField.h"

// The longest run that is a clue group; a longer one is no valid group.
constexpr int MaxGroupLength = 9;

// A clue group (run) handed around by value. Only the first `length` fields
// mean anything: getGroup zeroes the rest, keyGroup leaves them unset.
struct VXGroup {
    int sum;
    int length;
    VXField fields[MaxGroupLength];
};

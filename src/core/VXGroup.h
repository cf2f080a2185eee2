#pragma once

#include "VXField.h"

// A clue group (run) handed around by value. The copies past `length` hold 0
// in every value but the kind.
struct VXGroup {
    int sum;
    int length;
    VXField fields[9];
};

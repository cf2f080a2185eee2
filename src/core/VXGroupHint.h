#pragma once

// One combination of distinct digits from the group-hint table.
struct VXGroupHint {
    int length;
    int sum;
    int bits;
    int commonBits; // digits every combination of its line uses
    int unusedBits; // digits no combination of its line uses
};

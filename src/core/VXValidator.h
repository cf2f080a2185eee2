#pragma once

#include "VXKakuro.h"

// The editor's structural check of a board: connected white fields and runs
// of 0 or 2 to 9 fields. Looks at the kinds of the used part only.
class VXValidator {
public:
    int reached[BoardFields]; // flood-fill marks, element 40*r + c
    VXKakuro* kakuro;

    VXValidator();

    void setKakuro(VXKakuro* kakuro);
    void markReachable(int column, int row);
    bool isConnected();
    bool hasValidRuns();
};

#pragma once

// The field to guess on and the digit to try; all -1 when there is none.
struct VXGuess {
    int column;
    int row;
    int digit;
};

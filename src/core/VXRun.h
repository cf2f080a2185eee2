#pragma once

// A run: the consecutive white fields right of (across) or below the square
// heading it, up to the first other square or the edge of the board in use.
// Square i of the run (0-based) lies i + 1 steps from the head.
struct VXRun {
    int headColumn;
    int headRow;
    bool across;
    int length;

    int columnAt(int i) const { return across ? headColumn + i + 1 : headColumn; }
    int rowAt(int i) const { return across ? headRow : headRow + i + 1; }
};

// True when the digits are distinct, 1..9, and add up to the clue: the rule
// for a filled run. A run without fields is never correct.
template <typename DigitAt> bool digitsFillClue(int length, int clue, DigitAt digitAt)
{
    int seen = 0;
    int sum = 0;
    for (int i = 0; i < length; ++i) {
        const int digit = digitAt(i);
        if (digit < 1 || digit > 9 || (seen & (1 << digit)))
            return false;
        seen |= 1 << digit;
        sum += digit;
    }
    return length > 0 && sum == clue;
}

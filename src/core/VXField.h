#pragma once

// Kinds of square.
constexpr int WhiteField = 0; // a square to be filled
constexpr int BlockedField = 1; // a square without clue
constexpr int SplitField = 2; // a clue square

// One square of the board. Deliberately without a constructor: the board's
// init() gives every field its values.
struct VXField {
    int kind;
    int digit;
    int altDigit;
    int acrossSum;
    int downSum;
    int hints; // bit d-1 set: digit d is a candidate
};

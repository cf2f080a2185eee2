#pragma once

// Helpers on hint bits: bit d-1 of a value stands for digit d.

// Number of set bits among bits 0 to 15.
int countBits(int bits);
bool hasBitCount(int bits, int n);
bool isSingleBit(int bits);
// Bit `index` (0 to 30) of bits.
bool testBit(int bits, int index);
// Digit of the n-th set bit among bits 0 to 8 (n counts from 0); 0 if none.
int nthDigit(int bits, int n);
// Value of that same bit; 0 if none.
int nthBit(int bits, int n);
// d when bit is exactly 2^(d-1) for d in 1..9, else 0.
int bitToDigit(int bit);
// Number of bit positions 0 to 9 set in want and clear in have.
int countMissingBits(int have, int want);

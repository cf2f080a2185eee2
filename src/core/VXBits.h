#pragma once

// Helpers on hint bits: bit d-1 of a value stands for digit d.

// Number of set bits among bits 0 to 15. Inline, with shifts and masks rather
// than the compiler's popcount (a library call without a popcount
// instruction): the solver's inner loops call these.
inline int countBits(int bits)
{
    unsigned int v = static_cast<unsigned int>(bits) & 0xFFFFu;
    v = v - ((v >> 1) & 0x5555u);
    v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return static_cast<int>((v + (v >> 8)) & 0x1Fu);
}

// Index of the lowest set bit among bits 0 to 15; 16 when none is set. The
// lowest bit times a de Bruijn sequence has a distinct top five bits for each
// position, which a table turns back into the index.
inline int lowestBitIndex(int bits)
{
    static constexpr signed char Index[32] = { 0, 1, 28, 2, 29, 14, 24, 3, 30, 22, 20, 15, 25, 17,
        4, 8, 31, 27, 13, 23, 21, 19, 16, 7, 26, 12, 18, 6, 11, 5, 10, 9 };
    const unsigned int v = static_cast<unsigned int>(bits) & 0xFFFFu;
    if (v == 0)
        return 16;
    return Index[((v & (0u - v)) * 0x077CB531u) >> 27];
}

inline bool hasBitCount(int bits, int n)
{
    return countBits(bits) == n;
}

inline bool isSingleBit(int bits)
{
    unsigned int v = static_cast<unsigned int>(bits) & 0xFFFFu;
    return v != 0 && (v & (v - 1)) == 0;
}

// d when bit is exactly 2^(d-1) for d in 1..9, else 0. Inline: the solver
// settles digits with it after every group it computes.
inline int bitToDigit(int bit)
{
    if (bit <= 0 || bit > 0x100 || (bit & (bit - 1)) != 0)
        return 0;
    return lowestBitIndex(bit) + 1;
}
// Bit `index` (0 to 30) of bits.
bool testBit(int bits, int index);
// Digit of the n-th set bit among bits 0 to 8 (n counts from 0); 0 if none.
int nthDigit(int bits, int n);
// Value of that same bit; 0 if none.
int nthBit(int bits, int n);
// Number of bit positions 0 to 9 set in want and clear in have.
int countMissingBits(int have, int want);

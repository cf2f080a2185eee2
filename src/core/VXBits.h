#pragma once

// Helpers on hint bits: bit d-1 of a value stands for digit d.

#include <array>
#include <cstdint>

// The set bits of every byte value.
constexpr std::array<unsigned char, 256> byteBitCounts()
{
    std::array<unsigned char, 256> counts {};
    for (int v = 1; v < 256; ++v)
        counts[v] = static_cast<unsigned char>(counts[v >> 1] + (v & 1));
    return counts;
}
inline constexpr std::array<unsigned char, 256> ByteBitCounts = byteBitCounts();

// Number of set bits among bits 0 to 15: two table reads rather than the
// compiler's popcount, a library call without a popcount instruction. The
// solver's inner loops call it.
inline int countBits(int bits)
{
    return ByteBitCounts[bits & 0xFF] + ByteBitCounts[(bits >> 8) & 0xFF];
}

// Index of the lowest set bit of a value that has one: a single instruction,
// for the loops over field and digit masks.
inline int firstSetBit(int bits)
{
    return __builtin_ctz(static_cast<unsigned int>(bits));
}

// The same for a 64-bit value that has a set bit.
inline int firstSetBit64(std::uint64_t bits)
{
    return __builtin_ctzll(bits);
}

// Index of the lowest set bit among bits 0 to 15; 16 when none is set.
inline int lowestBitIndex(int bits)
{
    const int low = bits & 0xFFFF;
    return low == 0 ? 16 : firstSetBit(low);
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

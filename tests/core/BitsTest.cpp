/*
 * Checks the bit helpers at the edges of their ranges, where bits 0 to 8 stand for digits 1 to 9:
 * counting, finding and testing bits in masks, and mapping between digit masks and digits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "VXBits.h"

namespace {

TEST(Bits, CountsOnlyTheLowSixteenBits)
{
    EXPECT_EQ(countBits(0xFFFF), 16);
    EXPECT_EQ(countBits(0x1FF), 9);
    EXPECT_EQ(countBits(0x10000), 0);
    // -1 has every bit set, yet only the low sixteen count.
    EXPECT_EQ(countBits(-1), 16);
    EXPECT_FALSE(isSingleBit(0xFFFF));
    EXPECT_TRUE(isSingleBit(0x100));
    EXPECT_TRUE(isSingleBit(0x8000));
    EXPECT_FALSE(isSingleBit(0));
    // 0x1A is bits 1, 3 and 4: three bits.
    EXPECT_TRUE(hasBitCount(0x1A, 3));
}

TEST(Bits, LowestBitIndexOfTheLowSixteenBits)
{
    // 0x30000 has nothing in the low sixteen bits, so it gives 16, as zero does; 0x18000 gives 15
    // from its bit 15.
    const struct {
        int bits;
        int index;
    } cases[] = { { 0x1, 0 }, { 0x6, 1 }, { 0x100, 8 }, { 0x8000, 15 }, { 0x1FF, 0 },
        { 0x30000, 16 }, { 0x18000, 15 }, { 0, 16 } };
    for (const auto& c : cases)
        EXPECT_EQ(lowestBitIndex(c.bits), c.index) << std::hex << c.bits;
}

TEST(Bits, FirstSetBit64ReadsTheHighHalfToo)
{
    const struct {
        std::uint64_t bits;
        int index;
    } cases[]
        = { { 1, 0 }, { 0x80000000ULL, 31 }, { 0x100000000ULL, 32 }, { 0x8000000000000000ULL, 63 },
              { 0xFFFF000000000000ULL, 48 }, { 0x8000000000000100ULL, 8 } };
    // 0x8000000000000100 holds bits 63 and 8; the lower one, 8, is the answer.
    for (const auto& c : cases)
        EXPECT_EQ(firstSetBit64(c.bits), c.index) << std::hex << c.bits;
}

TEST(Bits, TestBitAcceptsIndicesZeroToThirty)
{
    EXPECT_TRUE(testBit(0x40000000, 30));
    // Index 31 gives false even on -1, and so does a negative index.
    EXPECT_FALSE(testBit(-1, 31));
    EXPECT_FALSE(testBit(-1, -1));
    EXPECT_TRUE(testBit(0x4, 2));
    EXPECT_FALSE(testBit(0x4, 1));
}

TEST(Bits, NthDigitAndNthBitLookAtDigitBitsOnly)
{
    // 0x1A holds bits 1, 3 and 4, the digits 2, 4 and 5: index 0 gives 2, index 1 gives 4 (its bit
    // is 8), and index 3 is past the last, so 0.
    EXPECT_EQ(nthDigit(0x1A, 0), 2);
    EXPECT_EQ(nthDigit(0x1A, 1), 4);
    EXPECT_EQ(nthBit(0x1A, 1), 8);
    EXPECT_EQ(nthDigit(0x1A, 3), 0);
    EXPECT_EQ(nthBit(0x1A, 3), 0);
    EXPECT_EQ(nthDigit(0x300, 1), 0); // bit 9 is no digit
    EXPECT_EQ(nthDigit(0x300, 0), 9);
    EXPECT_EQ(nthDigit(0x1, -1), 0);
}

TEST(Bits, BitToDigitNeedsExactlyOneDigitBit)
{
    EXPECT_EQ(bitToDigit(0x100), 9);
    EXPECT_EQ(bitToDigit(1), 1);
    // 3 holds two digit bits and 0x200 none, so both give 0.
    EXPECT_EQ(bitToDigit(3), 0);
    EXPECT_EQ(bitToDigit(0x200), 0);
    EXPECT_EQ(bitToDigit(0), 0);
}

TEST(Bits, CountMissingBitsLooksAtPositionsZeroToNine)
{
    // 0x1F0 wants bits 4 to 8, none of which 0x0F holds, so five are missing; the bit of 0x400
    // lies past position 9 and counts for nothing.
    EXPECT_EQ(countMissingBits(0x0F, 0x1F0), 5);
    EXPECT_EQ(countMissingBits(0, 0x3FF), 10);
    EXPECT_EQ(countMissingBits(0, 0x400), 0);
    EXPECT_EQ(countMissingBits(0x1FF, 0x1FF), 0);
}

} // namespace

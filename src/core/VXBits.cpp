/*
 * Out-of-line hint-bit helpers: a range-checked bit test, the n-th candidate among digits 1 to 9
 * as a digit or a bit, and a count of wanted bits missing.
 */
#include "VXBits.h"

bool testBit(int bits, int index)
{
    return index >= 0 && index <= 30 && (bits >> index) & 1;
}

int nthDigit(int bits, int n)
{
    for (int position = 0; position < 9; ++position) {
        if ((bits >> position) & 1) {
            if (n == 0)
                return position + 1;
            --n;
        }
    }
    return 0;
}

int nthBit(int bits, int n)
{
    int digit = nthDigit(bits, n);
    return digit ? 1 << (digit - 1) : 0;
}

int countMissingBits(int have, int want)
{
    return countBits(want & ~have & 0x3FF);
}

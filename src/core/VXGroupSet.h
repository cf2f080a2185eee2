#pragma once

#include <cstdint>
#include <vector>

#include "VXBits.h"

// A set of groups as bits, which finds the next member from a group on. The
// sweep keeps the groups it must visit in one.
class VXGroupSet {
public:
    // Every group 0 to size - 1 a member; the memory is kept.
    void reset(int groups)
    {
        size = groups;
        words.assign((groups + 63) / 64, ~std::uint64_t(0));
    }
    void insert(int group) { words[group >> 6] |= std::uint64_t(1) << (group & 63); }
    void erase(int group) { words[group >> 6] &= ~(std::uint64_t(1) << (group & 63)); }
    // The first member at or after `from`, or the size when there is none.
    int next(int from) const
    {
        int word = from >> 6;
        if (word >= static_cast<int>(words.size()))
            return size;
        std::uint64_t bits = words[word] & (~std::uint64_t(0) << (from & 63));
        while (bits == 0) {
            if (++word == static_cast<int>(words.size()))
                return size;
            bits = words[word];
        }
        const int group = 64 * word + firstSetBit64(bits);
        return group < size ? group : size;
    }

private:
    int size = 0;
    std::vector<std::uint64_t> words;
};

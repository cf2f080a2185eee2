#pragma once

#include <cstdint>
#include <vector>

class VXKakuro;

// A small deterministic generator (xorshift), so a seed gives the same puzzle
// with every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 1)
    {
    }
    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    double unit() { return double(next() >> 11) / double(1ull << 53); }

private:
    std::uint64_t state;
};

// A run of white squares and the clue square heading it.
struct Run {
    int head; // index of the clue square
    bool across;
    std::vector<int> cells; // indexes of its white squares
    int sum = 0;
};

// A puzzle under construction: the layout of white squares (border row and
// column included) and a solution.
struct Puzzle {
    int width = 0;
    int height = 0;
    std::vector<char> white; // row-major, width * height
    std::vector<int> digit; // the solution, 0 on blocked squares
    std::vector<Run> runs; // across runs first, then down runs, each in row-major order
    std::vector<int> acrossRun; // per square: index of its across run, -1 if none
    std::vector<int> downRun;

    int index(int column, int row) const { return row * width + column; }
    bool isWhite(int column, int row) const
    {
        return column > 0 && row > 0 && column < width && row < height && white[index(column, row)];
    }
    // Builds `runs`, `acrossRun` and `downRun` from the layout.
    void findRuns();
    // The board as the game stores it, with the solution typed in and the
    // clues derived from it by the game's own rule.
    void fillBoard(VXKakuro& board) const;
    // Sets every run's sum from the solution.
    void sumRuns();
};

// Bit d-1 of a mask stands for digit d.
int bitCount(int mask);

// Every set of `length` distinct digits adding up to `sum`, as masks.
const std::vector<int>& combinations(int length, int sum);

#pragma once

#include "Puzzle.h"

// What a generated puzzle should look like.
struct Shape {
    int width; // border included
    int height;
    int maxRun; // longest run, 2 to 9
    double blockShare; // share of inner squares blocked, at least
    double leanShare; // share of runs whose digits lean to low or high ones
};

// A symmetric layout (turning it half round gives the same layout) whose
// white squares are connected and whose runs are 2 to maxRun long.
bool makeLayout(Random& random, const Shape& shape, Puzzle& puzzle);

// Fills the layout with digits, no digit twice in a run.
bool fillSolution(Random& random, const Shape& shape, Puzzle& puzzle);

// Changes digits of the solution, and blocks squares where that stops
// helping, until the clue sums allow no other solution; false when that does
// not happen within `steps` changes.
bool makeUnique(Random& random, const Shape& shape, Puzzle& puzzle, int steps);

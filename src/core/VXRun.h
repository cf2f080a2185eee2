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

#pragma once

#include <vector>

class VXKakuro;

// The rules of play and of the editor applied to one square of a board. Each
// returns what it changed, so a view repaints just that; selection, focus and
// the solved and warning checks are the caller's.
class VXRules {
public:
    // A typed digit 1..9 on a white field: it becomes the field's digit and
    // its only mark. True when the field changed.
    static bool enterDigit(VXKakuro& board, int column, int row, int digit);
    // Toggles the candidate mark of digit 1..9 on a white field.
    static bool toggleMark(VXKakuro& board, int column, int row, int digit);
    // A first Delete clears the digit and keeps its mark; a second one clears
    // the marks.
    static bool deleteEntry(VXKakuro& board, int column, int row);
    // The editor turns a white field into a blocked square and any other
    // square into a white field. Row 0 and column 0 hold the clues of the runs
    // beside them and never change; false there.
    static bool toggleSquare(VXKakuro& board, int column, int row);
    // The typed digits are the solution: every square heading a white run
    // becomes a split square carrying the sums of its runs, every other clue
    // square a blocked one. Gives the indexes (40*r + c) of the squares changed.
    static std::vector<int> deriveClues(VXKakuro& board);
};

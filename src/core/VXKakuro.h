#pragma once

#include <cstdio>
#include <functional>

#include "VXField.h"
#include "VXGroup.h"
#include "VXRun.h"
#include "VXSnapshot.h"

// Fixed bounds of the board's storage.
constexpr int BoardSize = 40; // row stride, whatever the width in use
constexpr int BoardFields = BoardSize * BoardSize; // 1,600 squares
constexpr int TextSize = 255; // text buffers: 254 characters and a NUL
constexpr int MinBoardSize = 3;
constexpr int MaxBoardSize = 39;

// The puzzle board: a fixed 40 by 40 array of squares, of which the top-left
// height x width part is in use. A plain value type; copies are complete.
class VXKakuro {
public:
    VXField fields[BoardFields]; // element 40*r + c
    int width;
    int height;
    char author[TextSize];
    char website[TextSize];
    char gamePath[TextSize];
    char savePath[TextSize];

    VXKakuro();
    VXKakuro(const VXKakuro& other);

    // Empties the board; true when both sizes lie in 3..39 (else each is stored as 0).
    bool init(int width, int height);
    void reverseString(char* text);

    // Puzzle file.
    bool saveGame(const char* path);
    bool loadGame(const char* path);

    // Savegame and rundown files.
    bool saveSavegame(const char* path, int totalFields, int solvedFields, bool useAltDigit);
    bool resaveSavegame(int totalFields, int solvedFields, bool useAltDigit);
    bool loadSavegame(const char* path, bool useAltDigit);
    bool saveRundown(const char* path);

    // Groups and hint snapshots for the solver.
    VXGroup getGroup(int column, int row, bool across);
    void setGroup(VXGroup group, int column, int row, bool across);
    VXSnapshot getHintSnapshot();
    void setHintSnapshot(VXSnapshot snapshot);

    VXField& fieldAt(int column, int row) { return fields[BoardSize * row + column]; }
    const VXField& fieldAt(int column, int row) const { return fields[BoardSize * row + column]; }
    bool inUse(int column, int row) const
    {
        return column >= 0 && column < width && row >= 0 && row < height;
    }
    // The run headed by (column, row), to the right (across) or downwards.
    VXRun runAfter(int column, int row, bool across) const;
    // The run holding (column, row): its head is the first square that is not
    // white, stepping left (across) or up; the square itself when it is not
    // white. False when the steps leave the used part first.
    bool runThrough(int column, int row, bool across, VXRun& run) const;

private:
    // The whole save of one of the board's files: a path too long for the
    // board's path buffers is refused before anything is opened; write(file)
    // puts the text into the file writer's stream; once the file is in place,
    // savePath names it. `path` may point into savePath.
    bool writeFile(const char* path, const std::function<void(FILE*)>& write);
};

// Saving a game of the largest board: every square of the 40 by 40 storage in
// use, clues and digits everywhere, each save replacing the file of the one
// before, as "&Save..." does.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "VXKakuro.h"

namespace {

class Folder {
public:
    Folder()
    {
        char pattern[] = "vxbench-XXXXXX";
        // mkdtemp replaces the six X's in pattern in place, so path gets the directory it created,
        // relative to the working directory; on failure path stays empty, which the destructor
        // skips and saveRepeatedly reports as an error.
        path = mkdtemp(pattern) ? pattern : "";
    }
    ~Folder()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    std::string path;
};

// Fills rows and columns 1 to BoardSize-1, leaving row 0 and column 0 as init made them. Squares
// where row+column is a multiple of four become split clues; the rest are white, with digit
// 1+(row*column)%9 and the nine low hint bits set. For example, row 2, column 3 gives 5, so the
// square is white with digit 1+6%9 = 7, while row 1, column 3 gives 4, a clue.
std::unique_ptr<VXKakuro> fullBoard()
{
    auto board = std::make_unique<VXKakuro>();
    board->init(MaxBoardSize, MaxBoardSize);
    board->width = BoardSize; // one more row and column than any puzzle has
    board->height = BoardSize;
    std::strcpy(board->gamePath, "Puzzles/largest-board.vxg");
    for (int row = 1; row < BoardSize; ++row) {
        for (int column = 1; column < BoardSize; ++column) {
            VXField& field = board->fieldAt(column, row);
            if ((row + column) % 4 == 0) {
                field.kind = SplitField;
                field.downSum = 45;
                field.acrossSum = 39;
            } else {
                field.kind = WhiteField;
                field.digit = 1 + (row * column) % 9;
                field.hints = 0x1FF;
            }
        }
    }
    return board;
}

template <typename Write>
void saveRepeatedly(benchmark::State& state, const char* name, Write write)
{
    Folder folder;
    auto board = fullBoard();
    const std::string path = folder.path + "/" + name;
    // One untimed save first, so that an unwritable folder or a failing writer skips the benchmark
    // instead of timing nothing.
    if (folder.path.empty() || !write(*board, path.c_str())) {
        state.SkipWithError("cannot write in the working directory");
        return;
    }
    for (auto _ : state) {
        if (!write(*board, path.c_str())) {
            state.SkipWithError("a save failed");
            break;
        }
    }
    // Read after the loop, so it gives the size of the file the last save left.
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}

void saveSavegame(benchmark::State& state)
{
    saveRepeatedly(state, "game.vxs", [](VXKakuro& board, const char* path) {
        return board.saveSavegame(path, 1444, 1000, false);
    });
}

void resaveSavegame(benchmark::State& state)
{
    saveRepeatedly(state, "game.vxs", [](VXKakuro& board, const char* path) {
        // resaveSavegame takes no path, so savePath must name the target before each call.
        std::strcpy(board.savePath, path);
        return board.resaveSavegame(1444, 1000, false);
    });
}

void savePuzzle(benchmark::State& state)
{
    saveRepeatedly(state, "puzzle.vxg",
        [](VXKakuro& board, const char* path) { return board.saveGame(path); });
}

void saveRundown(benchmark::State& state)
{
    saveRepeatedly(state, "rundown.txt",
        [](VXKakuro& board, const char* path) { return board.saveRundown(path); });
}

} // namespace

BENCHMARK(saveSavegame)->Unit(benchmark::kMicrosecond);
BENCHMARK(resaveSavegame)->Unit(benchmark::kMicrosecond);
BENCHMARK(savePuzzle)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveRundown)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// Puzzle files: any input either loads a board of 3 to 39 squares each way or
// leaves the empty board; a loaded board saves and loads back unchanged, and
// the validator, the rating and the writers cope with whatever it holds.
#include <cstring>

#include "FuzzSupport.h"
#include "VXKakuro.h"
#include "VXSolver.h"
#include "VXValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string puzzle = ScratchDir::file("puzzle.vxg");
    static const std::string copy = ScratchDir::file("copy.vxg");
    static const std::string savegame = ScratchDir::file("game.vxs");
    static const std::string rundown = ScratchDir::file("rundown.txt");
    static VXKakuro board;
    static VXKakuro reread;
    static VXSolver solver(VX_RESOURCES_DIR);
    static VXValidator validator;

    writeBytes(puzzle, data, size);
    if (!board.loadGame(puzzle.c_str())) {
        FUZZ_CHECK(board.width == 0 && board.height == 0 && board.gamePath[0] == '\0');
        return 0;
    }
    FUZZ_CHECK(board.width >= MinBoardSize && board.width <= MaxBoardSize);
    FUZZ_CHECK(board.height >= MinBoardSize && board.height <= MaxBoardSize);
    for (const VXField& field : board.fields)
        FUZZ_CHECK(field.kind >= WhiteField && field.kind <= SplitField);

    FUZZ_CHECK(board.saveGame(copy.c_str()));
    FUZZ_CHECK(reread.loadGame(copy.c_str()));
    FUZZ_CHECK(reread.width == board.width && reread.height == board.height);
    FUZZ_CHECK(std::memcmp(reread.fields, board.fields, sizeof board.fields) == 0);

    validator.setKakuro(&board);
    validator.isConnected();
    validator.hasValidRuns();

    solver.setKakuro(&board);
    FUZZ_CHECK(solver.countPermutations() >= 0);
    int level = solver.rateDifficulty();
    FUZZ_CHECK(level >= 0 && level <= 7);

    FUZZ_CHECK(board.saveRundown(rundown.c_str()));
    FUZZ_CHECK(board.saveSavegame(savegame.c_str(), 0, 0, false));
    FUZZ_CHECK(std::strcmp(board.savePath, savegame.c_str()) == 0);
    return 0;
}

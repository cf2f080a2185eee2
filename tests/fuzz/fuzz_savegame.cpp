// Savegames with the puzzle they name. The input holds the puzzle file, a NUL
// byte, then the savegame; a savegame starting with '@' has it replaced by the
// puzzle's path, so that most inputs reach the rows. A loaded savegame written
// back and read again gives the same board.
#include <cstring>

#include "FuzzSupport.h"
#include "VXKakuro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string puzzle = ScratchDir::file("puzzle.vxg");
    static const std::string savegame = ScratchDir::file("game.vxs");
    static VXKakuro board;
    static VXField fieldsBefore[BoardFields];
    static VXKakuro reread;

    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    size_t puzzleSize = split ? static_cast<size_t>(split - data) : size;
    writeBytes(puzzle, data, puzzleSize);
    std::string save;
    if (split) {
        save.assign(reinterpret_cast<const char*>(split + 1), size - puzzleSize - 1);
        if (!save.empty() && save[0] == '@')
            save.replace(0, 1, puzzle);
    }
    writeBytes(savegame, reinterpret_cast<const uint8_t*>(save.data()), save.size());

    bool useAltDigit = size % 2 == 1;
    if (!board.loadSavegame(savegame.c_str(), useAltDigit))
        return 0;
    FUZZ_CHECK(board.width >= MinBoardSize && board.width <= MaxBoardSize);
    FUZZ_CHECK(board.height >= MinBoardSize && board.height <= MaxBoardSize);
    FUZZ_CHECK(std::strcmp(board.savePath, savegame.c_str()) == 0);

    std::memcpy(fieldsBefore, board.fields, sizeof fieldsBefore);
    std::string gamePathBefore = board.gamePath;
    if (!board.resaveSavegame(1, 0, useAltDigit)) {
        FUZZ_CHECK(std::strlen(board.gamePath) <= 5);
        return 0;
    }
    FUZZ_CHECK(reread.loadSavegame(savegame.c_str(), useAltDigit));
    FUZZ_CHECK(reread.width == board.width && reread.height == board.height);
    FUZZ_CHECK(gamePathBefore == reread.gamePath);
    FUZZ_CHECK(std::memcmp(reread.fields, fieldsBefore, sizeof fieldsBefore) == 0);
    return 0;
}

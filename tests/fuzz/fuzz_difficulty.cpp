// The difficulty table, read from "Resource/difficulty.txt" below the current
// directory: any file gives every puzzle number a level of -1 (not listed) or
// the number of a read that the file can hold.
#include <unistd.h>

#include <filesystem>

#include "FuzzSupport.h"
#include "VXStatistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string dir = ScratchDir::path();
    static const bool made = std::filesystem::create_directory(dir + "/Resource");
    static const std::filesystem::path home = std::filesystem::current_path();
    static VXStatistics statistics;
    (void)made;

    writeBytes(dir + "/Resource/difficulty.txt", data, size);
    if (chdir(dir.c_str()) != 0)
        std::abort();
    statistics.loadDifficultyTable();
    if (chdir(home.c_str()) != 0)
        std::abort();

    FUZZ_CHECK(statistics.getDifficulty(-1) == -1 && statistics.getDifficulty(500) == -1);
    for (int number = 0; number < DifficultyEntries; ++number) {
        int level = statistics.getDifficulty(number);
        FUZZ_CHECK(level == -1 || (level >= 0 && static_cast<size_t>(level) < size));
    }
    return 0;
}

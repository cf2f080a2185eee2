#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// The folder of outside puzzles named at configure time (VX_PUZZLE_DIR), which
// a clone on its own does not have: cases that read it are skipped then.
inline std::string outsidePuzzleDir()
{
    return VX_PUZZLE_DIR;
}

inline bool haveOutsidePuzzles()
{
    const std::string dir = outsidePuzzleDir();
    return !dir.empty() && std::filesystem::is_directory(dir);
}

// Why a case that needs the folder is skipped.
inline const char* outsidePuzzlesMissing()
{
    return "no outside puzzle folder: configure with -DVX_PUZZLE_DIR=<folder of NNN.vxg and "
           "NNN.sol> to run this case";
}

// An outside puzzle's file by number: "NNN.vxg", or its solution "NNN.sol".
inline std::string outsidePuzzle(int number, const char* extension)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d.%s", number, extension);
    return outsidePuzzleDir() + name;
}

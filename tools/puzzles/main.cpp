// Makes the game's puzzle library and its difficulty table.
//
//   make_puzzles <resources>
//       writes <resources>/Puzzles/ and <resources>/Resource/difficulty.txt
//   make_puzzles <resources> --survey W H maxRun blockShare leanShare tries
//       prints the levels that such shapes give
//
// The game's own rating and solver judge every puzzle (they read the group-hint
// table under <resources>/Res). Every puzzle comes from a fixed seed, so each
// run writes the same files.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VXKakuro.h"
#include "VXSolver.h"
#include "VXStatistics.h"

#include "Generator.h"
#include "SolutionCounter.h"

namespace {

struct Made {
    Puzzle puzzle;
    int level = 0;
    double ratio = 0; // placements per clue group
};

// The board as the game stores it, its white fields empty for the player.
std::unique_ptr<VXKakuro> toBoard(const Puzzle& puzzle)
{
    auto board = std::make_unique<VXKakuro>();
    puzzle.fillBoard(*board);
    for (VXField& field : board->fields) {
        if (field.kind == WhiteField)
            field.digit = 0;
    }
    return board;
}

enum class Outcome { Made, NoLayout, NotUnique };

// One attempt from one seed. The game's solver, with every switch on, must
// solve the puzzle too, and the game's rating gives its level.
Outcome make(const std::string& resources, std::uint64_t seed, const Shape& shape, Made& made)
{
    Random random(seed);
    if (!makeLayout(random, shape, made.puzzle) || !fillSolution(random, shape, made.puzzle))
        return Outcome::NoLayout;
    const int inner = (shape.width - 1) * (shape.height - 1);
    if (!makeUnique(random, shape, made.puzzle, 4 * inner))
        return Outcome::NotUnique;
    std::unique_ptr<VXKakuro> board = toBoard(made.puzzle);
    auto solver = std::make_unique<VXSolver>((resources + "/").c_str());
    auto statistics = std::make_unique<VXStatistics>();
    solver->setKakuro(board.get());
    statistics->setKakuro(board.get());
    made.level = solver->rateDifficulty();
    made.ratio = double(solver->countPermutations()) / statistics->countGroups();
    if (solver->solve(nullptr, nullptr) != SolveSolved)
        return Outcome::NotUnique;
    return Outcome::Made;
}

int survey(const std::string& resources, char** argv)
{
    const Shape shape { std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]),
        std::atof(argv[3]), std::atof(argv[4]) };
    const int tries = std::atoi(argv[5]);
    int levels[8] = {};
    int failed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < tries; ++i) {
        Made made;
        if (make(resources, 1000 + i, shape, made) != Outcome::Made) {
            ++failed;
            continue;
        }
        ++levels[made.level];
        std::printf("seed %d level %d ratio %.1f runs %zu\n", 1000 + i, made.level, made.ratio,
            made.puzzle.runs.size());
        std::fflush(stdout);
    }
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("failed %d, levels", failed);
    for (int l = 0; l < 8; ++l)
        std::printf(" %d", levels[l]);
    std::printf(", %.2f s\n", seconds);
    return 0;
}

// One puzzle of the library: its size and the level it should have.
struct Entry {
    int width;
    int height;
    int level;
};

// Sizes from 5 by 5 to 25 by 25, smallest first, some of them oblong; the
// levels wanted cycle through what each size can reach in reasonable time.
std::vector<Entry> schedule()
{
    const int perSide[21] = { 4, 5, 6, 7, 7, 8, 7, 8, 6, 7, 6, 6, 5, 5, 4, 4, 3, 3, 3, 3, 3 };
    std::vector<Entry> entries;
    for (int side = 5; side <= 25; ++side) {
        std::vector<int> levels;
        const int highest = side <= 6 ? 3 : side <= 9 ? 6 : side <= 14 ? 7 : side <= 19 ? 5 : 3;
        for (int level = 1; level <= highest; ++level)
            levels.push_back(level);
        for (int k = 0; k < perSide[side - 5]; ++k) {
            const int height = (k % 3 == 2 && side + 2 <= 25) ? side + 2 : side;
            entries.push_back({ side, height, levels[(k + side) % levels.size()] });
        }
    }
    return entries;
}

// Layout settings from closed (short runs, many blocks) to open.
struct Openness {
    int maxRun;
    double blockShare;
};
const Openness Ladder[] = { { 3, 0.36 }, { 4, 0.33 }, { 5, 0.3 }, { 6, 0.28 }, { 7, 0.26 },
    { 8, 0.24 }, { 9, 0.22 }, { 9, 0.18 }, { 9, 0.14 }, { 9, 0.1 } };
constexpr int Rungs = sizeof(Ladder) / sizeof(Ladder[0]);

// Tries seeds until a puzzle of the wanted level comes out, opening the
// layout up when the level is too low or no layout comes out, and closing it
// when the level is too high or the clues stay ambiguous. Keeps the puzzle
// nearest to the level when none hits it.
Made makeEntry(const std::string& resources, int number, const Entry& entry)
{
    constexpr int Attempts = 40;
    const int longest = std::min(entry.width, entry.height) - 1;
    int rung = std::min(Rungs - 1, entry.level);
    int ambiguous = 0;
    Made best;
    bool any = false;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const Openness& open = Ladder[rung];
        const Shape shape { entry.width, entry.height, std::min(open.maxRun, longest),
            open.blockShare, 0.3 };
        Made made;
        const Outcome outcome
            = make(resources, std::uint64_t(number) * 1000 + attempt, shape, made);
        if (outcome == Outcome::NoLayout)
            rung = std::min(rung + 1, Rungs - 1);
        if (outcome == Outcome::NotUnique && ++ambiguous % 3 == 0)
            rung = std::max(rung - 1, 0);
        if (outcome != Outcome::Made)
            continue;
        if (!any || std::abs(made.level - entry.level) < std::abs(best.level - entry.level)) {
            best = made;
            any = true;
        }
        if (made.level == entry.level)
            break;
        rung = std::clamp(rung + (made.level < entry.level ? 1 : -1), 0, Rungs - 1);
    }
    if (!any)
        std::fprintf(stderr, "no puzzle for number %d\n", number);
    return best;
}

// Line L of the table lists the numbers of the puzzles of level L. The game
// reads an empty line, or two separators in a row, as the number 0; so every
// line from puzzle 0's level on must list numbers, separated by one blank.
bool writeDifficultyTable(const std::vector<Made>& library, const std::string& path)
{
    std::vector<std::vector<int>> byLevel(8);
    for (int number = 0; number < int(library.size()); ++number)
        byLevel[library[number].level].push_back(number);
    int last = 7;
    while (last > 0 && byLevel[last].empty())
        --last;
    for (int level = library[0].level; level <= last; ++level)
        if (byLevel[level].empty())
            return false;
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    for (int level = 0; level <= last; ++level) {
        for (int i = 0; i < int(byLevel[level].size()); ++i)
            std::fprintf(file, i ? " %d" : "%d", byLevel[level][i]);
        std::fprintf(file, "\n");
    }
    return std::fclose(file) == 0;
}

int makeLibrary(const std::string& resources)
{
    const std::vector<Entry> entries = schedule();
    std::vector<Made> library(entries.size());
    std::atomic<int> next { 0 };
    std::mutex printing;
    auto work = [&]() {
        for (int number = next++; number < int(entries.size()); number = next++) {
            library[number] = makeEntry(resources, number, entries[number]);
            std::lock_guard<std::mutex> lock(printing);
            std::printf("%03d  %2d x %2d  level %d (wanted %d)  ratio %.1f\n", number,
                entries[number].width, entries[number].height, library[number].level,
                entries[number].level, library[number].ratio);
            std::fflush(stdout);
        }
    };
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::thread& t : pool)
        t.join();

    bool ok = true;
    std::filesystem::create_directories(resources + "/Puzzles");
    std::filesystem::create_directories(resources + "/Resource");
    int levels[8] = {};
    for (int number = 0; number < int(library.size()); ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.vxg", number);
        ok = !library[number].puzzle.runs.empty()
            && toBoard(library[number].puzzle)->saveGame((resources + "/Puzzles/" + name).c_str())
            && ok;
        ++levels[library[number].level];
    }
    ok = writeDifficultyTable(library, resources + "/Resource/difficulty.txt") && ok;
    std::printf("levels 0..7:");
    for (int count : levels)
        std::printf(" %d", count);
    std::printf("\n");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 9 && std::string(argv[2]) == "--survey")
        return survey(argv[1], argv + 3);
    if (argc == 2)
        return makeLibrary(argv[1]);
    std::fprintf(stderr, "usage: %s <resources> [--survey W H maxRun blockShare leanShare tries]\n",
        argv[0]);
    return 2;
}

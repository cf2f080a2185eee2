// The group-hint table: any file fills the 1,000 records within their ranges,
// the lookups stay within the table, and the rating of a fixed board runs on
// whatever the table holds.
#include <filesystem>

#include "FuzzSupport.h"
#include "VXKakuro.h"
#include "VXSolver.h"

namespace {

// A 5 by 5 board with runs of 1 to 4 fields crossing each other.
void buildBoard(VXKakuro& board)
{
    const char* rows[]
        = { "0:2300:1000:600:0", "15:-:-:-:300", "1000:-:-:-:-", "4:-:0:1100:-", "0:0:0:0:0" };
    board.init(5, 5);
    for (int row = 0; row < 5; ++row) {
        int column = 0;
        for (const char* p = rows[row]; *p; ++column) {
            VXField& field = board.fieldAt(column, row);
            if (*p == '-') {
                field.kind = WhiteField;
                ++p;
            } else {
                int value = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
                field.kind = value ? SplitField : BlockedField;
                field.downSum = value / 100;
                field.acrossSum = value % 100;
            }
            if (*p == ':')
                ++p;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = ScratchDir::path() + "/";
    static const bool made = std::filesystem::create_directory(base + "Res");
    static VXSolver solver(base.c_str());
    static VXKakuro board;
    (void)made;

    writeBytes(base + "Res/grouphints.txt", data, size);
    FUZZ_CHECK(solver.loadGroupHints(base.c_str()) == 0);
    for (const VXGroupHint& record : solver.groupHints) {
        FUZZ_CHECK(record.length >= 0 && record.length <= MaxGroupLength);
        FUZZ_CHECK(record.sum >= 0 && record.sum <= MaxGroupSum);
        FUZZ_CHECK(record.bits >= 0 && record.bits <= 0x1FF);
    }
    // Every length of a run on a board, with sums in and out of range.
    for (int length = 0; length <= MaxGroupLength + 1; ++length) {
        for (int sum : { -1, 0, 1, length * 5, MaxGroupSum, MaxGroupSum + 1 }) {
            // The lookups answer what a scan of the first 511 records finds.
            int count = 0;
            int unused = 0;
            for (int i = ScannedRecords - 1; i >= 0; --i) {
                const VXGroupHint& record = solver.groupHints[i];
                if (record.length == length && record.sum == sum) {
                    ++count;
                    unused = record.unusedBits;
                }
            }
            FUZZ_CHECK(solver.countCombinations(length, sum) == count);
            FUZZ_CHECK(solver.unusedBits(length, sum) == unused);
        }
    }

    buildBoard(board);
    solver.setKakuro(&board);
    FUZZ_CHECK(solver.countPermutations() >= 0);
    int level = solver.rateDifficulty();
    FUZZ_CHECK(level >= 0 && level <= 7);
    return 0;
}

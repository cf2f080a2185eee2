#include "VXSolver.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>

#include "VXKakuro.h"
#include "VXText.h"

namespace {

const char* const GroupHintFile = "Res/grouphints.txt";

const VXGroupHint UnfilledRecord = { 0, 0, 0, -1, -1 };

// What one line of the table adds up to while it is read.
struct TableLine {
    int length = 0;
    int sum = 0;
    int commonBits = 0xFFFF;
    int usedBits = 0;
};

} // namespace

VXSolver::VXSolver(const char* baseDir)
    : VXSolver(AllStrategies, baseDir)
{
}

VXSolver::VXSolver(unsigned int mask, const char* baseDir)
    : kakuro(nullptr)
    , strategies(mask)
    , deadEnd(false)
    , changed(false)
{
    loadGroupHints(baseDir);
}

void VXSolver::setKakuro(VXKakuro* board)
{
    assert(!solving && "the board changed during a solve");
    if (board && !solving)
        kakuro = board;
}

unsigned int VXSolver::getStrategies()
{
    return strategies;
}

void VXSolver::setStrategies(unsigned int mask)
{
    assert(!solving && "the switches changed during a solve");
    if (!solving)
        strategies = mask;
}

void VXSolver::resetChanged()
{
    assert(!solving && "the change flag reset during a solve");
    if (!solving)
        changed = false;
}

// The table file lists, line by line, a run length, a clue sum and every set
// of distinct digits of that length adding up to that sum. Each combination
// becomes one record in file order; once a line is complete, its records get
// the digits all of them share and the digits none of them uses.
int VXSolver::loadGroupHints(const char* baseDir)
{
    assert(!solving && "the group-hint table changed during a solve");
    if (solving)
        return -1;
    for (VXGroupHint& record : groupHints)
        record = UnfilledRecord;
    int result = readGroupHints(baseDir);
    indexCombinations();
    return result;
}

bool VXSolver::hasGroupHints() const
{
    for (const VXGroupHint& record : groupHints) {
        if (record.length > 0 && record.sum > 0)
            return true;
    }
    return false;
}

int VXSolver::readGroupHints(const char* baseDir)
{
    std::string path = std::string(baseDir) + GroupHintFile;
    FILE* file = VXText::openForReading(path.c_str());
    if (!file)
        return 1;

    int append = 0;
    int fill = 0;
    char line[TextSize];
    while (VXText::readLine(file, line, TextSize)) {
        int length = static_cast<int>(std::strlen(line)) - 1; // drop the line end
        if (length <= 0)
            continue;
        TableLine parsed;
        char token[TextSize] = {};
        int tokenLength = 0;
        int tokenNumber = 0;
        for (int i = 0; i < length; ++i) {
            char c = line[i];
            if (c >= '0' && c <= '9')
                token[tokenLength++] = c;
            if (c != ' ' && i != length - 1)
                continue;
            token[tokenLength] = '\0';
            if (tokenNumber == 0) {
                int value = VXText::parseInt(token);
                if (value >= 1 && value <= MaxGroupLength)
                    parsed.length = value;
            } else if (tokenNumber == 1) {
                int value = VXText::parseInt(token);
                if (value >= 1 && value <= MaxGroupSum)
                    parsed.sum = value;
            } else {
                int bits = 0;
                for (int k = 0; k < tokenLength; ++k) {
                    if (token[k] != '0')
                        bits |= 1 << (token[k] - '1');
                }
                if (append < GroupHintRecords) {
                    VXGroupHint& record = groupHints[append++];
                    record.length = parsed.length;
                    record.sum = parsed.sum;
                    record.bits = bits;
                }
                parsed.commonBits &= bits;
                parsed.usedBits |= bits;
            }
            ++tokenNumber;
            tokenLength = 0;
        }
        if (parsed.length == 0 || parsed.sum == 0 || fill >= GroupHintRecords)
            continue;
        do {
            groupHints[fill].commonBits = parsed.commonBits;
            groupHints[fill].unusedBits = 0x1FF ^ parsed.usedBits;
            ++fill;
        } while (fill < GroupHintRecords && groupHints[fill].length == parsed.length
            && groupHints[fill].sum == parsed.sum);
    }
    std::fclose(file);
    return 0;
}

// Works out the bounded scan of every length and sum: the records of that
// length and sum among the first 511 that come before the first record of a
// greater length. So a record belongs to the scan of its own length and sum
// exactly when no earlier record is longer.
void VXSolver::indexCombinations()
{
    bool scanned[ScannedRecords];
    int longest = 0;
    for (int length = 0; length <= MaxGroupLength; ++length)
        for (int sum = 0; sum <= MaxGroupSum; ++sum)
            comboCount[length][sum] = 0;
    for (int i = 0; i < ScannedRecords; ++i) {
        const VXGroupHint& record = groupHints[i];
        scanned[i] = record.length >= longest;
        if (record.length > longest)
            longest = record.length;
        if (scanned[i])
            ++comboCount[record.length][record.sum];
    }
    int next = 0;
    for (int length = 0; length <= MaxGroupLength; ++length) {
        for (int sum = 0; sum <= MaxGroupSum; ++sum) {
            comboStart[length][sum] = next;
            next += comboCount[length][sum];
        }
    }
    for (int length = 0; length <= MaxGroupLength; ++length)
        for (int sum = 0; sum <= MaxGroupSum; ++sum)
            tableCount[length][sum] = tableUnused[length][sum] = 0;
    for (int i = 0; i < ScannedRecords; ++i) {
        const VXGroupHint& record = groupHints[i];
        if (tableCount[record.length][record.sum]++ == 0)
            tableUnused[record.length][record.sum] = record.unusedBits;
    }
    int filled[MaxGroupLength + 1][MaxGroupSum + 1] = {};
    for (int i = 0; i < ScannedRecords; ++i) {
        const VXGroupHint& record = groupHints[i];
        if (scanned[i])
            comboBits[comboStart[record.length][record.sum] + filled[record.length][record.sum]++]
                = record.bits;
    }
}

// Records hold lengths 0..9 and sums 0..45 only, so nothing else is found.
int VXSolver::unusedBits(int length, int sum)
{
    if (length < 0 || length > MaxGroupLength || sum < 0 || sum > MaxGroupSum)
        return 0;
    return tableUnused[length][sum];
}

int VXSolver::countCombinations(int length, int sum)
{
    if (length < 0 || length > MaxGroupLength || sum < 0 || sum > MaxGroupSum)
        return 0;
    return tableCount[length][sum];
}

int VXSolver::searchedCombinations(int length, int sum) const
{
    const int* bits = nullptr;
    return combinationsFor(length, sum, bits);
}

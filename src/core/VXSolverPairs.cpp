#include "VXSolver.h"

#include "VXBits.h"
#include "VXSolverInline.h"
#include "VXStatistics.h"

// The clique and cover searches on groups of two fields, the most common
// groups by far: what the general forms do, with their loops over fields and
// partners unrolled. Each field's only partner is the other field.

namespace {

constexpr int NoRestriction = 0xFFFF;

inline int orNoRestriction(int hints)
{
    return hints == 0 ? NoRestriction : hints;
}

inline bool fitsGroupRules(unsigned int strategies, int combination, int groupBits, int singleBits)
{
    if ((strategies & EveryHintOnLine) && (groupBits & combination) != combination)
        return false;
    if ((strategies & OneField) && (combination & singleBits) != singleBits)
        return false;
    return true;
}

// The Cumulated rule for a field whose partner offers othersBits: false when
// the combination misses two digits there, or misses one and the field
// cannot take a digit of others XOR combination.
inline bool fitsCumulated(int combination, int ownHints, int othersBits)
{
    const int missing = combination & ~othersBits & 0x3FF;
    if (missing & (missing - 1))
        return false;
    return !missing || ((othersBits ^ combination) & ownHints) != 0;
}

} // namespace

// Only a field of one candidate makes a clique that narrows anything: two
// equal fields of two candidates leave no other field. A narrowing that
// removed something starts the search again, which finds the cliques anew.
void VXSolver::runCliqueSearchOnPair(VXGroup& group, VXStatistics* statistics)
{
    int bitCounts[2] = { countBits(group.fields[0].hints), countBits(group.fields[1].hints) };
    bool removed;
    do {
        removed = false;
        if (bitCounts[0] != 1 && bitCounts[1] != 1)
            break;
        for (int k = 0; k < 2; ++k) {
            if (bitCounts[k] != 1)
                continue;
            VXField& other = group.fields[1 - k];
            const int before = other.hints;
            narrowField(other, before & ~group.fields[k].hints, StrategyClique, statistics);
            if (other.hints != before) {
                removed = true;
                bitCounts[1 - k] = countBits(other.hints);
            }
        }
    } while (removed);
}

void VXSolver::runCoverSearchOnPair(VXGroup& group, VXStatistics* statistics)
{
    const int hints[2] = { group.fields[0].hints, group.fields[1].hints };
    int singleBits = 0;
    for (int f = 0; f < 2; ++f) {
        if (isSingleBit(hints[f]))
            singleBits |= hints[f];
    }
    const int groupBits = hints[0] == 0 || hints[1] == 0 ? NoRestriction : hints[0] | hints[1];
    const int othersBits[2] = { orNoRestriction(hints[1]), orNoRestriction(hints[0]) };
    const bool anyEmpty = hints[0] == 0 || hints[1] == 0;

    int handed[2] = {};
    int valid = 0;
    const int* combinations;
    const int combinationCount = combinationsFor(group.length, group.sum, combinations);
    for (int c = 0; c < combinationCount; ++c) {
        const int combination = combinations[c];
        if (!fitsEveryPairOfTwo(combination, hints, groupBits, singleBits, othersBits))
            continue;
        ++valid;
        handCombination(combination, hints, anyEmpty, handed);
        if (handed[0] == hints[0] && handed[1] == hints[1])
            break;
    }
    if (valid == 0)
        return;
    for (int f = 0; f < 2; ++f)
        narrowField(group.fields[f], handed[f], StrategyCover, statistics);
}

bool VXSolver::fitsEveryPairOfTwo(int combination, const int hints[2], int groupBits,
    int singleBits, const int othersBits[2]) const
{
    if (!fitsGroupRules(strategies, combination, groupBits, singleBits))
        return false;
    for (int k = 0; k < 2; ++k) {
        if ((strategies & ElementsOfEachField) && (hints[k] & combination) == 0)
            return false;
        if ((strategies & Cumulated)
            && !fitsCumulated(combination, orNoRestriction(hints[k]), othersBits[k]))
            return false;
    }
    return true;
}

// Hands out a combination's digits the way they are forced: a field that
// alone can take one remaining digit gets it, which may force the other.
// With a field without candidates, nothing is forced.
void VXSolver::handCombination(int combination, const int hints[2], bool anyEmpty, int handed[2])
{
    int remaining = combination;
    int open = 3;
    if (!anyEmpty) {
        bool closed;
        do {
            closed = false;
            for (int f = 0; f < 2; ++f) {
                if (!(open & (1 << f)))
                    continue;
                // A digit is this field's own when the other field is
                // handed its digit already or cannot take it.
                const int other = (open & (2 >> f)) ? hints[1 - f] & 0x1FF : 0;
                const int own = hints[f] & remaining & 0x1FF & ~other;
                if (own != 0 && (own & (own - 1)) == 0) {
                    handed[f] |= own;
                    remaining &= ~own;
                    open &= ~(1 << f);
                    closed = true;
                }
            }
        } while (closed);
    }
    for (int f = 0; f < 2; ++f) {
        if (open & (1 << f))
            handed[f] |= remaining & hints[f];
    }
}

#include "VXSolver.h"

#include "VXBits.h"
#include "VXSolverInline.h"
#include "VXStatistics.h"

namespace {

// A field without candidates counts as every digit wherever hint bits are
// united or read as a restriction.
constexpr int NoRestriction = 0xFFFF;

// The filter rules that look at the group as a whole: every digit of the
// combination still offered somewhere, every decided digit in it.
inline bool fitsGroup(unsigned int strategies, int combination, int groupBits, int singleBits)
{
    if ((strategies & EveryHintOnLine) && (groupBits & combination) != combination)
        return false;
    if ((strategies & OneField) && (combination & singleBits) != singleBits)
        return false;
    return true;
}

// The filter rules that look at one field and a partner: the partner must be
// able to take a digit of the combination, and the combination may need at
// most one digit that no other field can take, in which case this field must
// hold a digit of others XOR combination. A field hint of 0 has been read as
// no restriction by the caller.
inline bool fitsPair(
    unsigned int strategies, int combination, int fieldHints, int otherFieldHints, int othersBits)
{
    if ((strategies & ElementsOfEachField) && (otherFieldHints & combination) == 0)
        return false;
    if (strategies & Cumulated) {
        int missing = combination & ~othersBits & 0x3FF;
        if (missing & (missing - 1))
            return false;
        if (missing && ((othersBits ^ combination) & fieldHints) == 0)
            return false;
    }
    return true;
}

inline int orNoRestriction(int hints)
{
    return hints == 0 ? NoRestriction : hints;
}

} // namespace

int VXSolver::combinationsFor(int length, int sum, const int*& bits) const
{
    if (length < 0 || length > MaxGroupLength || sum < 0 || sum > MaxGroupSum) {
        bits = comboBits;
        return 0;
    }
    bits = comboBits + comboStart[length][sum];
    return comboCount[length][sum];
}

bool VXSolver::isGroupDecided(const VXGroup& group)
{
    int count = fieldCount(group);
    for (int i = 0; i < count; ++i) {
        if (!isSingleBit(group.fields[i].hints))
            return false;
    }
    return count > 0;
}

int VXSolver::singleBitsOf(const VXGroup& group)
{
    int bits = 0;
    for (int i = 0; i < fieldCount(group); ++i) {
        if (isSingleBit(group.fields[i].hints))
            bits |= group.fields[i].hints;
    }
    return bits;
}

int VXSolver::groupBitsOf(const VXGroup& group)
{
    int bits = 0;
    for (int i = 0; i < fieldCount(group); ++i) {
        if (group.fields[i].hints == 0)
            return NoRestriction;
        bits |= group.fields[i].hints;
    }
    return bits;
}

int VXSolver::otherBitsOf(VXGroup group, int except, int fieldMask)
{
    if (except >= 0 && except < MaxGroupLength)
        fieldMask &= ~(1 << except);
    return unionOf(group, fieldMask);
}

// The four filter rules, each switchable; a combination passes when no rule
// that is switched on rejects it.
bool VXSolver::combinationFits(int combination, int fieldHints, int otherFieldHints, int groupBits,
    int othersBits, int singleBits)
{
    return fitsGroup(strategies, combination, groupBits, singleBits)
        && fitsPair(
            strategies, combination, orNoRestriction(fieldHints), otherFieldHints, othersBits);
}

// Every field has a partner when there are two or more, so the pair rules
// come down to one test per field: each field, read as a partner, must take a
// digit of the combination, and each field's own Cumulated test must pass.
bool VXSolver::fitsEveryPair(
    const VXGroup& group, int combination, int groupBits, int singleBits, const int othersBits[])
{
    const int count = fieldCount(group);
    if (count < 2)
        return true;
    if (!fitsGroup(strategies, combination, groupBits, singleBits))
        return false;
    for (int k = 0; k < count; ++k) {
        if ((strategies & ElementsOfEachField) && (group.fields[k].hints & combination) == 0)
            return false;
        if (!fitsPair(strategies & Cumulated, combination, orNoRestriction(group.fields[k].hints),
                NoRestriction, othersBits[k]))
            return false;
    }
    return true;
}

int VXSolver::possibleHints(int length, int sum, int fieldHints, int otherFieldHints, int groupBits,
    int othersBits, int singleBits)
{
    otherFieldHints = orNoRestriction(otherFieldHints);
    const int* combinations;
    int count = combinationsFor(length, sum, combinations);
    int offered = 0;
    for (int i = 0; i < count; ++i) {
        if (combinationFits(
                combinations[i], fieldHints, otherFieldHints, groupBits, othersBits, singleBits))
            offered |= combinations[i];
    }
    return fieldHints == 0 ? offered : offered & fieldHints;
}

// The "Get" step narrows every field, pair by pair with each partner field, to
// the digits of the combinations that pass the filter. The group and single
// bits are taken once, before any field is narrowed, so the rules on them are
// settled once for all pairs; the bits of the other fields are taken afresh
// for every field.
void VXSolver::runGetStep(VXGroup& group, VXStatistics* statistics)
{
    const int count = fieldCount(group);
    if (count == 2) {
        runGetStepOnPair(group, statistics);
        return;
    }
    int singleBits = 0;
    for (int i = 0; i < count; ++i) {
        VXField& field = group.fields[i];
        if (field.digit >= 1 && field.digit <= 9)
            field.hints = 1 << (field.digit - 1);
        if (isSingleBit(field.hints))
            singleBits |= field.hints;
    }
    const int groupBits = unionOf(group, NoRestriction);

    const int* combinations;
    const int total = combinationsFor(group.length, group.sum, combinations);
    int passing[ScannedRecords];
    int passingCount = 0;
    for (int c = 0; c < total; ++c) {
        if (fitsGroup(strategies, combinations[c], groupBits, singleBits))
            passing[passingCount++] = combinations[c];
    }

    // Per field, the Cumulated rule splits the combinations: those missing two
    // digits among the other fields never pass, those missing one pass only
    // while the field can take a digit of others XOR combination, and the rest
    // always pass. The partner rule then asks each partner for a digit.
    const bool partnerRule = strategies & ElementsOfEachField;
    const bool cumulatedRule = strategies & Cumulated;
    for (int k = 0; k < count; ++k) {
        const int othersBits = unionOf(group, NoRestriction & ~(1 << k));
        int candidates[ScannedRecords];
        int needed[ScannedRecords]; // digits the field must meet one of; 0: none
        int candidateCount = 0;
        for (int c = 0; c < passingCount; ++c) {
            const int combination = passing[c];
            int need = 0;
            if (cumulatedRule) {
                const int missing = combination & ~othersBits & 0x3FF;
                if (missing & (missing - 1))
                    continue;
                if (missing)
                    need = othersBits ^ combination;
            }
            candidates[candidateCount] = combination;
            needed[candidateCount++] = need;
        }
        VXField& field = group.fields[k];
        for (int i = 0; i < count; ++i) {
            if (i == k)
                continue;
            const int fieldHints = field.hints;
            const int ownHints = orNoRestriction(fieldHints);
            const int partnerHints = partnerRule ? orNoRestriction(group.fields[i].hints) : ~0;
            int offered = 0;
            for (int c = 0; c < candidateCount; ++c) {
                const int combination = candidates[c];
                if ((partnerHints & combination) != 0
                    && (needed[c] == 0 || (needed[c] & ownHints) != 0))
                    offered |= combination;
            }
            narrowField(
                field, fieldHints == 0 ? offered : offered & fieldHints, StrategyGet, statistics);
        }
    }
}

VXGroup VXSolver::getHints(VXGroup group, VXStatistics* statistics)
{
    runGetStep(group, statistics);
    return group;
}

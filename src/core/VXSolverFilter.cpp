// The filter and the Get step, the first step of the group pipeline.
//
// The filter decides which combinations of a group's length and sum a field
// may still draw its digits from, by the four switchable rules of
// VXFilterRules.h, their one reference form. Read in this order:
//
// - combinationFits and possibleHints: the rules for one field and one
//   partner, and the digits that pass them. This is the plain form: the
//   tests' plainGetHints (tests/core/SolverFilterTest.cpp) goes through it
//   pair by pair, and the tests compare the Get step with that under every
//   switch mask.
// - The group reads the rules take (groupBitsOf, singleBitsOf, otherBitsOf)
//   and combinationsFor, a length and sum's combinations in table order.
// - runGetStep: every field narrowed pair by pair, as the plain form does,
//   with the group-wide rules settled once. keepsEveryField sees at once that
//   no pair changes a field, the common case, and narrowEveryField works the
//   pairs out otherwise, each field drawing from the combinations as
//   FieldDraw reads them.

#include "VXSolver.h"

#include "VXBits.h"
#include "VXSolverInline.h"
#include "VXStatistics.h"

namespace {

// One more field into a union as unionOf builds it: a field without
// candidates makes it every digit at that point.
inline int addToUnion(int bits, int hints)
{
    return hints == 0 ? NoRestriction : bits | hints;
}

// What the Get step reads from a group before it narrows a field: the union
// of the fields with a single candidate, the union of all of them as unionOf
// builds it, the digits on two fields or more, and whether a field has no
// candidates.
struct GroupBits {
    int single = 0;
    int all = 0;
    int twice = 0;
    bool anyEmpty = false;
};

// Gives every field with a digit that digit's hint bit, as every step reads
// a field, and reads the group's bits.
GroupBits readGroup(VXGroup& group, int count)
{
    GroupBits bits;
    for (int i = 0; i < count; ++i) {
        VXField& field = group.fields[i];
        if (field.digit >= 1 && field.digit <= 9)
            field.hints = 1 << (field.digit - 1);
        const int hints = field.hints;
        if (isSingleBit(hints))
            bits.single |= hints;
        bits.anyEmpty |= hints == 0;
        bits.twice |= bits.all & hints;
        bits.all = addToUnion(bits.all, hints);
    }
    return bits;
}

inline int partnerHints(const VXField& field, bool partnerRule)
{
    return partnerRule ? orNoRestriction(field.hints) : ~0;
}

// Whether every field, read as the partner rule reads it, shares a digit
// with the combination.
bool meetsEveryField(const VXGroup& group, int count, int combination, bool partnerRule)
{
    for (int i = 0; i < count; ++i) {
        if (!passesElementsOfEachField(combination, partnerHints(group.fields[i], partnerRule)))
            return false;
    }
    return true;
}

// The passing combinations as field k of a group draws from them while the
// fields before it are narrowed and those after it are not: othersBits
// unites the others as they stand then, for the Cumulated rule.
struct FieldDraw {
    const int* passing;
    int passingCount;
    int othersBits;
    bool cumulated;

    bool passes(int combination, int ownHints) const
    {
        return !cumulated || passesCumulated(combination, othersBits, ownHints);
    }

    // What one pair leaves the field's hints at.
    int narrowedBy(int hints, int partner) const
    {
        const int own = orNoRestriction(hints);
        int offered = 0;
        for (int c = 0; c < passingCount; ++c) {
            if (passesElementsOfEachField(passing[c], partner) && passes(passing[c], own))
                offered |= passing[c];
        }
        return hints == 0 ? offered : offered & hints;
    }
};

// What the pairs of a group add up to.
struct PairTally {
    int changed = 0;
    int unchanged = 0;
    bool emptied = false;

    void add(int hints, int narrowed)
    {
        emptied |= narrowed == 0;
        if (narrowed == hints)
            ++unchanged;
        else
            ++changed;
    }
};

// Whether every field keeps its hints with every partner, as seen from some
// passing combinations that together hold every field's digits: each of them
// meets every field, so every partner takes a digit of it, and passes the
// Cumulated rule for every field, so every field draws it from every pair.
// 9-17% faster solves on the Library, Random and Shared sets than working
// every pair out.
bool keepsEveryField(const VXGroup& group, int count, const GroupBits& bits, bool partnerRule,
    bool cumulatedRule, const int passing[], int passingCount)
{
    if (bits.anyEmpty)
        return false;
    int hints[MaxGroupLength];
    for (int i = 0; i < count; ++i)
        hints[i] = group.fields[i].hints;
    int held = 0;
    for (int c = 0; c < passingCount; ++c) {
        const int combination = passing[c];
        if ((combination & bits.all & ~held) == 0)
            continue;
        // The whole-group twin of the Cumulated rule: 0.7-1.2% fewer
        // instructions per solve than the rule field by field on six library
        // puzzles (011 to 109), 0.1-0.4% on four tiled boards (callgrind).
        if (cumulatedRule
            && !passesCumulatedInEveryField(combination, hints, count, bits.all, bits.twice))
            continue;
        // Holding every field's digits, it meets every field.
        if ((bits.all & ~combination) != 0
            && !meetsEveryField(group, count, combination, partnerRule))
            continue;
        held |= combination;
        if ((held & bits.all) == bits.all)
            return true;
    }
    return false;
}

// Every pair of field k with a partner, in partner order, as the narrowing
// rule would narrow it.
void narrowAgainstPartners(
    VXGroup& group, int count, int k, bool partnerRule, const FieldDraw& draw, PairTally& tally)
{
    int hints = group.fields[k].hints;
    for (int i = 0; i < count; ++i) {
        if (i == k)
            continue;
        const int narrowed = draw.narrowedBy(hints, partnerHints(group.fields[i], partnerRule));
        tally.add(hints, narrowed);
        hints = narrowed;
    }
    group.fields[k].hints = hints;
}

// Narrows the fields one after the other, each against all its partners.
void narrowEveryField(VXGroup& group, int count, bool partnerRule, bool cumulatedRule,
    const int passing[], int passingCount, PairTally& tally)
{
    // The others of field k are the fields before it as narrowed and those
    // after it as they came. after[k] is the union of fields k on as unionOf
    // builds it from nothing: past a field without candidates, what came
    // before no longer counts.
    int after[MaxGroupLength + 1];
    bool emptyAfter[MaxGroupLength + 1];
    after[count] = 0;
    emptyAfter[count] = false;
    for (int k = count - 1; k >= 0; --k) {
        const int hints = group.fields[k].hints;
        emptyAfter[k] = emptyAfter[k + 1] || hints == 0;
        after[k] = hints == 0   ? NoRestriction | after[k + 1]
            : emptyAfter[k + 1] ? after[k + 1]
                                : hints | after[k + 1];
    }
    int before = 0;
    for (int k = 0; k < count; ++k) {
        const int othersBits = emptyAfter[k + 1] ? after[k + 1] : before | after[k + 1];
        const FieldDraw draw { passing, passingCount, othersBits, cumulatedRule };
        narrowAgainstPartners(group, count, k, partnerRule, draw, tally);
        before = addToUnion(before, group.fields[k].hints);
    }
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
    if (!passesGroupRules(strategies, combination, groupBits, singleBits))
        return false;
    if ((strategies & ElementsOfEachField)
        && !passesElementsOfEachField(combination, otherFieldHints))
        return false;
    return !(strategies & Cumulated)
        || passesCumulated(combination, othersBits, orNoRestriction(fieldHints));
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
// for every field, so fields narrowed earlier count as narrowed.
//
// Almost every pair leaves its field as it was, and for the whole group that
// can be seen without working the pairs out: when passing combinations that
// meet every field hold every field's hints. Otherwise the pairs are worked
// out one by one. The counts go to the statistics once per group.
void VXSolver::runGetStep(VXGroup& group, VXStatistics* statistics)
{
    const int count = fieldCount(group);
    const GroupBits bits = readGroup(group, count);
    if (count < 2)
        return;

    const int* combinations;
    const int total = combinationsFor(group.length, group.sum, combinations);
    int passing[ScannedRecords];
    int passingCount = 0;
    for (int c = 0; c < total; ++c) {
        if (passesGroupRules(strategies, combinations[c], bits.all, bits.single))
            passing[passingCount++] = combinations[c];
    }
    const bool partnerRule = strategies & ElementsOfEachField;
    const bool cumulatedRule = strategies & Cumulated;
    PairTally tally;
    if (keepsEveryField(group, count, bits, partnerRule, cumulatedRule, passing, passingCount))
        tally.unchanged = count * (count - 1);
    else
        narrowEveryField(group, count, partnerRule, cumulatedRule, passing, passingCount, tally);

    // The pairs' flags and counters at once: the counts are plain sums.
    if (tally.changed > 0)
        changed = true;
    if (tally.emptied)
        deadEnd = true;
    if (statistics)
        statistics->addStrategyTally(StrategyGet, tally.changed, tally.unchanged);
}

VXGroup VXSolver::getHints(VXGroup group, VXStatistics* statistics)
{
    runGetStep(group, statistics);
    return group;
}

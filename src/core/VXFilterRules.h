#pragma once

// The four filter rules, each written once. A combination is a set of digits
// (bit d-1 for digit d) that adds up to a group's clue; each rule, when its
// switch is on, drops the combinations that the group's fields show cannot
// be the group's digits. These are the reference forms: combinationFits,
// the Get step and the cover search call them, and the one faster
// whole-group form below names the rule it stands for.

#include "VXSolver.h"

// A field without candidates counts as every digit wherever hint bits are
// united or read as a restriction.
constexpr int NoRestriction = 0xFFFF;

inline int orNoRestriction(int hints)
{
    return hints == 0 ? NoRestriction : hints;
}

// EveryHintOnLine: every digit of the combination is still offered by some
// field. groupBits is the union of the fields' hints, every digit when a
// field has none.
inline bool passesEveryHintOnLine(int combination, int groupBits)
{
    return (groupBits & combination) == combination;
}

// OneField: every decided digit, the one candidate of a field that has one,
// is in the combination.
inline bool passesOneField(int combination, int singleBits)
{
    return (combination & singleBits) == singleBits;
}

// The two rules above, those of them that are switched on: they read the
// group as a whole, so they are settled once for all its fields.
inline bool passesGroupRules(
    unsigned int strategies, int combination, int groupBits, int singleBits)
{
    return (!(strategies & EveryHintOnLine) || passesEveryHintOnLine(combination, groupBits))
        && (!(strategies & OneField) || passesOneField(combination, singleBits));
}

// ElementsOfEachField: the partner field can take a digit of the combination.
// The Get step reads a partner without candidates as no restriction, the
// cover search reads its hints as they are.
inline bool passesElementsOfEachField(int combination, int partnerHints)
{
    return (partnerHints & combination) != 0;
}

// Cumulated: the other fields of the group (othersBits, their union) must
// take every digit of the combination but one at most, and when one is
// missing among them, this field (ownHints, a field without candidates
// already read as NoRestriction) must hold a digit of othersBits XOR
// combination.
inline bool passesCumulated(int combination, int othersBits, int ownHints)
{
    const int missing = combination & ~othersBits & 0x3FF;
    if (missing == 0)
        return true;
    return (missing & (missing - 1)) == 0 && ((othersBits ^ combination) & ownHints) != 0;
}

// The Cumulated rule for every field of a group with no field without
// candidates, at once: the fast twin of passesCumulated applied field by
// field, each field with the union of the others, which the CumulatedTwin
// table of the filter tests holds it against. `once` is the union of the
// hints, `twice` the bits that two fields or more hold. Its gains stand
// where it is called.
//
// A field's partners lack the digits no field holds (absent) and the field's
// own digits no other field holds; on the field's own digits, the partners'
// bits are those held twice. So with no digit of the combination absent, a
// field fails only when it alone holds two digits of it; with one absent,
// every field must hold no digit that it alone holds and some digit of twice
// XOR combination. With two or more absent, every field fails.
inline bool passesCumulatedInEveryField(
    int combination, const int hints[], int count, int once, int twice)
{
    if ((combination & ~twice & 0x3FF) == 0)
        return true;
    const int absent = combination & ~once & 0x3FF;
    const int lone = combination & once & ~twice & 0x3FF;
    if (absent == 0) {
        for (int k = 0; k < count; ++k) {
            const int own = hints[k] & lone;
            if (own & (own - 1))
                return false;
        }
        return true;
    }
    if ((absent & (absent - 1)) != 0 || lone != 0)
        return false;
    for (int k = 0; k < count; ++k) {
        if (((twice ^ combination) & hints[k]) == 0)
            return false;
    }
    return true;
}

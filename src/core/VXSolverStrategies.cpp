#include "VXSolver.h"

#include <algorithm>

#include "VXBits.h"
#include "VXKakuro.h"
#include "VXSolverInline.h"
#include "VXStatistics.h"

namespace {

// Kuhn's augmenting path from field f: gives f a digit, moving the fields in
// the way to other digits they can take. fieldOf[j] is the field holding
// digit j, or -1.
bool augment(int f, const int allowed[], int fieldOf[], int& seen)
{
    for (int open = allowed[f]; open; open &= open - 1) {
        const int j = lowestBitIndex(open);
        if (seen & (1 << j))
            continue;
        seen |= 1 << j;
        if (fieldOf[j] < 0 || augment(fieldOf[j], allowed, fieldOf, seen)) {
            fieldOf[j] = f;
            return true;
        }
    }
    return false;
}

// Which digit of a combination each field can take in some placement of all
// of them: field f and digit d are linked when allowed[f] has bit d set, and
// a placement is a perfect matching of this bipartite graph. One placement is
// found by augmenting paths; another link of f, to the digit that field g
// holds there, lies on some placement exactly when the digits can be passed
// round a cycle: g can reach f through fields that each can take the digit of
// the next. Returns false when no placement exists.
bool placementDigits(int n, const int allowed[], int usable[])
{
    int fieldOf[16];
    std::fill_n(fieldOf, 16, -1);
    for (int f = 0; f < n; ++f) {
        int seen = 0;
        if (!augment(f, allowed, fieldOf, seen))
            return false;
    }
    // reach[f]: the fields g reachable from f, where f -> g when f can take
    // g's digit. Every allowed digit is held, n fields holding n digits.
    int reach[MaxGroupLength];
    int digitOf[MaxGroupLength];
    for (int d = 0; d < 16; ++d) {
        if (fieldOf[d] >= 0)
            digitOf[fieldOf[d]] = d;
    }
    for (int f = 0; f < n; ++f) {
        reach[f] = 0;
        for (int open = allowed[f]; open; open &= open - 1)
            reach[f] |= 1 << fieldOf[lowestBitIndex(open)];
    }
    for (int k = 0; k < n; ++k) {
        for (int f = 0; f < n; ++f) {
            if (reach[f] & (1 << k))
                reach[f] |= reach[k];
        }
    }
    for (int f = 0; f < n; ++f) {
        usable[f] = 1 << digitOf[f];
        for (int open = allowed[f]; open; open &= open - 1) {
            const int d = lowestBitIndex(open);
            if (reach[fieldOf[d]] & (1 << f))
                usable[f] |= 1 << d;
        }
    }
    return true;
}

// True when every field's bits equal its hints.
bool holdsAllHints(const VXGroup& group, int count, const int bits[])
{
    for (int f = 0; f < count; ++f) {
        if (bits[f] != group.fields[f].hints)
            return false;
    }
    return true;
}

} // namespace

namespace {

// The set bits of every byte value, so that counting a field's candidates
// takes two lookups: the clique search counts them for every field it meets.
struct ByteBitCounts {
    unsigned char of[256];
    constexpr ByteBitCounts()
        : of()
    {
        for (int v = 1; v < 256; ++v)
            of[v] = static_cast<unsigned char>(of[v >> 1] + (v & 1));
    }
};
constexpr ByteBitCounts ByteCounts;

// countBits by table: the set bits among bits 0 to 15.
inline int candidateCount(int hints)
{
    return ByteCounts.of[hints & 0xFF] + ByteCounts.of[(hints >> 8) & 0xFF];
}

// The fields from `from` on among a mask of fields.
inline int fieldsFrom(int fields, int from)
{
    return fields >> from << from;
}

// Adds narrowings to the statistics in bulk: the totals of counting them one
// by one as narrowField does.
void countNarrowings(VXStatistics* statistics, int strategy, int changedCount, int keptCount)
{
    if (!statistics)
        return;
    statistics->strategyCounts[2 * strategy] += changedCount;
    statistics->strategyCounts[2 * strategy + 1] += keptCount;
    statistics->totalCount += changedCount + keptCount;
}

// A group's fields as the clique search narrows them: their hints, how many
// candidates each has and, per number of candidates, the fields that have it,
// so that sizes no clique can have are passed over at once. Narrowings are
// tallied rather than counted one by one.
struct CliqueFields {
    int count;
    int hints[MaxGroupLength];
    int size[MaxGroupLength];
    int withSize[17]; // bit f set: field f has that many candidates
    int number[17]; // how many fields have that many candidates
    int emptyFields = 0;
    int changedCount = 0;
    int keptCount = 0;
    bool emptied = false;

    CliqueFields(const VXGroup& group, int fields);
    bool mayHoldClique() const;
    bool narrowEverySize();
    bool singlesAreApart() const;
    bool narrowSize(int n);
    int membersOf(int k, int n) const;
    bool narrowOutside(int members, int n);
    void setHints(int f, int bits);
};

CliqueFields::CliqueFields(const VXGroup& group, int fields)
    : count(fields)
    , withSize()
    , number()
{
    for (int f = 0; f < count; ++f) {
        hints[f] = group.fields[f].hints;
        size[f] = candidateCount(hints[f]);
        withSize[size[f]] |= 1 << f;
        ++number[size[f]];
        emptyFields |= (hints[f] == 0) << f;
    }
}

// A clique of n needs n fields of n candidates.
bool CliqueFields::mayHoldClique() const
{
    for (int n = 1; n <= 8; ++n) {
        if (number[n] >= n)
            return true;
    }
    return false;
}

// One pass over the clique sizes 1..8; true when it removed a candidate.
// Fields of one candidate are each a clique of one; when their digits are
// apart from every other field's, each of them narrows the other fields
// without a change, so the pass only counts those narrowings.
bool CliqueFields::narrowEverySize()
{
    bool removed = false;
    for (int n = 1; n <= 8; ++n) {
        if (number[n] < n)
            continue;
        if (n == 1 && singlesAreApart()) {
            keptCount += number[1] * (count - 1);
            emptied = emptied || emptyFields != 0;
            continue;
        }
        removed = narrowSize(n) || removed;
    }
    return removed;
}

// True when no field shares a candidate with a field of one candidate.
bool CliqueFields::singlesAreApart() const
{
    int singles = 0;
    int rest = 0;
    for (int f = 0; f < count; ++f) {
        if (size[f] != 1) {
            rest |= hints[f];
        } else {
            if (singles & hints[f])
                return false;
            singles |= hints[f];
        }
    }
    return (singles & rest) == 0;
}

// The cliques of n fields, from the first field on: the fields of n
// candidates are read afresh after every narrowing, since a narrowed field
// may now have n candidates.
bool CliqueFields::narrowSize(int n)
{
    bool removed = false;
    for (int k = 0;; ++k) {
        k = lowestBitIndex(fieldsFrom(withSize[n], k));
        if (k >= count)
            return removed;
        const int members = membersOf(k, n);
        if (members != 0)
            removed = narrowOutside(members, n) || removed;
    }
}

// Field k and the first n - 1 later fields whose hints equal its own, or 0
// when there are fewer: equal hints have equal counts, so only the fields of
// n candidates are compared.
int CliqueFields::membersOf(int k, int n) const
{
    int members = 1 << k;
    int size = 1;
    for (int later = fieldsFrom(withSize[n], k + 1); later && size < n; later &= later - 1) {
        const int j = lowestBitIndex(later);
        if (hints[j] == hints[k]) {
            members |= 1 << j;
            ++size;
        }
    }
    return size == n ? members : 0;
}

// Every field outside the clique loses its digits; true when one lost any.
bool CliqueFields::narrowOutside(int members, int n)
{
    const int clique = hints[lowestBitIndex(members)];
    bool removed = false;
    keptCount += count - n;
    for (int others = ((1 << count) - 1) & ~members; others; others &= others - 1) {
        const int f = lowestBitIndex(others);
        const int narrowed = hints[f] & ~clique;
        emptied = emptied || narrowed == 0;
        if (narrowed == hints[f])
            continue;
        --keptCount;
        ++changedCount;
        removed = true;
        setHints(f, narrowed);
    }
    return removed;
}

void CliqueFields::setHints(int f, int bits)
{
    withSize[size[f]] &= ~(1 << f);
    --number[size[f]];
    hints[f] = bits;
    size[f] = candidateCount(bits);
    withSize[size[f]] |= 1 << f;
    ++number[size[f]];
}

} // namespace

// Clique search: when n fields hold the very same n candidates, those digits
// belong to them, and every other field of the group loses them. The search
// goes over n = 1..8 and starts again as long as it removed something, since a
// removal can complete a new clique.
void VXSolver::runCliqueSearch(VXGroup& group, VXStatistics* statistics)
{
    if (!(strategies & CliqueSearch))
        return;
    CliqueFields fields(group, fieldCount(group));
    if (!fields.mayHoldClique())
        return;
    while (fields.narrowEverySize()) { }
    for (int f = 0; f < fields.count; ++f)
        group.fields[f].hints = fields.hints[f];
    changed = changed || fields.changedCount > 0;
    deadEnd = deadEnd || fields.emptied;
    countNarrowings(statistics, StrategyClique, fields.changedCount, fields.keptCount);
}

namespace {

constexpr int AnyDigit = 0xFFFF; // a field without candidates, read as a restriction

// What the cover search reads of a group, worked out once for all of its
// combinations: the fields' hints, the bits the filter rules compare, and
// the digits that one field alone holds.
struct CoverFields {
    unsigned int strategies;
    int count;
    int hints[MaxGroupLength];
    int othersBits[MaxGroupLength]; // the union of the other fields
    int loneDigits[MaxGroupLength]; // the digits the other fields lack
    int anyLone = 0;
    int groupBits = 0;
    int singleBits = 0;
    int emptyFields = 0;
    int uniqueDigits = 0;

    CoverFields(const VXGroup& group, int fields, unsigned int rules);
    void uniteOthers();
    bool fits(int combination) const;
    bool meetsEveryField(int combination) const;
    bool fitsCumulated(int combination) const;
    void handOut(int combination, int handed[]) const;
    int heldOnce(int open) const;
    int pending(const int handed[]) const;
};

CoverFields::CoverFields(const VXGroup& group, int fields, unsigned int rules)
    : strategies(rules)
    , count(fields)
{
    for (int f = 0; f < count; ++f) {
        hints[f] = group.fields[f].hints;
        groupBits |= hints[f];
        emptyFields += hints[f] == 0;
        if (isSingleBit(hints[f]))
            singleBits |= hints[f];
    }
    if (emptyFields > 0)
        groupBits = AnyDigit;
    uniteOthers();
    uniqueDigits = heldOnce((1 << count) - 1);
}

// Each field's partners united; a field without candidates makes the union
// every digit at that point, and the fields after it add theirs.
void CoverFields::uniteOthers()
{
    int before = 0;
    for (int k = 0; k < count; ++k) {
        othersBits[k] = before;
        before = hints[k] == 0 ? AnyDigit : before | hints[k];
    }
    // Going back, only the fields after the last field without candidates
    // count, on top of every digit.
    int after = 0;
    bool emptyAfter = false;
    for (int k = count - 1; k >= 0; --k) {
        othersBits[k] = emptyAfter ? after : othersBits[k] | after;
        if (!emptyAfter)
            after = hints[k] == 0 ? AnyDigit | after : after | hints[k];
        emptyAfter = emptyAfter || hints[k] == 0;
        loneDigits[k] = ~othersBits[k] & 0x3FF;
        anyLone |= loneDigits[k];
    }
}

// The filter for every field with every partner. With two fields or more,
// every field is some field's partner and has partners of its own.
bool CoverFields::fits(int combination) const
{
    if (count < 2)
        return true;
    if ((strategies & EveryHintOnLine) && (groupBits & combination) != combination)
        return false;
    if ((strategies & OneField) && (combination & singleBits) != singleBits)
        return false;
    if ((strategies & ElementsOfEachField) && !meetsEveryField(combination))
        return false;
    return !(strategies & Cumulated) || (combination & anyLone) == 0 || fitsCumulated(combination);
}

bool CoverFields::meetsEveryField(int combination) const
{
    for (int k = 0; k < count; ++k) {
        if ((hints[k] & combination) == 0)
            return false;
    }
    return true;
}

// At most one digit of the combination may lack among a field's partners, and
// then the field must hold a digit of the partners' bits XOR the combination.
bool CoverFields::fitsCumulated(int combination) const
{
    for (int k = 0; k < count; ++k) {
        const int missing = combination & loneDigits[k];
        if (missing == 0)
            continue;
        if (missing & (missing - 1))
            return false;
        const int own = hints[k] == 0 ? AnyDigit : hints[k];
        if (((othersBits[k] ^ combination) & own) == 0)
            return false;
    }
    return true;
}

// Hands the combination's digits out: over and over in field order, an open
// field with exactly one remaining digit that no other open field holds takes
// it and closes. A field without candidates holds every digit, so then none
// closes. The fields left open share what remains.
void CoverFields::handOut(int combination, int handed[]) const
{
    int remaining = combination;
    int open = (1 << count) - 1;
    int unique = uniqueDigits;
    bool closed = emptyFields == 0;
    while (closed) {
        closed = false;
        for (int fields = open; fields; fields &= fields - 1) {
            const int f = lowestBitIndex(fields);
            const int own = hints[f] & remaining & unique;
            if (own == 0 || (own & (own - 1)) != 0)
                continue;
            handed[f] |= own;
            remaining &= ~own;
            open &= ~(1 << f);
            closed = true;
            unique = heldOnce(open);
        }
    }
    for (int fields = open; fields; fields &= fields - 1) {
        const int f = lowestBitIndex(fields);
        handed[f] |= remaining & hints[f];
    }
}

// The digits that exactly one of the open fields holds.
int CoverFields::heldOnce(int open) const
{
    int once = 0;
    int twice = 0;
    for (; open; open &= open - 1) {
        const int digits = hints[lowestBitIndex(open)] & 0x1FF;
        twice |= once & digits;
        once |= digits;
    }
    return once & ~twice;
}

// The hints not yet handed to their field, over all fields.
int CoverFields::pending(const int handed[]) const
{
    int bits = 0;
    for (int f = 0; f < count; ++f)
        bits |= hints[f] & ~handed[f];
    return bits;
}

} // namespace

// Cover search: for every combination that passes the filter for every pair
// of fields, hand out its digits the way they are forced: a field that alone
// among the open fields can take one of the remaining digits gets it, which
// may force the next field. The fields still open share what remains. Each
// field keeps what some combination handed it. A field is only ever handed
// digits of the combination it holds, so once a combination passed, one whose
// digits are all handed to every field holding them can add nothing.
void VXSolver::runCoverSearch(VXGroup& group, VXStatistics* statistics)
{
    const int count = fieldCount(group);
    if (!(strategies & CoverSearch) || count == 0)
        return;
    const CoverFields fields(group, count, strategies);
    int handed[MaxGroupLength] = {};
    int pending = fields.pending(handed);
    bool valid = false;
    const int* combinations;
    const int combinationCount = combinationsFor(group.length, group.sum, combinations);
    for (int c = 0; c < combinationCount; ++c) {
        const int combination = combinations[c];
        if ((valid && (combination & pending) == 0) || !fields.fits(combination))
            continue;
        valid = true;
        fields.handOut(combination, handed);
        pending = fields.pending(handed);
    }
    if (!valid)
        return;
    int changedCount = 0;
    for (int f = 0; f < count; ++f) {
        VXField& field = group.fields[f];
        changedCount += handed[f] != field.hints;
        deadEnd = deadEnd || handed[f] == 0;
        field.hints = handed[f];
    }
    changed = changed || changedCount > 0;
    countNarrowings(statistics, StrategyCover, changedCount, count - changedCount);
}

// Match search: a field keeps only the digits it takes in some complete
// placement of some combination, one distinct digit per field. Costly, so it
// runs only while nothing else in the sweep has changed and only on a group
// that is not yet decided.
void VXSolver::runMatchSearch(VXGroup& group, VXStatistics* statistics)
{
    if (!(strategies & MatchSearch) || changed || isGroupDecided(group))
        return;
    const int count = fieldCount(group);
    int offeredDigits = 0;
    for (int f = 0; f < count; ++f)
        offeredDigits |= group.fields[f].hints;
    // Every digit placed belongs to a combination that matched, so the
    // digits placed are all a field keeps.
    int placed[MaxGroupLength] = {};
    bool matched = false;
    const int* combinations;
    const int combinationCount = combinationsFor(group.length, group.sum, combinations);
    for (int c = 0; c < combinationCount; ++c) {
        // The fields take the combination's lowest `count` digits; a digit
        // that no field offers can never be placed.
        int digits = combinations[c] & 0x1FF;
        int found = 0;
        for (; found < count && digits; ++found)
            digits &= digits - 1;
        const int used = (combinations[c] & 0x1FF) & ~digits;
        if (found < count || (used & ~offeredDigits) != 0)
            continue;
        int allowed[MaxGroupLength];
        bool placeable = true;
        bool adds = !matched;
        for (int f = 0; f < count && placeable; ++f) {
            allowed[f] = group.fields[f].hints & used;
            placeable = allowed[f] != 0;
            adds = adds || (allowed[f] & ~placed[f]) != 0;
        }
        // A combination whose every link is placed already can add nothing.
        if (!placeable || !adds)
            continue;
        int usable[MaxGroupLength];
        if (!placementDigits(count, allowed, usable))
            continue;
        matched = true;
        for (int f = 0; f < count; ++f)
            placed[f] |= usable[f];
        // Once every field has all its hints placed, the outcome is settled.
        if (holdsAllHints(group, count, placed))
            break;
    }
    if (!matched) {
        deadEnd = true;
        return;
    }
    for (int f = 0; f < count; ++f)
        narrowField(group.fields[f], placed[f], StrategyMatch, statistics);
}

void VXSolver::runStrategies(VXGroup& group, VXStatistics* statistics)
{
    const int count = fieldCount(group);
    if (count == 0)
        return;
    runGetStep(group, statistics);
    runCliqueSearch(group, statistics);
    runCoverSearch(group, statistics);
    runMatchSearch(group, statistics);
    settleDigits(group);
}

void VXSolver::settleDigits(VXGroup& group)
{
    for (int f = 0; f < fieldCount(group); ++f) {
        VXField& field = group.fields[f];
        if (isSingleBit(field.hints))
            field.digit = bitToDigit(field.hints);
        else if (field.hints == 0)
            field.digit = 0;
    }
}

VXGroup VXSolver::cliqueSearch(VXGroup group, VXStatistics* statistics)
{
    runCliqueSearch(group, statistics);
    return group;
}

VXGroup VXSolver::coverSearch(VXGroup group, VXStatistics* statistics)
{
    runCoverSearch(group, statistics);
    return group;
}

VXGroup VXSolver::matchSearch(VXGroup group, VXStatistics* statistics)
{
    runMatchSearch(group, statistics);
    return group;
}

VXGroup VXSolver::applyStrategies(VXGroup group, VXStatistics* statistics)
{
    runStrategies(group, statistics);
    return group;
}

int VXSolver::computeGroupHints(int column, int row, bool across, VXStatistics* statistics)
{
    if (!kakuro)
        return -1;
    VXGroup group = kakuro->getGroup(column, row, across);
    runStrategies(group, statistics);
    if (fieldCount(group) > 0)
        kakuro->setGroup(group, column, row, across);
    return 0;
}

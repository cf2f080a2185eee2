// The three searches of the group pipeline after the Get step, and the
// pipeline itself. Each search narrows a group's fields by what its digits
// must be, and counts what it did in bulk, as narrowing field by field would
// count it. Read in this order:
//
// - runSteps: the group pipeline's one ordered home, the Get step
//   (VXSolverFilter.cpp), the clique search, the cover search, the match
//   search, then the digits settled; runStrategies and computeGroupHints
//   take a group through it, cliqueSearch, coverSearch and matchSearch one
//   search.
// - runCliqueSearch: n fields that hold the very same n digits keep them
//   from the other fields (CliqueFields).
// - runCoverSearch: the digits of each combination that passes the filter
//   for every pair of fields, handed out as they are forced (CoverFields).
//   It applies the filter rules of VXFilterRules.h, the Cumulated rule by
//   its whole-group twin where no field is without candidates.
// - runMatchSearch: each field keeps the digits it takes in some placement
//   of some combination (MatchFields). The matching helpers it calls open
//   this file, placementDigits their entry: forcing (ForcingRound,
//   settleForcedLinks), then a matching by augmenting paths and the digits
//   passed round its cycles (keepCycleLinks) for the knots forcing leaves.
//
// The references: each search has a plain form in the tests, which compare
// the search with it on random groups: plainCliqueSearch and
// plainCoverSearch in tests/core/SolverStrategiesTest.cpp under every
// setting of the filter's switches, the latter applying the filter through
// combinationFits pair by pair, and plainMatchSearch in
// tests/core/PlainMatchSearch.h, which tries every arrangement.

#include "VXSolver.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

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
        const int j = firstSetBit(open);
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

// What one round of forcing finds over the open fields: a field down to one
// digit holds it, so it is closed and its digit taken from the others; the
// digits the other fields offer are counted once and twice or more.
struct ForcingRound {
    int taken = 0;
    int once = 0;
    int twice = 0;
    bool clash = false; // two fields down to the same digit

    void note(int digits, int field, int& openFields)
    {
        if ((digits & (digits - 1)) == 0) {
            clash = clash || (taken & digits) != 0;
            taken |= digits;
            openFields &= ~(1 << field);
        } else {
            twice |= once & digits;
            once |= digits;
        }
    }
};

// Drops the links no placement uses, as far as forcing shows them, going on
// from a round already noted: a field left with one digit holds it, so no
// other field takes that digit; a digit only one field can take goes to that
// field. Placements stay as they were. Returns false when there is none.
// Afterwards every open field has two or more digits and every open digit
// two or more fields, as many of each.
bool settleForcedLinks(int links[], int& openFields, int& openDigits, ForcingRound round)
{
    for (;;) {
        if (round.clash)
            return false;
        if (round.taken != 0) {
            openDigits &= ~round.taken;
            round = ForcingRound();
            for (int fields = openFields; fields; fields &= fields - 1) {
                const int f = firstSetBit(fields);
                links[f] &= openDigits;
                if (links[f] == 0)
                    return false;
                round.note(links[f], f, openFields);
            }
            continue;
        }
        if (round.once != openDigits)
            return false;
        const int alone = round.once & ~round.twice;
        if (alone == 0)
            return true;
        // Each digit alone is offered by one field only: no clash here.
        for (int fields = openFields; fields; fields &= fields - 1) {
            const int f = firstSetBit(fields);
            const int own = links[f] & alone;
            if (own & (own - 1))
                return false;
            if (own != 0) {
                links[f] = own;
                round.note(own, f, openFields);
            }
        }
    }
}

// The digits on a cycle with digit d: those d reaches along the edges, and
// of them those that reach d back.
int cycleDigits(int d, const int edges[])
{
    int ahead = 1 << d;
    for (int frontier = ahead; frontier;) {
        int next = 0;
        for (; frontier; frontier &= frontier - 1)
            next |= edges[firstSetBit(frontier)];
        frontier = next & ~ahead;
        ahead |= next;
    }
    int back = 1 << d;
    for (bool grew = true; grew;) {
        grew = false;
        for (int open = ahead & ~back; open; open &= open - 1) {
            const int e = firstSetBit(open);
            if (edges[e] & back) {
                back |= 1 << e;
                grew = true;
            }
        }
    }
    return back;
}

// Keeps the links of the open fields that lie on some placement. One
// placement is found by augmenting paths, after handing out free digits
// first; another link of f, to a digit e, lies on some placement exactly when
// the digits can be passed round a cycle: e's holder can take, through a chain
// of holders each taking the digit of the next, the digit f holds. Traced over
// digits, the holder's links are the edges, and f keeps the links to digits
// on a cycle with its own. Returns false when no placement exists.
bool keepCycleLinks(int links[], int openFields, int openDigits)
{
    int fieldOf[16];
    std::fill_n(fieldOf, 16, -1);
    int held = 0;
    int unplaced = 0;
    for (int fields = openFields; fields; fields &= fields - 1) {
        const int f = firstSetBit(fields);
        const int free = links[f] & ~held;
        if (free == 0) {
            unplaced |= 1 << f;
            continue;
        }
        const int d = firstSetBit(free);
        fieldOf[d] = f;
        held |= 1 << d;
    }
    for (; unplaced; unplaced &= unplaced - 1) {
        int seen = 0;
        if (!augment(firstSetBit(unplaced), links, fieldOf, seen))
            return false;
    }
    // Every open digit is held now, as many digits as fields.
    int edges[16];
    for (int digits = openDigits; digits; digits &= digits - 1) {
        const int d = firstSetBit(digits);
        edges[d] = links[fieldOf[d]];
    }
    for (int digits = openDigits; digits;) {
        const int cycle = cycleDigits(firstSetBit(digits), edges);
        for (int members = cycle; members; members &= members - 1)
            links[fieldOf[firstSetBit(members)]] &= cycle;
        digits &= ~cycle;
    }
    return true;
}

// True when every link of the open fields lies on a placement because each
// field takes all the open digits but one at most: with a link f-d set, each
// other field lacks d and one more digit at most, so any set of them short of
// the whole reaches as many digits, and the whole reaches every digit left,
// each digit having two or more fields.
bool everyLinkPlaces(const int links[], int openFields, int openCount)
{
    for (int fields = openFields; fields; fields &= fields - 1) {
        if (countBits(links[firstSetBit(fields)]) < openCount - 1)
            return false;
    }
    return true;
}

// Which digit of a combination each open field can take in some placement
// of all of them, one distinct digit per field: field f and digit d are
// linked when links[f] has bit d set, and a placement is a perfect matching
// of this bipartite graph. Forcing settles most fields and leaves each open
// one two or more digits, each open digit two or more fields: then up to
// three open fields, or more that each lack one open digit at most, place
// every link; other knots need the matching. The first round of forcing
// comes noted over the fields as they stand. Leaves the links that lie on
// some placement; false when there is none.
bool placementDigits(int fields, int digits, int links[], const ForcingRound& first)
{
    if (!settleForcedLinks(links, fields, digits, first))
        return false;
    const int openCount = countBits(fields);
    return openCount <= 3 || everyLinkPlaces(links, fields, openCount)
        || keepCycleLinks(links, fields, digits);
}

// The lowest `count` digits of a combination, or -1 when it has fewer.
int lowestDigits(int combination, int count)
{
    int digits = combination & 0x1FF;
    const int surplus = countBits(digits) - count;
    if (surplus <= 0)
        return surplus == 0 ? digits : -1;
    int lowest = 0;
    for (int k = 0; k < count; ++k) {
        lowest |= digits & -digits;
        digits &= digits - 1;
    }
    return lowest;
}

// Adds narrowings to the statistics in bulk: the totals of counting them one
// by one by the narrowing rule.
void countNarrowings(VXStatistics* statistics, int strategy, int changedCount, int keptCount)
{
    if (!statistics)
        return;
    statistics->addStrategyTally(strategy, changedCount, keptCount);
}

// How many fields have n candidates, for n = 1..8, in byte n - 1 of a
// counter: adding 128 - n to each byte sets its top bit exactly where n fields
// or more have n candidates, which a clique of n needs. Counts stay below 10,
// so no byte carries into the next. 3-7% faster solves on the Library, Random
// and Shared sets than an int count per size.
constexpr std::uint64_t CliqueBias = 0x78797A7B7C7D7E7FULL;
constexpr std::uint64_t ByteTops = 0x8080808080808080ULL;

// What one field of each number of candidates, 0 to 16, adds to the counter.
constexpr std::uint64_t SizeUnits[17] = { 0, 1ULL, 1ULL << 8, 1ULL << 16, 1ULL << 24, 1ULL << 32,
    1ULL << 40, 1ULL << 48, 1ULL << 56 };

// A group's fields as the clique search narrows them: their hints, how many
// candidates each has and the counter of fields per number of candidates, so
// that sizes no clique can have are passed over at once. Narrowings are
// tallied rather than counted one by one.
struct CliqueFields {
    int count;
    int hints[MaxGroupLength];
    int size[MaxGroupLength];
    std::uint64_t sizes = 0;
    int changedCount = 0;
    int keptCount = 0;
    bool emptied = false;

    CliqueFields(const VXGroup& group, int fields);
    int fieldsOfSize(int n) const { return static_cast<int>(sizes >> (8 * (n - 1)) & 0xFF); }
    // The least clique size above n that enough fields have; 9 when none.
    int nextSize(int n) const
    {
        if (n >= 8)
            return 9;
        const std::uint64_t reached = ((sizes + CliqueBias) & ByteTops) >> (8 * n);
        return reached == 0 ? 9 : n + 1 + firstSetBit64(reached) / 8;
    }
    bool narrowEverySize();
    bool countApartSingles();
    bool narrowSize(int n);
    int membersOf(int k, int n) const;
    bool narrowOutside(int members, int n);
    void setHints(int f, int bits);
};

CliqueFields::CliqueFields(const VXGroup& group, int fields)
    : count(fields)
{
    for (int f = 0; f < count; ++f) {
        hints[f] = group.fields[f].hints;
        size[f] = countBits(hints[f]);
        sizes += SizeUnits[size[f]];
    }
}

// One pass over the clique sizes 1..8; true when it removed a candidate.
// Fields of one candidate are each a clique of one; when their digits are
// apart from every other field's, each of them narrows the other fields
// without a change, so the pass only counts those narrowings.
bool CliqueFields::narrowEverySize()
{
    bool removed = false;
    for (int n = nextSize(0); n <= 8; n = nextSize(n)) {
        if (n == 1 && countApartSingles())
            continue;
        removed = narrowSize(n) || removed;
    }
    return removed;
}

// When no field shares a candidate with a field of one candidate, counts the
// cliques of one, which change nothing, and returns true.
bool CliqueFields::countApartSingles()
{
    int singles = 0;
    int rest = 0;
    bool empty = false;
    for (int f = 0; f < count; ++f) {
        if (size[f] != 1) {
            rest |= hints[f];
            empty = empty || hints[f] == 0;
        } else {
            if (singles & hints[f])
                return false;
            singles |= hints[f];
        }
    }
    if (singles & rest)
        return false;
    keptCount += fieldsOfSize(1) * (count - 1);
    emptied = emptied || empty;
    return true;
}

// The cliques of n fields, from the first field on. A field narrowed on the
// way may now have n candidates, so sizes are read afresh.
bool CliqueFields::narrowSize(int n)
{
    bool removed = false;
    for (int k = 0; k < count; ++k) {
        if (size[k] != n)
            continue;
        const int members = membersOf(k, n);
        if (members != 0)
            removed = narrowOutside(members, n) || removed;
    }
    return removed;
}

// Field k and the first n - 1 later fields whose hints equal its own, or 0
// when there are fewer.
int CliqueFields::membersOf(int k, int n) const
{
    int members = 1 << k;
    int found = 1;
    for (int j = k + 1; j < count && found < n; ++j) {
        if (hints[j] == hints[k]) {
            members |= 1 << j;
            ++found;
        }
    }
    return found == n ? members : 0;
}

// Every field outside the clique loses its digits; true when one lost any.
bool CliqueFields::narrowOutside(int members, int n)
{
    const int clique = hints[firstSetBit(members)];
    bool removed = false;
    keptCount += count - n;
    for (int others = ((1 << count) - 1) & ~members; others; others &= others - 1) {
        const int f = firstSetBit(others);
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
    sizes -= SizeUnits[size[f]];
    hints[f] = bits;
    size[f] = countBits(bits);
    sizes += SizeUnits[size[f]];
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
    if (fields.nextSize(0) > 8)
        return; // no size has enough fields
    while (fields.narrowEverySize()) { }
    if (fields.changedCount > 0) {
        for (int f = 0; f < fields.count; ++f)
            group.fields[f].hints = fields.hints[f];
        changed = true;
    }
    deadEnd = deadEnd || fields.emptied;
    countNarrowings(statistics, StrategyClique, fields.changedCount, fields.keptCount);
}

namespace {

// What the cover search reads of a group, worked out once for all of its
// combinations: the fields' hints, the digits that one field holds and those
// that two or more hold, which give the union of any field's partners, and
// the bits the filter rules compare.
//
// A field whose one candidate no other field holds takes it from every
// combination that has it, at whatever point it is reached, and no other
// field could have taken it: so those fields are settled apart, by the
// digits of the combinations handed out, and only the others are followed.
struct CoverFields {
    unsigned int strategies;
    int count;
    int hints[MaxGroupLength];
    int once = 0; // held by some field
    int twice = 0; // held by two fields or more
    int emptyFields = 0;
    int singleBits = 0;
    int mustMeet = 0; // the fields the partner rule still has to ask
    int alone = 0; // fields of one candidate that no other field holds
    int aloneDigits = 0;

    CoverFields(const VXGroup& group, int fields, unsigned int rules);
    int othersBits(int k) const;
    bool fits(int combination) const;
    bool meetsEveryField(int combination) const;
    bool fitsCumulated(int combination) const;
    bool fitsCumulatedFieldByField(int combination) const;
    int handOut(int combination, int handed[]) const;
    int heldOnce(int open) const;
};

CoverFields::CoverFields(const VXGroup& group, int fields, unsigned int rules)
    : strategies(rules)
    , count(fields)
{
    int singles = 0;
    for (int f = 0; f < count; ++f) {
        const int bits = group.fields[f].hints;
        hints[f] = bits;
        twice |= once & bits;
        once |= bits;
        emptyFields += bits == 0;
        if (isSingleBit(bits)) {
            singleBits |= bits;
            singles |= 1 << f;
        }
    }
    // A decided digit is in every combination that passes the one-field rule.
    mustMeet = ((1 << count) - 1) & ~(strategies & OneField ? singles : 0);
    // A field without candidates holds every digit: then no field is alone.
    const int heldByOne = emptyFields == 0 ? once & ~twice & 0x1FF : 0;
    for (; singles; singles &= singles - 1) {
        const int f = firstSetBit(singles);
        if (hints[f] & heldByOne) {
            alone |= 1 << f;
            aloneDigits |= hints[f];
        }
    }
}

// The union of field k's partners: every digit when one of them has no
// candidates, else what the others hold and k's own digits that another
// field holds too.
int CoverFields::othersBits(int k) const
{
    if (emptyFields > (hints[k] == 0))
        return NoRestriction;
    return twice | (once & ~hints[k]);
}

// The filter for every field with every partner. With two fields or more,
// every field is some field's partner and has partners of its own.
bool CoverFields::fits(int combination) const
{
    if (count < 2)
        return true;
    const int groupBits = emptyFields > 0 ? NoRestriction : once;
    if (!passesGroupRules(strategies, combination, groupBits, singleBits))
        return false;
    if ((strategies & ElementsOfEachField) && !meetsEveryField(combination))
        return false;
    return !(strategies & Cumulated) || fitsCumulated(combination);
}

bool CoverFields::meetsEveryField(int combination) const
{
    for (int fields = mustMeet; fields; fields &= fields - 1) {
        if (!passesElementsOfEachField(combination, hints[firstSetBit(fields)]))
            return false;
    }
    return true;
}

// The Cumulated rule for every field: the whole-group twin when no field is
// without candidates, 1.1-1.9% fewer instructions per solve than the rule
// field by field on six library puzzles (011 to 109), 0.3-0.6% on four tiled
// boards (callgrind); else the rule itself field by field.
bool CoverFields::fitsCumulated(int combination) const
{
    return emptyFields == 0 ? passesCumulatedInEveryField(combination, hints, count, once, twice)
                            : fitsCumulatedFieldByField(combination);
}

// With its partners' union, which is every digit when another field has no
// candidates.
bool CoverFields::fitsCumulatedFieldByField(int combination) const
{
    for (int k = 0; k < count; ++k) {
        if (!passesCumulated(combination, othersBits(k), orNoRestriction(hints[k])))
            return false;
    }
    return true;
}

// Hands the combination's digits out: over and over in field order, an open
// field with exactly one remaining digit that no other open field holds takes
// it and closes. A field without candidates holds every digit, so then none
// closes. The fields left open share what remains. Returns the hints of the
// fields not alone that are not handed to them yet.
int CoverFields::handOut(int combination, int handed[]) const
{
    const int rest = ((1 << count) - 1) & ~alone;
    int remaining = combination & ~aloneDigits;
    int open = rest;
    int unique = once & ~twice & 0x1FF & ~aloneDigits;
    bool closed = emptyFields == 0 && (remaining & unique) != 0;
    while (closed) {
        closed = false;
        for (int fields = open; fields; fields &= fields - 1) {
            const int f = firstSetBit(fields);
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
    int pending = 0;
    for (int fields = rest; fields; fields &= fields - 1) {
        const int f = firstSetBit(fields);
        if (open >> f & 1)
            handed[f] |= remaining & hints[f];
        pending |= hints[f] & ~handed[f];
    }
    return pending;
}

// The digits that exactly one of the open fields holds.
int CoverFields::heldOnce(int open) const
{
    int held = 0;
    int heldTwice = 0;
    for (; open; open &= open - 1) {
        const int digits = hints[firstSetBit(open)] & 0x1FF;
        heldTwice |= held & digits;
        held |= digits;
    }
    return held & ~heldTwice;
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
    int dealt = 0; // the digits of the combinations handed out
    int pending = fields.once; // the hints not handed yet
    bool valid = false;
    const int* combinations;
    const int combinationCount = combinationsFor(group.length, group.sum, combinations);
    for (int c = 0; c < combinationCount; ++c) {
        const int combination = combinations[c];
        if ((valid && (combination & pending) == 0) || !fields.fits(combination))
            continue;
        valid = true;
        dealt |= combination;
        pending = fields.handOut(combination, handed) | (fields.aloneDigits & ~dealt);
    }
    if (!valid)
        return;
    if (pending != 0) {
        keepHanded(group, fields.alone, dealt, handed, statistics);
        return;
    }
    // Every field was handed all of its hints: it keeps them.
    deadEnd = deadEnd || fields.emptyFields > 0;
    countNarrowings(statistics, StrategyCover, 0, count);
}

// Narrows every field to what it was handed; a field alone with its digit
// keeps it when a combination handed out had it.
void VXSolver::keepHanded(
    VXGroup& group, int alone, int dealt, const int handed[], VXStatistics* statistics)
{
    const int count = fieldCount(group);
    int changedCount = 0;
    bool emptied = false;
    for (int f = 0; f < count; ++f) {
        VXField& field = group.fields[f];
        const int kept = (alone >> f & 1) ? field.hints & dealt : handed[f];
        changedCount += kept != field.hints;
        emptied = emptied || kept == 0;
        field.hints = kept;
    }
    changed = changed || changedCount > 0;
    deadEnd = deadEnd || emptied;
    countNarrowings(statistics, StrategyCover, changedCount, count - changedCount);
}

// The fields of a group as the match search sees them: a field down to one
// digit takes it in every placement, so the combinations are matched on the
// other, open fields alone, numbered 0.. in the order they stand.
struct MatchFields {
    int open[MaxGroupLength]; // the open fields' indices in the group
    int openHints[MaxGroupLength];
    int openCount = 0;
    int singleDigits = 0; // the digits of the fields down to one
    int offeredDigits = 0;
    bool placeable = true; // no field without a digit, no two on the same one
    bool singlesAsHinted = true; // those fields carry no other hint bits

    MatchFields(const VXGroup& group, int count)
    {
        for (int f = 0; f < count; ++f) {
            const int hints = group.fields[f].hints;
            const int digits = hints & 0x1FF;
            offeredDigits |= hints;
            placeable = placeable && digits != 0;
            if (isSingleBit(digits)) {
                placeable = placeable && (singleDigits & digits) == 0;
                singleDigits |= digits;
                singlesAsHinted = singlesAsHinted && hints == digits;
            } else {
                open[openCount] = f;
                openHints[openCount++] = hints;
            }
        }
    }
};

// Match search: a field keeps only the digits it takes in some complete
// placement of some combination, one distinct digit per field. Costly, so it
// runs only while nothing else in the sweep has changed and only on a group
// that is not yet decided.
void VXSolver::runMatchSearch(VXGroup& group, VXStatistics* statistics)
{
    if (!(strategies & MatchSearch) || changed || isGroupDecided(group))
        return;
    const int count = fieldCount(group);
    const MatchFields fields(group, count);
    // Every digit placed belongs to a combination that matched, so the
    // digits placed are all a field keeps.
    int placed[MaxGroupLength] = {};
    bool matched = false;
    const int* combinations;
    const int combinationCount
        = fields.placeable ? combinationsFor(group.length, group.sum, combinations) : 0;
    for (int c = 0; c < combinationCount; ++c) {
        // The fields take the combination's lowest `count` digits; a digit
        // that no field offers can never be placed, nor a field down to a
        // digit outside them.
        const int used = lowestDigits(combinations[c], count);
        if (used < 0 || (used & ~fields.offeredDigits) != 0 || (fields.singleDigits & ~used) != 0)
            continue;
        const int openDigits = used & ~fields.singleDigits;
        int links[MaxGroupLength];
        int openFields = (1 << fields.openCount) - 1;
        ForcingRound first;
        bool placeable = true;
        int adds = !matched;
        for (int i = 0; i < fields.openCount; ++i) {
            links[i] = fields.openHints[i] & openDigits;
            placeable = placeable && links[i] != 0;
            adds |= links[i] & ~placed[i];
            first.note(links[i], i, openFields);
        }
        // A combination whose every link is placed already can add nothing.
        if (!placeable || !adds || !placementDigits(openFields, openDigits, links, first))
            continue;
        matched = true;
        // Once every field has all its hints placed, the outcome is settled.
        int unplaced = !fields.singlesAsHinted;
        for (int i = 0; i < fields.openCount; ++i) {
            placed[i] |= links[i];
            unplaced |= placed[i] ^ fields.openHints[i];
        }
        if (!unplaced)
            break;
    }
    if (!matched) {
        deadEnd = true;
        return;
    }
    // Counted in bulk, as narrowing field by field would count them; a
    // placement leaves every field a digit, so none ends without one.
    int differing = 0;
    for (int f = 0, i = 0; f < count; ++f) {
        const bool open = i < fields.openCount && fields.open[i] == f;
        const int hints = open ? placed[i++] : group.fields[f].hints & 0x1FF;
        differing += hints != group.fields[f].hints;
        group.fields[f].hints = hints;
    }
    changed = changed || differing > 0;
    if (statistics)
        statistics->addStrategyTally(StrategyMatch, differing, count - differing);
}

void VXSolver::runStrategies(VXGroup& group, VXStatistics* statistics)
{
    if (fieldCount(group) > 0)
        runSteps(group, statistics, GroupSteps::All);
}

// The group pipeline, in the one order that the single-group pipeline (All)
// and the sweep's cached one both follow: the Get step, the clique search,
// the cover search, the match search, then the digits settled. The match
// search runs only while the change flag is down, so the sweep takes the
// steps before it on their own (BeforeMatch, computeRaised) and goes on with
// the match search alone (MatchOnly, computeLowered) for the flag down, when
// those steps left the flag down; settling the digits between the two changes
// nothing the match search reads, which reads hints alone.
void VXSolver::runSteps(VXGroup& group, VXStatistics* statistics, GroupSteps steps)
{
    if (steps != GroupSteps::MatchOnly) {
        runGetStep(group, statistics);
        runCliqueSearch(group, statistics);
        runCoverSearch(group, statistics);
    }
    if (steps != GroupSteps::BeforeMatch)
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
    assert(!solving && "a group written during a solve, past its store function");
    if (!kakuro || solving)
        return -1;
    VXGroup group = kakuro->getGroup(column, row, across);
    runStrategies(group, statistics);
    if (fieldCount(group) > 0)
        kakuro->setGroup(group, column, row, across);
    return 0;
}

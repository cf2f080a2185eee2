#include "VXSolver.h"

#include <algorithm>

#include "VXBits.h"
#include "VXKakuro.h"
#include "VXSolverInline.h"
#include "VXStatistics.h"

namespace {

constexpr int AllFields = 0xFFFF;

// Index of the lowest set bit of a value that has one: the match search's
// loops run over field and digit masks, so a single instruction pays here.
inline int firstBit(int bits)
{
    return __builtin_ctz(static_cast<unsigned int>(bits));
}

// The set bits of every nine-bit value: digit and field masks.
struct NineBitCounts {
    unsigned char of[512] = {};
    constexpr NineBitCounts()
    {
        for (int v = 1; v < 512; ++v)
            of[v] = static_cast<unsigned char>(of[v >> 1] + (v & 1));
    }
};
constexpr NineBitCounts nineBitCounts;

// Kuhn's augmenting path from field f: gives f a digit, moving the fields in
// the way to other digits they can take. fieldOf[j] is the field holding
// digit j, or -1.
bool augment(int f, const int allowed[], int fieldOf[], int& seen)
{
    for (int open = allowed[f]; open; open &= open - 1) {
        const int j = firstBit(open);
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
                const int f = firstBit(fields);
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
            const int f = firstBit(fields);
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
            next |= edges[firstBit(frontier)];
        frontier = next & ~ahead;
        ahead |= next;
    }
    int back = 1 << d;
    for (bool grew = true; grew;) {
        grew = false;
        for (int open = ahead & ~back; open; open &= open - 1) {
            const int e = firstBit(open);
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
        const int f = firstBit(fields);
        const int free = links[f] & ~held;
        if (free == 0) {
            unplaced |= 1 << f;
            continue;
        }
        const int d = firstBit(free);
        fieldOf[d] = f;
        held |= 1 << d;
    }
    for (; unplaced; unplaced &= unplaced - 1) {
        int seen = 0;
        if (!augment(firstBit(unplaced), links, fieldOf, seen))
            return false;
    }
    // Every open digit is held now, as many digits as fields.
    int edges[16];
    for (int digits = openDigits; digits; digits &= digits - 1) {
        const int d = firstBit(digits);
        edges[d] = links[fieldOf[d]];
    }
    for (int digits = openDigits; digits;) {
        const int cycle = cycleDigits(firstBit(digits), edges);
        for (int members = cycle; members; members &= members - 1)
            links[fieldOf[firstBit(members)]] &= cycle;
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
        if (nineBitCounts.of[links[firstBit(fields)]] < openCount - 1)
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
    const int openCount = nineBitCounts.of[fields];
    return openCount <= 3 || everyLinkPlaces(links, fields, openCount)
        || keepCycleLinks(links, fields, digits);
}

// The lowest `count` digits of a combination, or -1 when it has fewer.
int lowestDigits(int combination, int count)
{
    int digits = combination & 0x1FF;
    const int surplus = nineBitCounts.of[digits] - count;
    if (surplus <= 0)
        return surplus == 0 ? digits : -1;
    int lowest = 0;
    for (int k = 0; k < count; ++k) {
        lowest |= digits & -digits;
        digits &= digits - 1;
    }
    return lowest;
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

// Clique search: when n fields hold the very same n candidates, those digits
// belong to them, and every other field of the group loses them. The search
// goes over n = 1..8 and starts again as long as it removed something, since a
// removal can complete a new clique.
void VXSolver::runCliqueSearch(VXGroup& group, VXStatistics* statistics)
{
    if (!(strategies & CliqueSearch))
        return;
    const int count = fieldCount(group);
    if (count == 2) {
        runCliqueSearchOnPair(group, statistics);
        return;
    }
    // A clique of n needs n fields of n candidates: fieldsWith[n] counts them,
    // so a size that cannot be met is passed over (no removal happens then).
    int bitCounts[MaxGroupLength];
    int fieldsWith[17] = {}; // countBits reads 16 bits
    for (int f = 0; f < count; ++f) {
        bitCounts[f] = countBits(group.fields[f].hints);
        ++fieldsWith[bitCounts[f]];
    }
    bool removed;
    do {
        removed = false;
        for (int n = 1; n <= 8; ++n) {
            if (fieldsWith[n] < n)
                continue;
            for (int k = 0; k < count; ++k) {
                if (bitCounts[k] != n)
                    continue;
                const int clique = group.fields[k].hints;
                int members = 1 << k;
                int size = 1;
                for (int j = k + 1; j < count && size < n; ++j) {
                    if (group.fields[j].hints == clique) {
                        members |= 1 << j;
                        ++size;
                    }
                }
                if (size < n)
                    continue;
                for (int f = 0; f < count; ++f) {
                    if (members & (1 << f))
                        continue;
                    VXField& field = group.fields[f];
                    const int before = field.hints;
                    narrowField(field, before & ~clique, StrategyClique, statistics);
                    if (field.hints != before) {
                        removed = true;
                        --fieldsWith[bitCounts[f]];
                        bitCounts[f] = countBits(field.hints);
                        ++fieldsWith[bitCounts[f]];
                    }
                }
            }
        }
    } while (removed);
}

// Cover search: for every combination that passes the filter for every pair
// of fields, hand out its digits the way they are forced: a field that alone
// among the open fields can take one of the remaining digits gets it, which
// may force the next field. The fields still open share what remains. Each
// field keeps what some combination handed it.
void VXSolver::runCoverSearch(VXGroup& group, VXStatistics* statistics)
{
    if (!(strategies & CoverSearch))
        return;
    const int count = fieldCount(group);
    if (count == 2) {
        runCoverSearchOnPair(group, statistics);
        return;
    }
    const int singleBits = singleBitsOf(group);
    const int groupBits = groupBitsOf(group);
    int othersBits[MaxGroupLength];
    for (int k = 0; k < count; ++k)
        othersBits[k] = unionOf(group, AllFields & ~(1 << k));

    int allHolders[MaxGroupLength] = {};
    int emptyFields = 0;
    for (int f = 0; f < count; ++f) {
        const int hints = group.fields[f].hints;
        emptyFields += hints == 0;
        for (int bits = hints & 0x1FF; bits; bits &= bits - 1)
            ++allHolders[lowestBitIndex(bits)];
    }

    int handed[MaxGroupLength] = {};
    int valid = 0;
    const int* combinations;
    const int combinationCount = combinationsFor(group.length, group.sum, combinations);
    for (int c = 0; c < combinationCount; ++c) {
        const int combination = combinations[c];
        if (!fitsEveryPair(group, combination, groupBits, singleBits, othersBits))
            continue;
        ++valid;

        // A field's own digits are those no other open field offers; a
        // field without candidates offers every digit. So the open fields'
        // count per digit, and of fields without candidates, tell them.
        int remaining = combination;
        int open = (1 << count) - 1;
        int holders[MaxGroupLength];
        std::copy_n(allHolders, MaxGroupLength, holders);
        const int empty = emptyFields;
        bool closed;
        do {
            closed = false;
            for (int f = 0; f < count; ++f) {
                const int hints = group.fields[f].hints;
                if (!(open & (1 << f)) || hints == 0 || empty > 0)
                    continue;
                int own = 0;
                for (int bits = hints & remaining & 0x1FF; bits; bits &= bits - 1) {
                    const int digit = lowestBitIndex(bits);
                    if (holders[digit] == 1)
                        own |= 1 << digit;
                }
                if (own != 0 && (own & (own - 1)) == 0) {
                    handed[f] |= own;
                    remaining &= ~own;
                    open &= ~(1 << f);
                    closed = true;
                    for (int bits = hints & 0x1FF; bits; bits &= bits - 1)
                        --holders[lowestBitIndex(bits)];
                }
            }
        } while (closed);
        for (int f = 0; f < count; ++f) {
            if (open & (1 << f))
                handed[f] |= remaining & group.fields[f].hints;
        }
        // What a field is handed lies within its hints: once every field has
        // all of them, no further combination can change the outcome.
        if (holdsAllHints(group, count, handed))
            break;
    }
    if (valid == 0)
        return;
    for (int f = 0; f < count; ++f)
        narrowField(group.fields[f], handed[f], StrategyCover, statistics);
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
    if (statistics) {
        statistics->strategyCounts[2 * StrategyMatch] += differing;
        statistics->strategyCounts[2 * StrategyMatch + 1] += count - differing;
        statistics->totalCount += count;
    }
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

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "PlainMatchSearch.h"
#include "SolverSupport.h"

namespace {

enum Search { Clique, Cover, Match };

struct SearchCase {
    const char* name;
    Search search;
    VXGroup group;
    std::vector<int> hints;
    bool changed, deadEnd;
    int countedTrue, countedFalse;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class Searches : public ::testing::TestWithParam<SearchCase> {
protected:
    std::unique_ptr<VXSolver> solver = makeSolver();
    VXStatistics statistics;
};

TEST_P(Searches, NarrowAndCount)
{
    const SearchCase& c = GetParam();
    solver->changed = false;
    solver->deadEnd = false;
    VXGroup group = c.search == Clique ? solver->cliqueSearch(c.group, &statistics)
        : c.search == Cover            ? solver->coverSearch(c.group, &statistics)
                                       : solver->matchSearch(c.group, &statistics);
    const int strategy = StrategyClique + c.search;
    EXPECT_EQ(hintsOf(group), c.hints);
    EXPECT_EQ(solver->changed, c.changed);
    EXPECT_EQ(solver->deadEnd, c.deadEnd);
    EXPECT_EQ(statistics.getStrategyCount(strategy, true), c.countedTrue);
    EXPECT_EQ(statistics.getStrategyCount(strategy, false), c.countedFalse);
    EXPECT_EQ(statistics.getTotalCount(), c.countedTrue + c.countedFalse);
}

INSTANTIATE_TEST_SUITE_P(Examples, Searches,
    ::testing::Values(
        // Fields 0 and 1 form a clique on 1 and 2; the second pass removes
        // nothing more but counts.
        SearchCase { "CliqueOfTwo", Clique, makeGroup(6, { 0x3, 0x3, 0x7 }), { 0x3, 0x3, 0x4 },
            true, false, 1, 3 },
        SearchCase { "CliqueTakesOnlyTheFirstTwo", Clique, makeGroup(6, { 0x3, 0x3, 0x3 }),
            { 0x3, 0x3, 0 }, true, true, 1, 1 },
        // A single candidate leaves the other fields; the removals go on
        // until a pass removes nothing.
        SearchCase { "CliqueOfOne", Clique, makeGroup(7, { 0x4, 0x7, 0x5 }), { 0x4, 0x2, 0x1 },
            true, false, 3, 7 },
        // The clique of fields 1 and 2 leaves 3 in field 0, which then
        // leaves field 3 in the next pass.
        SearchCase { "CliqueAfterTheFirstField", Clique, makeGroup(15, { 0x7, 0x3, 0x3, 0xF }),
            { 0x4, 0x3, 0x3, 0x8 }, true, false, 3, 15 },
        // The largest clique a search looks for: eight fields on 1 to 8 leave
        // the ninth field its 9; the second pass only counts.
        SearchCase { "CliqueOfEight", Clique,
            makeGroup(45, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1FF }),
            { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x100 }, true, false, 1, 9 },
        SearchCase { "CoverHandsOutForcedDigits", Cover, makeGroup(4, { 0x1, 0x5 }), { 0x1, 0x4 },
            true, false, 1, 1 },
        SearchCase { "CoverWithoutAValidCombination", Cover, makeGroup(4, { 0x2, 0x2 }),
            { 0x2, 0x2 }, false, false, 0, 0 },
        // The partner's hint bits go to the fit test unread: an empty field
        // fails every combination.
        SearchCase { "CoverWithAnEmptyPartner", Cover, makeGroup(4, { 0x5, 0 }), { 0x5, 0 }, false,
            false, 0, 0 },
        // Of 127, 136, 145 and 235 only the first three hold the decided 1;
        // nothing else is forced, so the open fields share their digits.
        SearchCase { "CoverSharesWhatRemains", Cover, makeGroup(10, { 0x1, 0x1FF, 0x1FF }),
            { 0x1, 0x7F, 0x7F }, true, false, 2, 1 },
        SearchCase { "MatchWithNothingToLearn", Match, makeGroup(4, { 0x5, 0x5 }), { 0x5, 0x5 },
            false, false, 0, 2 },
        SearchCase { "MatchNarrowsThePartner", Match, makeGroup(4, { 0x1, 0x5 }), { 0x1, 0x4 },
            true, false, 1, 1 },
        SearchCase { "MatchWithoutAPlacement", Match, makeGroup(4, { 0x1, 0x3 }), { 0x1, 0x3 },
            false, true, 0, 0 },
        SearchCase { "MatchOnADecidedGroup", Match, makeGroup(4, { 0x1, 0x4 }), { 0x1, 0x4 }, false,
            false, 0, 0 },
        SearchCase { "MatchWithAnEmptyField", Match, makeGroup(10, { 0, 0x1FF }), { 0, 0x1FF },
            false, true, 0, 0 },
        SearchCase { "MatchOverTwoCombinations", Match, makeGroup(10, { 0x11, 0x1FF, 0x1FF }),
            { 0x11, 0x7F, 0x7F }, true, false, 2, 1 },
        // Nothing is forced, yet 1 and 2 are all the first two fields take,
        // so the third field cannot take its 1.
        SearchCase { "MatchLeavesALinkOffEveryCycle", Match, makeGroup(10, { 0x3, 0x3, 0xD, 0xC }),
            { 0x3, 0x3, 0xC, 0xC }, true, false, 1, 3 },
        // Every field offers two digits or more and every digit two fields
        // or more, but three fields share two digits: no placement.
        SearchCase { "MatchWithThreeFieldsOnTwoDigits", Match,
            makeGroup(15, { 0x3, 0x3, 0x3, 0x1C, 0x1C }), { 0x3, 0x3, 0x3, 0x1C, 0x1C }, false,
            true, 0, 0 }),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(SearchSwitches, SearchesThatAreOffOrBlockedLeaveTheGroup)
{
    auto solver = makeSolver(0xFF & ~(CliqueSearch | CoverSearch | MatchSearch));
    VXStatistics statistics;
    const VXGroup group = makeGroup(4, { 0x1, 0x5 });
    solver->changed = false;
    EXPECT_EQ(hintsOf(solver->cliqueSearch(makeGroup(6, { 0x3, 0x3, 0x7 }), &statistics)),
        (std::vector<int> { 0x3, 0x3, 0x7 }));
    EXPECT_EQ(hintsOf(solver->coverSearch(group, &statistics)), hintsOf(group));
    EXPECT_EQ(hintsOf(solver->matchSearch(group, &statistics)), hintsOf(group));

    solver->setStrategies(AllStrategies);
    solver->changed = true; // an earlier change in the sweep holds the match search back
    EXPECT_EQ(hintsOf(solver->matchSearch(group, &statistics)), hintsOf(group));
    EXPECT_EQ(statistics.getTotalCount(), 0);
    EXPECT_FALSE(solver->deadEnd);
}

// Random groups for the match search: every length, sums that some
// combination makes, hint bits from none to all nine.
VXGroup randomMatchGroup(std::mt19937& random, int length, bool full)
{
    VXGroup group = {};
    group.length = length;
    int least = length * (length + 1) / 2;
    int most = length * (19 - length) / 2;
    group.sum = least + static_cast<int>(random() % (most - least + 1));
    for (int i = 0; i < length; ++i) {
        int kind = random() % 10;
        group.fields[i].hints = full || kind < 3 ? 0x1FF
            : kind == 3                          ? 1 << (random() % 9)
            : kind == 4                          ? static_cast<int>(random() % 0x10000)
                                                 : static_cast<int>(random() % 0x200);
    }
    return group;
}

// Groups whose fields share few digits of one combination, so that fields
// down to one digit clash or force others, digits only one field can take
// appear, and knots of four or more fields that pass digits round cycles
// (or cannot all be placed) remain after the forcing. A field now and then
// also offers a digit outside the combination or bits above the ninth.
VXGroup randomKnotGroup(std::mt19937& random, int length)
{
    int digits[9] = { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    std::shuffle(digits, digits + 9, random);
    VXGroup group = {};
    group.length = length;
    for (int i = 0; i < length; ++i)
        group.sum += digits[i] + 1;
    // Now and then the first fields crowd onto one digit fewer than they
    // are, the others share the rest: no placement, though every field has
    // two or more digits and every digit two or more fields.
    const int crowd = random() % 4 == 0 ? 3 + static_cast<int>(random() % (length - 3)) : 0;
    for (int i = 0; i < length; ++i) {
        const int kind = random() % 10;
        const int picks = kind == 0 && crowd == 0 ? 1 : kind < 7 ? 2 : 3;
        const int first = i < crowd ? 0 : crowd == 0 ? 0 : crowd - 1;
        const int last = i < crowd ? crowd - 1 : length;
        int hints = 0;
        for (int k = 0; k < picks; ++k)
            hints |= 1 << digits[first + random() % (last - first)];
        if (kind == 8 && length < 9)
            hints |= 1 << digits[length + random() % (9 - length)];
        if (kind == 9)
            hints |= 0x200 << (random() % 7);
        group.fields[i].hints = hints;
    }
    return group;
}

// The clique and cover searches as the rules put them, field by field and
// pair by pair through the solver's public filter: the yardsticks for the
// solver's own, which skip clique sizes that cannot be met and settle the
// pair rules once per field.
void count(VXSolver& solver, VXStatistics& statistics, VXField& field, int hints, int strategy)
{
    if (hints != field.hints)
        solver.changed = true;
    statistics.addStrategyCount(strategy, hints != field.hints);
    field.hints = hints;
    if (hints == 0)
        solver.deadEnd = true;
}

VXGroup plainCliqueSearch(VXSolver& solver, VXGroup group, VXStatistics& statistics)
{
    bool removed;
    do {
        removed = false;
        for (int n = 1; n <= 8; ++n) {
            for (int k = 0; k < group.length; ++k) {
                if (countBits(group.fields[k].hints) != n)
                    continue;
                int members = 1 << k;
                int size = 1;
                for (int j = k + 1; j < group.length && size < n; ++j) {
                    if (group.fields[j].hints == group.fields[k].hints) {
                        members |= 1 << j;
                        ++size;
                    }
                }
                if (size < n)
                    continue;
                const int clique = group.fields[k].hints;
                for (int f = 0; f < group.length; ++f) {
                    if (members & (1 << f))
                        continue;
                    const int before = group.fields[f].hints;
                    count(solver, statistics, group.fields[f], before & ~clique, StrategyClique);
                    removed = removed || group.fields[f].hints != before;
                }
            }
        }
    } while (removed);
    return group;
}

VXGroup plainCoverSearch(VXSolver& solver, VXGroup group, VXStatistics& statistics)
{
    const int singleBits = solver.singleBitsOf(group);
    const int groupBits = solver.groupBitsOf(group);
    int handed[9] = {};
    int valid = 0;
    // The bounded scan: records of the length and sum before the first longer one.
    for (int c = 0; c < ScannedRecords && solver.groupHints[c].length <= group.length; ++c) {
        const VXGroupHint& record = solver.groupHints[c];
        if (record.length != group.length || record.sum != group.sum)
            continue;
        const int combination = record.bits;
        bool fits = true;
        for (int k = 0; k < group.length && fits; ++k) {
            const int others = solver.otherBitsOf(group, k, 0xFFFF);
            for (int i = 0; i < group.length && fits; ++i) {
                fits = i == k
                    || solver.combinationFits(combination, group.fields[k].hints,
                        group.fields[i].hints, groupBits, others, singleBits);
            }
        }
        if (!fits)
            continue;
        ++valid;
        int remaining = combination;
        int open = (1 << group.length) - 1;
        bool closed;
        do {
            closed = false;
            for (int f = 0; f < group.length; ++f) {
                if (!(open & (1 << f)))
                    continue;
                const int own
                    = group.fields[f].hints & ~solver.otherBitsOf(group, f, open) & remaining;
                if (isSingleBit(own)) {
                    handed[f] |= own;
                    remaining &= ~own;
                    open &= ~(1 << f);
                    closed = true;
                }
            }
        } while (closed);
        for (int f = 0; f < group.length; ++f) {
            if (open & (1 << f))
                handed[f] |= remaining & group.fields[f].hints;
        }
    }
    for (int f = 0; valid > 0 && f < group.length; ++f)
        count(solver, statistics, group.fields[f], handed[f], StrategyCover);
    return group;
}

// Groups as a solve meets them: a placement of distinct digits whose fields
// keep their own digit among a few others, many decided, some sharing the same
// hints, now and then a field without candidates or with bits above the nine
// digits, or decided on any digit at all, which may clash.
VXGroup randomSolvingGroup(std::mt19937& random)
{
    VXGroup group = {};
    group.length = 1 + static_cast<int>(random() % 9);
    int digits[9] = { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    std::shuffle(digits, digits + 9, random);
    for (int f = 0; f < group.length; ++f) {
        group.sum += digits[f] + 1;
        int hints = 1 << digits[f];
        const int kind = static_cast<int>(random() % 12);
        if (kind >= 4)
            hints |= static_cast<int>(random() % 0x200) & static_cast<int>(random() % 0x200);
        if (kind == 9 && f > 0)
            hints = group.fields[random() % f].hints;
        if (kind == 10)
            hints = random() % 2 == 0 ? 0 : hints | static_cast<int>(random() % 0x10000);
        if (kind == 11)
            hints = 1 << (random() % 9);
        group.fields[f].hints = hints;
    }
    return group;
}

// Odd records: combinations with more digits than the group has fields, whose
// lowest digits the fields take, and with fewer, which place nothing.
void loadOddCombinations(VXSolver& solver, VXSolver& plain)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("Res"));
    writeFile(
        dir.file("Res/grouphints.txt"), "2 10 1234 19 5\n3 12 12345 129 3\n4 20 2345678 1289\n");
    const std::string base = dir.path() + "/";
    ASSERT_EQ(solver.loadGroupHints(base.c_str()), 0);
    ASSERT_EQ(plain.loadGroupHints(base.c_str()), 0);
}

// One round of a comparison: the switches both solvers get, the search under
// test and the group it is given.
struct Round {
    unsigned int strategies;
    Search search;
    VXGroup group;
};

// What the plain rendering ended in; a case shows that its groups reach the
// outcomes it is there for often enough.
enum Outcome { Placed, Narrowed, NarrowedAndPlaced, Emptied, Outcomes };

const char* const outcomeNames[Outcomes]
    = { "placed", "narrowed", "narrowed with a placement", "emptied" };

struct Reached {
    Outcome outcome;
    int moreThan;
};

// A generator of random groups: its seed and rounds, each round drawn from
// the generator's one random stream, and the outcomes its groups must reach.
struct RandomCase {
    const char* name;
    unsigned int seed;
    int rounds;
    Round (*draw)(std::mt19937& random, int round);
    std::vector<Reached> reached;
    void (*prepare)(VXSolver& solver, VXSolver& plain) = nullptr;
};

void PrintTo(const RandomCase& c, std::ostream* os)
{
    *os << c.name;
}

// A search of the solver against a plain rendering of its rules, each on a
// solver and statistics of its own: the same fields, flags and counts, round
// after round; the first difference ends the case.
class AgainstRules : public ::testing::TestWithParam<RandomCase> {
protected:
    void clearFlags()
    {
        solver->changed = plain->changed = false;
        solver->deadEnd = plain->deadEnd = false;
    }
    ::testing::AssertionResult same(const VXGroup& got, const VXGroup& want)
    {
        if (hintsOf(got) != hintsOf(want))
            return ::testing::AssertionFailure() << "hints differ";
        if (solver->changed != plain->changed || solver->deadEnd != plain->deadEnd)
            return ::testing::AssertionFailure() << "flags differ";
        if (countersOf(statistics) != countersOf(expected))
            return ::testing::AssertionFailure() << "counters differ";
        return ::testing::AssertionSuccess();
    }
    std::unique_ptr<VXSolver> solver = makeSolver();
    std::unique_ptr<VXSolver> plain = makeSolver();
    VXStatistics statistics;
    VXStatistics expected;
};

TEST_P(AgainstRules, TheSearchGivesWhatItsPlainRenderingGives)
{
    const RandomCase& c = GetParam();
    if (c.prepare) {
        ASSERT_NO_FATAL_FAILURE(c.prepare(*solver, *plain));
    }
    std::mt19937 random(c.seed);
    int reached[Outcomes] = {};
    for (int round = 0; round < c.rounds; ++round) {
        const Round r = c.draw(random, round);
        solver->setStrategies(r.strategies);
        plain->setStrategies(r.strategies);
        clearFlags();
        VXGroup got, want;
        switch (r.search) {
        case Clique:
            got = solver->cliqueSearch(r.group, &statistics);
            want = plainCliqueSearch(*plain, r.group, expected);
            break;
        case Cover:
            got = solver->coverSearch(r.group, &statistics);
            want = plainCoverSearch(*plain, r.group, expected);
            break;
        case Match:
            got = solver->matchSearch(r.group, &statistics);
            want = plainMatchSearch(*plain, r.group, &expected);
            break;
        }
        ASSERT_TRUE(same(got, want)) << "round " << round << ", sum " << r.group.sum;
        reached[Placed] += !plain->deadEnd;
        reached[Narrowed] += plain->changed;
        reached[NarrowedAndPlaced] += plain->changed && !plain->deadEnd;
        reached[Emptied] += plain->deadEnd;
    }
    for (const Reached& least : c.reached)
        EXPECT_GT(reached[least.outcome], least.moreThan) << outcomeNames[least.outcome];
}

INSTANTIATE_TEST_SUITE_P(RandomGroups, AgainstRules,
    ::testing::Values(
        // The match search against trying every arrangement, on every length;
        // the groups do not all end without a placement.
        RandomCase { "MatchSearchOnEveryLength", 1106, 3000 + 120 + 8,
            [](std::mt19937& random, int round) {
                // Lengths one to seven, then a few eights and nines.
                const VXGroup group = round < 3000
                    ? randomMatchGroup(random, 1 + static_cast<int>(random() % 7), round % 10 == 0)
                    : round < 3120 ? randomMatchGroup(random, 8, (round - 3000) % 4 == 0)
                                   : randomMatchGroup(random, 9, (round - 3120) % 2 == 0);
                return Round { AllStrategies, Match, group };
            },
            { { Placed, 1000 } } },
        // Lengths four to nine, where forcing leaves knots for the matching.
        // Both outcomes are common: placements found, and some fields narrowed.
        RandomCase { "MatchSearchOnKnottedGroups", 1707, 4000,
            [](std::mt19937& random, int round) {
                // Fewer eights and nines: trying their every arrangement is slow.
                const int length = round % 100 == 99 ? 9 : round % 10 == 9 ? 8 : 4 + round % 4;
                return Round { AllStrategies, Match, randomKnotGroup(random, length) };
            },
            { { Placed, 1000 }, { NarrowedAndPlaced, 500 } } },
        // Both solvers read the table of odd records first.
        RandomCase { "MatchSearchOverOddCombinations", 1808, 900,
            [](std::mt19937& random, int round) {
                const int sums[] = { 10, 12, 20 };
                const int length = 2 + round % 3;
                VXGroup group = randomMatchGroup(random, length, round % 5 == 0);
                group.sum = sums[length - 2];
                return Round { AllStrategies, Match, group };
            },
            { { Placed, 100 } }, loadOddCombinations },
        // The filter's switches vary at random; the search under test is on.
        // The searches do narrow many of the groups.
        RandomCase { "CliqueAndCoverSearchOnRandomGroups", 1206, 6000,
            [](std::mt19937& random, int round) {
                const Search search = round % 2 == 0 ? Clique : Cover;
                const unsigned int strategies
                    = (random() % 16) | (search == Clique ? CliqueSearch : CoverSearch);
                VXGroup group = randomMatchGroup(random, 1 + static_cast<int>(random() % 9), false);
                if (round % 3 == 0) // equal fields make cliques
                    group.fields[random() % group.length] = group.fields[random() % group.length];
                return Round { strategies, search, group };
            },
            { { Narrowed, 1000 } } },
        // Every setting of the filter's switches in turn. The states reach
        // both outcomes often.
        RandomCase { "CliqueAndCoverSearchOnSolvingStates", 1707, 20000,
            [](std::mt19937& random, int round) {
                const Search search = round % 2 == 0 ? Clique : Cover;
                const unsigned int strategies
                    = (round / 2 % 16) | (search == Clique ? CliqueSearch : CoverSearch);
                return Round { strategies, search, randomSolvingGroup(random) };
            },
            { { Narrowed, 5000 }, { Emptied, 1000 } } }),
    [](const ::testing::TestParamInfo<RandomCase>& info) { return info.param.name; });

class Pipeline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadRows(*board, { "0:0:0:0", "3:-:-:0", "0:0:0:0" }));
        solver->setKakuro(board.get());
    }
    std::unique_ptr<VXKakuro> board = std::make_unique<VXKakuro>();
    std::unique_ptr<VXSolver> solver = makeSolver();
};

TEST_F(Pipeline, SearchesOffIsTheGetStepWithTheDigitRule)
{
    solver->setStrategies(0x0F);
    // Single candidates become digits; a field with several keeps its digit,
    // even one out of range.
    VXGroup group = solver->applyStrategies(makeGroup(3, { 0, 0x1FF }, { 0, 12 }), nullptr);
    EXPECT_EQ(hintsOf(group), (std::vector<int> { 0x3, 0x3 }));
    EXPECT_EQ(digitsOf(group), (std::vector<int> { 0, 12 }));
    group = solver->applyStrategies(makeGroup(3, { 0x1, 0 }), nullptr);
    EXPECT_EQ(hintsOf(group), (std::vector<int> { 0x1, 0x3 }));
    EXPECT_EQ(digitsOf(group), (std::vector<int> { 1, 0 }));
}

TEST_F(Pipeline, AGroupWithoutFieldsIsLeftAlone)
{
    VXGroup group = makeGroup(7, {});
    group.fields[0].hints = 0x5; // past the length: not a field of the group
    VXGroup result = solver->applyStrategies(group, nullptr);
    EXPECT_EQ(result.fields[0].hints, 0x5);
    EXPECT_FALSE(solver->deadEnd);
}

TEST_F(Pipeline, ComputesTheGroupOnTheBoard)
{
    solver->resetChanged();
    EXPECT_EQ(solver->computeGroupHints(0, 1, true, nullptr), 0);
    EXPECT_EQ(board->fieldAt(1, 1).hints, 0x3);
    EXPECT_EQ(board->fieldAt(2, 1).hints, 0x3);
    EXPECT_TRUE(solver->changed);
    // A square that heads no run: nothing to do.
    EXPECT_EQ(solver->computeGroupHints(1, 1, true, nullptr), 0);
    EXPECT_EQ(solver->computeGroupHints(0, 2, true, nullptr), 0);
}

TEST_F(Pipeline, ADigitThatContradictsItsGroupIsCleared)
{
    board->fieldAt(1, 1).digit = 9;
    solver->computeGroupHints(0, 1, true, nullptr);
    EXPECT_EQ(board->fieldAt(1, 1).hints, 0);
    EXPECT_EQ(board->fieldAt(1, 1).digit, 0);
    EXPECT_TRUE(solver->deadEnd);
}

TEST_F(Pipeline, WithoutABoardNothingIsComputed)
{
    auto unbound = makeSolver();
    EXPECT_EQ(unbound->computeGroupHints(0, 1, true, nullptr), -1);
    EXPECT_FALSE(unbound->changed);
    EXPECT_FALSE(unbound->deadEnd);
}

} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "SolverSupport.h"
#include "VXFilterRules.h"

namespace {

class Filter : public ::testing::Test {
protected:
    std::unique_ptr<VXSolver> solver = makeSolver();
    VXStatistics statistics;
};

TEST_F(Filter, GroupBitsAreEveryDigitAtOnceWhenAFieldHasNone)
{
    // The union rule goes on ORing after an empty field; groupBitsOf stops.
    VXGroup group = makeGroup(10, { 0x1, 0, 0x10000 });
    EXPECT_EQ(solver->groupBitsOf(group), 0xFFFF);
    EXPECT_EQ(solver->otherBitsOf(group, -1, 0x7), 0x1FFFF);
    EXPECT_EQ(solver->groupBitsOf(makeGroup(10, { 0x1, 0x6 })), 0x7);
    EXPECT_EQ(solver->groupBitsOf(makeGroup(10, {})), 0);
}

TEST_F(Filter, OtherBitsUniteTheMaskedFieldsButOne)
{
    VXGroup group = makeGroup(20, { 0x10000, 0, 0x20000, 0x1, 0x2 });
    EXPECT_EQ(solver->otherBitsOf(group, 0, 0xFFFF), 0x2FFFF); // earlier bits give way to 0xFFFF
    EXPECT_EQ(solver->otherBitsOf(group, 1, 0x1E), 0x20003);
    EXPECT_EQ(solver->otherBitsOf(group, 3, 0x18), 0x2);
    EXPECT_EQ(solver->otherBitsOf(group, 3, 0), 0);
}

TEST_F(Filter, SingleBitsAndDecidedGroups)
{
    EXPECT_EQ(solver->singleBitsOf(makeGroup(10, { 0x1, 0x6, 0x100, 0 })), 0x101);
    EXPECT_TRUE(solver->isGroupDecided(makeGroup(3, { 0x1, 0x2 })));
    EXPECT_FALSE(solver->isGroupDecided(makeGroup(3, { 0x1, 0x3 })));
    EXPECT_FALSE(solver->isGroupDecided(makeGroup(3, { 0x1, 0 })));
    EXPECT_FALSE(solver->isGroupDecided(makeGroup(3, {})));
}

struct FitCase {
    const char* name;
    unsigned int strategies;
    int combination, fieldHints, otherFieldHints, groupBits, othersBits, singleBits;
    bool fits;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class CombinationFits : public Filter, public ::testing::WithParamInterface<FitCase> { };

TEST_P(CombinationFits, AppliesTheRulesThatAreSwitchedOn)
{
    const FitCase& c = GetParam();
    solver->setStrategies(c.strategies);
    EXPECT_EQ(solver->combinationFits(c.combination, c.fieldHints, c.otherFieldHints, c.groupBits,
                  c.othersBits, c.singleBits),
        c.fits);
}

// Combination 0x7 is the digits 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Rules, CombinationFits,
    ::testing::Values(FitCase { "PassesEveryRule", 0xF, 0x7, 0x7, 0x7, 0x7, 0x7, 0x1, true },
        FitCase { "DigitMissingFromTheGroup", 0x1, 0x7, 0x7, 0x7, 0x3, 0x7, 0, false },
        FitCase { "DigitMissingFromTheGroupSwitchedOff", 0xE, 0x7, 0x7, 0x7, 0x3, 0x7, 0, true },
        FitCase { "NothingForThePartner", 0x2, 0x7, 0x7, 0x18, 0x1FF, 0x1FF, 0, false },
        FitCase { "NothingForThePartnerSwitchedOff", 0xD, 0x7, 0x7, 0x18, 0x1FF, 0x1FF, 0, true },
        FitCase { "LacksADecidedDigit", 0x4, 0x7, 0x7, 0x7, 0x1FF, 0x1FF, 0x9, false },
        FitCase { "LacksADecidedDigitSwitchedOff", 0xB, 0x7, 0x7, 0x7, 0x1FF, 0x1FF, 0x9, true },
        FitCase { "TwoDigitsNoOtherFieldTakes", 0x8, 0x7, 0x1FF, 0x1FF, 0x1FF, 0x1, 0, false },
        FitCase {
            "TwoDigitsNoOtherFieldTakesSwitchedOff", 0x7, 0x7, 0x1FF, 0x1FF, 0x1FF, 0x1, 0, true },
        FitCase { "OneSuchDigitThatTheFieldHolds", 0x8, 0x7, 0x4, 0x1FF, 0x1FF, 0x3, 0, true },
        FitCase { "OneSuchDigitThatTheFieldLacks", 0x8, 0x7, 0x1, 0x1FF, 0x1FF, 0x3, 0, false },
        // others XOR combination also holds digits the others take but the
        // combination lacks: a field holding such a digit passes as well.
        FitCase {
            "OneSuchDigitAndADigitTheCombinationLacks", 0x8, 0x7, 0x8, 0x1FF, 0x1FF, 0xB, 0, true },
        FitCase { "EmptyFieldHintsAreNoRestriction", 0x8, 0x7, 0, 0x1FF, 0x1FF, 0x3, 0, true },
        FitCase { "EveryDigitTakenByOthers", 0x8, 0x7, 0x100, 0x1FF, 0x1FF, 0x7, 0, true },
        FitCase { "AllSwitchesOff", 0x0, 0x7, 0x100, 0, 0, 0, 0x100, true }),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST_F(Filter, PossibleHintsUniteThePassingCombinations)
{
    // Two fields with the sum 10: 19, 28, 37, 46.
    EXPECT_EQ(solver->possibleHints(2, 10, 0x1FF, 0x1FF, 0x1FF, 0x1FF, 0), 0x1EF);
    EXPECT_EQ(solver->possibleHints(2, 10, 0x1FF, 0x1, 0x1FF, 0x1FF, 0), 0x101);
    EXPECT_EQ(solver->possibleHints(2, 10, 0x1FF, 0, 0x1FF, 0x1FF, 0), 0x1EF); // partner 0: any
    EXPECT_EQ(solver->possibleHints(2, 10, 0x3, 0x1FF, 0x1FF, 0x1FF, 0), 0x3);
    EXPECT_EQ(solver->possibleHints(2, 10, 0, 0x4, 0x1FF, 0x1FF, 0), 0x44); // field 0: whole
    EXPECT_EQ(solver->possibleHints(2, 10, 0x10, 0x1FF, 0x1FF, 0x1FF, 0), 0); // 5 + 5
    EXPECT_EQ(solver->possibleHints(2, 18, 0, 0, 0x1FF, 0x1FF, 0), 0);
    EXPECT_EQ(solver->possibleHints(10, 45, 0, 0, 0x1FF, 0x1FF, 0), 0);
    EXPECT_EQ(solver->possibleHints(2, 46, 0, 0, 0x1FF, 0x1FF, 0), 0);
    EXPECT_EQ(solver->possibleHints(-1, -1, 0, 0, 0x1FF, 0x1FF, 0), 0);
}

struct GetCase {
    const char* name;
    unsigned int strategies;
    VXGroup group;
    std::vector<int> hints;
    bool changed, deadEnd;
    int countedTrue, countedFalse;
};

void PrintTo(const GetCase& c, std::ostream* os)
{
    *os << c.name;
}

class GetStep : public Filter, public ::testing::WithParamInterface<GetCase> { };

TEST_P(GetStep, NarrowsPairByPair)
{
    const GetCase& c = GetParam();
    solver->setStrategies(c.strategies);
    solver->changed = false;
    solver->deadEnd = false;
    VXGroup group = solver->getHints(c.group, &statistics);
    EXPECT_EQ(hintsOf(group), c.hints);
    EXPECT_EQ(solver->changed, c.changed);
    EXPECT_EQ(solver->deadEnd, c.deadEnd);
    EXPECT_EQ(statistics.getStrategyCount(StrategyGet, true), c.countedTrue);
    EXPECT_EQ(statistics.getStrategyCount(StrategyGet, false), c.countedFalse);
}

INSTANTIATE_TEST_SUITE_P(Groups, GetStep,
    ::testing::Values(
        GetCase { "SumThreeInTwo", 0xFF, makeGroup(3, { 0, 0 }), { 0x3, 0x3 }, true, false, 2, 0 },
        GetCase { "SumFourInTwo", 0xFF, makeGroup(4, { 0, 0 }), { 0x5, 0x5 }, true, false, 2, 0 },
        // The digit 7 overrides the hint bits 0x3 before any pair is looked at,
        // uncounted, and only 3 and 7 are left for the partner.
        GetCase { "DigitSetsTheHintBits", 0xFF, makeGroup(10, { 0x3, 0 }, { 7 }), { 0x40, 0x44 },
            true, false, 1, 1 },
        // Field 0 keeps 1 from its first partner and loses it to the second;
        // the later fields see its 0 as no restriction.
        GetCase { "SumSevenWithoutEveryHintOnLine", 0xFE, makeGroup(7, { 0x5, 0x3, 0x7 }),
            { 0, 0x3, 0x3 }, true, true, 3, 3 },
        GetCase { "SumEighteenInTwo", 0xFF, makeGroup(18, { 0, 0 }), { 0, 0 }, false, true, 0, 2 },
        // A field emptied by one partner is open again to the next one.
        GetCase { "EmptiedFieldIsRefilled", 0x2, makeGroup(7, { 0x1, 0x30, 0x1FF }),
            { 0xB, 0xB, 0xB }, true, true, 5, 1 },
        GetCase { "FourFieldsMakeTwelveApplications", 0xFF, makeGroup(10, { 0, 0, 0, 0 }),
            { 0xF, 0xF, 0xF, 0xF }, true, false, 4, 8 },
        GetCase { "OneFieldIsOnlyStepOne", 0xFF, makeGroup(5, { 0x3 }, { 9 }), { 0x100 }, false,
            false, 0, 0 }),
    [](const ::testing::TestParamInfo<GetCase>& info) { return info.param.name; });

TEST_F(Filter, GetStepOnTheIntermediatePairOfTheSumSevenExample)
{
    solver->setStrategies(0xFE);
    // Field 0 (0x5) with field 1 (0x3): group bits 0x7, others 0x7.
    EXPECT_EQ(solver->possibleHints(3, 7, 0x5, 0x3, 0x7, 0x7, 0), 0x1);
    EXPECT_EQ(solver->possibleHints(3, 7, 0x1, 0x7, 0x7, 0x7, 0), 0);
}

// The "Get" step as the rules put it, pair by pair through possibleHints: the
// yardstick for the solver's own, which settles the group-wide rules once.
VXGroup plainGetHints(VXSolver& solver, VXGroup group, VXStatistics* statistics)
{
    int singleBits = 0;
    for (int i = 0; i < group.length; ++i) {
        VXField& field = group.fields[i];
        if (field.digit >= 1 && field.digit <= 9)
            field.hints = 1 << (field.digit - 1);
        if (isSingleBit(field.hints))
            singleBits |= field.hints;
    }
    const int groupBits = solver.otherBitsOf(group, -1, 0xFFFF);
    for (int k = 0; k < group.length; ++k) {
        const int othersBits = solver.otherBitsOf(group, k, 0xFFFF);
        for (int i = 0; i < group.length; ++i) {
            if (i == k)
                continue;
            VXField& field = group.fields[k];
            int hints = solver.possibleHints(group.length, group.sum, field.hints,
                group.fields[i].hints, groupBits, othersBits, singleBits);
            if (hints != field.hints)
                solver.changed = true;
            if (statistics)
                statistics->addStrategyCount(StrategyGet, hints != field.hints);
            field.hints = hints;
            if (hints == 0)
                solver.deadEnd = true;
        }
    }
    return group;
}

// Random hint bits, mostly digits, now and then none, a single one, all nine
// or bits above the digits.
int randomHints(std::mt19937& random)
{
    switch (random() % 8) {
    case 0:
        return 0;
    case 1:
        return 1 << (random() % 9);
    case 2:
        return 0x1FF;
    case 3:
        return static_cast<int>(random() % 0x10000);
    default:
        return static_cast<int>(random() % 0x200);
    }
}

VXGroup randomGroup(std::mt19937& random, int length)
{
    VXGroup group = {};
    group.length = length;
    int least = length * (length + 1) / 2;
    int most = length * (19 - length) / 2;
    // Now and then a sum that no combination makes.
    group.sum = random() % 10 == 0 ? static_cast<int>(random() % 46)
                                   : least + static_cast<int>(random() % (most - least + 1));
    for (int i = 0; i < length; ++i) {
        group.fields[i].hints = randomHints(random);
        if (random() % 6 == 0)
            group.fields[i].digit = static_cast<int>(random() % 11);
    }
    return group;
}

// Runs both Get steps on the group and expects the same fields, flags and
// counters.
void expectGetAsPlain(
    VXSolver& solver, VXSolver& reference, const VXGroup& group, unsigned int strategies, int round)
{
    VXStatistics got;
    VXStatistics want;
    solver.setStrategies(strategies);
    reference.setStrategies(strategies);
    solver.changed = reference.changed = false;
    solver.deadEnd = reference.deadEnd = false;
    const VXGroup narrowed = solver.getHints(group, &got);
    const VXGroup expected = plainGetHints(reference, group, &want);
    ASSERT_EQ(hintsOf(narrowed), hintsOf(expected)) << "round " << round << " mask " << strategies;
    ASSERT_EQ(solver.changed, reference.changed) << "round " << round << " mask " << strategies;
    ASSERT_EQ(solver.deadEnd, reference.deadEnd) << "round " << round << " mask " << strategies;
    ASSERT_EQ(countersOf(got), countersOf(want)) << "round " << round << " mask " << strategies;
    ASSERT_EQ(got.totalCount, want.totalCount) << "round " << round << " mask " << strategies;
}

TEST_F(Filter, GetStepGivesWhatThePairByPairRulesGive)
{
    std::mt19937 random(1105);
    auto reference = makeSolver();
    for (int round = 0; round < 4000; ++round) {
        const unsigned int strategies = random() % 16;
        const VXGroup group = randomGroup(random, 1 + static_cast<int>(random() % 9));
        expectGetAsPlain(*solver, *reference, group, strategies, round);
        if (HasFatalFailure())
            return;
    }
}

// A group as a solve meets it: the digits of one combination spread over the
// fields, each field holding its own digit alone or among others, now and
// then nothing, a digit set, a stray bit above the digits or a digit that
// belongs to another field; the sum now and then one off.
VXGroup nearlySolvedGroup(std::mt19937& random, int length)
{
    int digits[9] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    std::shuffle(digits, digits + 9, random);
    VXGroup group = {};
    group.length = length;
    for (int i = 0; i < length; ++i) {
        group.sum += digits[i];
        VXField& field = group.fields[i];
        const int own = 1 << (digits[i] - 1);
        switch (random() % 10) {
        case 0:
            field.hints = 0;
            break;
        case 1:
            field.hints = own;
            field.digit = digits[i];
            break;
        case 2:
            field.hints = own | static_cast<int>(random() % 0x200);
            break;
        case 3:
            field.hints = 1 << (digits[random() % length] - 1);
            break;
        case 4:
            field.hints = own | (1 << (9 + random() % 9));
            break;
        default:
            field.hints = own;
        }
    }
    if (random() % 8 == 0)
        group.sum += random() % 2 ? 1 : -1;
    return group;
}

TEST_F(Filter, GetStepGivesWhatThePairByPairRulesGiveOnNearlySolvedGroups)
{
    std::mt19937 random(1708);
    auto reference = makeSolver();
    for (int round = 0; round < 1500; ++round) {
        const VXGroup group = nearlySolvedGroup(random, 2 + static_cast<int>(random() % 8));
        for (unsigned int strategies = 0; strategies < 16; ++strategies) {
            expectGetAsPlain(*solver, *reference, group, strategies, round);
            if (HasFatalFailure())
                return;
        }
    }
}

// The Cumulated rule as it reads, field by field, each field with the union
// of the others: the reference for its whole-group twin.
bool cumulatedFieldByField(int combination, const std::vector<int>& hints)
{
    for (size_t k = 0; k < hints.size(); ++k) {
        int others = 0;
        for (size_t i = 0; i < hints.size(); ++i) {
            if (i != k)
                others |= hints[i];
        }
        if (!passesCumulated(combination, others, hints[k]))
            return false;
    }
    return true;
}

struct TwinCase {
    const char* name;
    int (*hints)(std::mt19937& random); // never 0: the twin is for groups without empty fields
};

void PrintTo(const TwinCase& c, std::ostream* os)
{
    *os << c.name;
}

class CumulatedTwin : public ::testing::TestWithParam<TwinCase> { };

// Every digit set against random groups of every length: digits absent from
// the group, held by one field or by several, and bits above the digits.
TEST_P(CumulatedTwin, AgreesWithTheRuleFieldByField)
{
    std::mt19937 random(2611);
    for (int round = 0; round < 300; ++round) {
        std::vector<int> hints(2 + random() % 8);
        int once = 0;
        int twice = 0;
        for (int& h : hints) {
            h = GetParam().hints(random);
            twice |= once & h;
            once |= h;
        }
        for (int combination = 0; combination < 0x200; ++combination) {
            ASSERT_EQ(passesCumulatedInEveryField(
                          combination, hints.data(), static_cast<int>(hints.size()), once, twice),
                cumulatedFieldByField(combination, hints))
                << "round " << round << " combination " << combination;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, CumulatedTwin,
    ::testing::Values(TwinCase { "OneDigitEach", [](std::mt19937& r) { return 1 << (r() % 9); } },
        TwinCase { "AFewDigitsEach",
            [](std::mt19937& r) {
                return (1 << (r() % 9)) | (1 << (r() % 9)) | (r() % 2 ? 1 << (r() % 9) : 0);
            } },
        TwinCase { "AnyDigits", [](std::mt19937& r) { return 1 + static_cast<int>(r() % 0x1FF); } },
        TwinCase { "BitsAboveTheDigits",
            [](std::mt19937& r) { return 1 + static_cast<int>(r() % 0xFFFF); } }),
    [](const ::testing::TestParamInfo<TwinCase>& info) { return info.param.name; });

} // namespace

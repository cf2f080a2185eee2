#pragma once

#include <stack>
#include <vector>

#include "VXGroup.h"
#include "VXGroupHint.h"
#include "VXGuess.h"
#include "VXSnapshot.h"
#include "VXSweepState.h"

class VXKakuro;
class VXStatistics;

// Strategy switches, the bits of VXSolver::strategies.
constexpr unsigned int EveryHintOnLine = 0x01;
constexpr unsigned int ElementsOfEachField = 0x02;
constexpr unsigned int OneField = 0x04;
constexpr unsigned int Cumulated = 0x08;
constexpr unsigned int CliqueSearch = 0x10;
constexpr unsigned int CoverSearch = 0x20;
constexpr unsigned int MatchSearch = 0x40;
constexpr unsigned int Backtracking = 0x80;
constexpr unsigned int AllStrategies = 0xFF;

// Solve results.
constexpr int SolveError = -1;
constexpr int SolveSolved = 0;
constexpr int SolveGiveUp = 1;
constexpr int SolveDeadEnd = 2;
constexpr int SolveTimeout = 3;

constexpr int GroupHintRecords = 1000;
constexpr int ScannedRecords = 511; // every lookup looks at the first 511 records
constexpr int MaxGroupSum = 45;

// The solver bound to one board: the group-hint table, the strategy switches,
// the dead-end and change flags and the backtracking stack.
//
// During solve() the solver keeps caches of what groups did (VXSweepState),
// which hold only while the switches, the group-hint table, the board binding
// and the board's layout stay as they are, and while every write to a white
// field goes through the solve's own store function. So while a solve runs,
// in every build, a second solve and the calls that would change what the
// caches rest on (the setters, loadGroupHints, computeGroupHints) are refused
// before they change anything, each answering as its comment says; debug
// builds also assert, since only a caller that broke this contract gets
// there. Between solves anything may change.
//
// The public members below are plain data that no setter guards. While a
// solve runs (from its stop callback) a caller may only read them, and only
// read the bound board: the running solve owns the flags, the guess stack and
// the board's white fields, and its caches stand for the table, the switches
// and the board's layout, which are the caller's to keep; a second solver
// must not solve or compute on the same board either. Free to call meanwhile
// are the calls that only read (isSolved, findGuess, the table queries, the
// filter's bit queries isGroupDecided to possibleHints, and the rating) and
// the strategy steps (getHints to applyStrategies) on groups of the caller's
// own, with statistics other than the solve's: the flags they raise are put
// down before the solve goes on.
class VXSolver {
public:
    // Each read-only while a solve runs (see above).
    VXKakuro* kakuro;
    VXGroupHint groupHints[GroupHintRecords];
    unsigned int strategies;
    bool deadEnd;
    bool changed;
    // On a vector, whose room outlives the pops: guesses push and pop often.
    std::stack<VXSnapshot, std::vector<VXSnapshot>> snapshots;

    explicit VXSolver(const char* baseDir);
    VXSolver(unsigned int strategies, const char* baseDir);

    // True for the duration of solve().
    bool isSolving() const { return solving; }

    unsigned int getStrategies();
    // While a solve runs these do nothing: the board, the switches and the
    // change flag stay as they are.
    void setKakuro(VXKakuro* kakuro);
    void setStrategies(unsigned int strategies);
    void resetChanged();

    // Group-hint table: 0 when read, 1 when the file does not open; -1 while a
    // solve runs, the table left as it was.
    int loadGroupHints(const char* baseDir);
    bool hasGroupHints() const; // some combination was read: the solver can work
    int unusedBits(int length, int sum);
    int countCombinations(int length, int sum);
    // How many combinations of a length and sum the searches go through: the
    // bounded scan stops at the first record longer than the length.
    int searchedCombinations(int length, int sum) const;

    // Candidate filtering.
    bool isGroupDecided(const VXGroup& group);
    int singleBitsOf(const VXGroup& group);
    int groupBitsOf(const VXGroup& group);
    int otherBitsOf(VXGroup group, int except, int fieldMask);
    bool combinationFits(int combination, int fieldHints, int otherFieldHints, int groupBits,
        int othersBits, int singleBits);
    int possibleHints(int length, int sum, int fieldHints, int otherFieldHints, int groupBits,
        int othersBits, int singleBits);
    VXGroup getHints(VXGroup group, VXStatistics* statistics);

    // Search strategies and the group pipeline. Every step narrows fields by
    // one rule: storing new hint bits into a field counts one application of
    // the step, with the flag true when they differ from the old ones, which
    // also raises `changed`; a field left without candidates raises
    // `deadEnd`. The steps count in bulk what that rule counts field by field.
    VXGroup cliqueSearch(VXGroup group, VXStatistics* statistics);
    VXGroup coverSearch(VXGroup group, VXStatistics* statistics);
    VXGroup matchSearch(VXGroup group, VXStatistics* statistics);
    VXGroup applyStrategies(VXGroup group, VXStatistics* statistics);
    // Narrows one group of the board in place: 0, or -1 without a board or
    // while a solve runs, the board left as it was.
    int computeGroupHints(int column, int row, bool across, VXStatistics* statistics);

    // Solve driver. SolveError without a board; also while this solver is
    // solving already, and then nothing changes: the running solve goes on as
    // if this call had not been made. An exception from the stop callback
    // ends the solve where it was, and the solver takes calls again.
    int solve(bool (*stop)(), VXStatistics* statistics);
    bool isSolved(bool useAltDigit);
    VXGuess findGuess(int skip);

    // Difficulty rating.
    int groupLength(int column, int row, bool across);
    int countPermutations();
    int rateDifficulty();

private:
    int readGroupHints(const char* baseDir);
    void indexCombinations();
    // The steps of the group pipeline, working on the caller's group in place.
    void runGetStep(VXGroup& group, VXStatistics* statistics);
    void runCliqueSearch(VXGroup& group, VXStatistics* statistics);
    void runCoverSearch(VXGroup& group, VXStatistics* statistics);
    void keepHanded(
        VXGroup& group, int alone, int dealt, const int handed[], VXStatistics* statistics);
    void runMatchSearch(VXGroup& group, VXStatistics* statistics);
    void runStrategies(VXGroup& group, VXStatistics* statistics);
    // Which steps of the group pipeline runSteps takes: all of them, those
    // before the match search, or the match search alone.
    enum class GroupSteps { All, BeforeMatch, MatchOnly };
    void runSteps(VXGroup& group, VXStatistics* statistics, GroupSteps steps);
    bool sweep(VXSweepState& state, VXStatistics* statistics);
    void computeInSweep(VXSweepState& state, int group, VXStatistics* statistics);
    static VXGroup keyGroup(const int key[]);
    void computeRaised(
        VXSweepState& state, const int key[], VXOutcomeTable::StateOutcomes& outcomes);
    void computeLowered(
        VXSweepState& state, const int key[], VXOutcomeTable::StateOutcomes& outcomes);
    static void keepOutcome(const VXGroup& group, bool raisedDeadEnd, const VXStatistics& counts,
        VXOutcomeTable::GroupOutcome& outcome);
    // Gives a field with one candidate that digit and one without any none.
    static void settleDigits(VXGroup& group);
    // The sweeps and guesses of a solve, once the state is prepared.
    int sweepAndGuess(VXSweepState& state, bool (*stop)(), VXStatistics* statistics);
    // What a solve keeps about the board, its memory kept for the next solve.
    VXSweepState sweepState;
    bool solving = false;
    // The combinations of a length and sum as the bounded scan finds them, in
    // table order; none for a length or sum outside the table's range.
    int combinationsFor(int length, int sum, const int*& bits) const;
    // The union of the hint bits of the fields whose bit is set in the mask; a
    // field without candidates makes it 0xFFFF at that point.
    static int unionOf(const VXGroup& group, int fieldMask);
    // The fields of a group that may be read: its length, within 0..9.
    static int fieldCount(const VXGroup& group)
    {
        if (group.length < 0)
            return 0;
        return group.length < MaxGroupLength ? group.length : MaxGroupLength;
    }

    // The bounded scan of every length and sum, worked out once when the table
    // is read: comboBits[comboStart[l][s] .. + comboCount[l][s]) in table order.
    int comboStart[MaxGroupLength + 1][MaxGroupSum + 1];
    int comboCount[MaxGroupLength + 1][MaxGroupSum + 1];
    int comboBits[ScannedRecords];
    // What unusedBits and countCombinations answer for every length and sum a
    // record can hold (the first 511 records scanned to the end), likewise
    // worked out when the table is read.
    int tableUnused[MaxGroupLength + 1][MaxGroupSum + 1];
    int tableCount[MaxGroupLength + 1][MaxGroupSum + 1];
};

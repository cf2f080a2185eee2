#pragma once

#include <QString>
#include <QStringList>

// The figures and texts of the solver analysis, kept apart from the window so
// that they can be checked against tables.
namespace VXAnalysis {

constexpr int LogFields = 20;
constexpr int StrategyRatios = 10; // five strategies, each with and without a change

// The status text of a solve result: "Error", "Solved", "Give Up", "Dead End",
// "Timeout", or "UNKNOWN" for any other value.
QString statusText(int result);

// Solved fields as a percentage of all white fields, computed in single
// precision and truncated, so 53 of 100 gives 52; total must be above 0.
int solvedPercentage(int solved, int total);

// "%03i" of the solved percentage; "nan" for a board without white fields.
QString percentageText(int solved, int total);

// A strategy counter over the total of recorded applications, in double
// precision after the counter is rounded to single precision; not a number
// when the total is 0.
double strategyRatio(int count, int total);

// The permutation count per clue group in double precision; not a number for
// a board without clue groups.
double permutationsPerGroup(int permutations, int groups);

// The first three consecutive digits anywhere in the path, folders included,
// as a decimal number ("042" is 42); -1 when there are none.
int puzzleNumber(const QString& path);

// The analysis log's header line: the 20 field names.
QString headerLine();

// One puzzle's log line: the 20 fields, ';'-separated, nothing quoted.
struct Record {
    QString path;
    int freeFields = 0;
    int solvedFields = 0;
    int totalFields = 0;
    int result = 0;
    int milliseconds = 0;
    int groups = 0;
    int permutations = 0;
    int totalCount = 0;
    int strategyCounts[StrategyRatios]
        = {}; // Get, !Get, Clique, !Clique, ... Backtrack, !Backtrack
    int difficulty = -1;
};
QString dataLine(const Record& record);

// The eight cells of the analysis table's row.
QStringList rowTexts(const Record& record);

} // namespace VXAnalysis

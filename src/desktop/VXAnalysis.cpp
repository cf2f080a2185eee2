/*
 * Turns a solve record into the analysis texts: a status name, a truncated percentage, strategy
 * ratios and permutations per group, then the ';'-joined log line and the table row's cells. The
 * log line's fields must stay in the order of headerLine's names. Both the log and the table take
 * their percentage from percentageText, so they show the same figure. Zero totals give "nan" or
 * NaN instead of a division.
 */
#include "VXAnalysis.h"

#include <QRegularExpression>

#include <limits>

#include "VXSolver.h"

namespace VXAnalysis {

QString statusText(int result)
{
    switch (result) {
    case SolveError:
        return "Error";
    case SolveSolved:
        return "Solved";
    case SolveGiveUp:
        return "Give Up";
    case SolveDeadEnd:
        return "Dead End";
    case SolveTimeout:
        return "Timeout";
    default:
        return "UNKNOWN";
    }
}

// Each step is rounded to single precision on purpose: 0.53f * 100 is just
// below 53, so the table shows 52 where the exact figure would be 53.
int solvedPercentage(int solved, int total)
{
    const float quotient = float(solved) / float(total);
    const float percent = quotient * 100.0f;
    return int(percent);
}

QString percentageText(int solved, int total)
{
    // This check keeps solvedPercentage's precondition, since a zero total would be a division by
    // zero in float.
    if (total <= 0)
        return "nan";
    return QString::asprintf("%03i", solvedPercentage(solved, total));
}

double strategyRatio(int count, int total)
{
    if (total == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return double(float(count)) / double(total);
}

double permutationsPerGroup(int permutations, int groups)
{
    if (groups == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return double(permutations) / double(groups);
}

int puzzleNumber(const QString& path)
{
    // Being static, the pattern is compiled once for all calls. The search is unanchored and takes
    // the leftmost match, so "run123/p042.vxk" gives 123.
    static const QRegularExpression threeDigits("([0-9][0-9][0-9])");
    const QRegularExpressionMatch match = threeDigits.match(path);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString headerLine()
{
    return "Filename;Free Fields;Solved Fields;Total Fields;Solved Percentage;Status;Time;"
           "Total Groups;Permutations;Get;!Get;Clique;!Clique;Cover;!Cover;Match;!Match;"
           "Backtrack;!Backtrack;Difficulty";
}

QString dataLine(const Record& r)
{
    const int* s = r.strategyCounts;
    const int t = r.totalCount;
    // The conversions follow headerLine's order: the path, three field counts as %03i, the
    // percentage and status texts, time and groups, permutations per group and the ten strategy
    // ratios as %f, then difficulty. Texts pass through toLocal8Bit because %s needs a byte
    // string.
    return QString::asprintf("%s;%03i;%03i;%03i;%s;%s;%i;%i;%f;%f;%f;%f;%f;%f;%f;%f;%f;%f;%f;%i",
        r.path.toLocal8Bit().constData(), r.freeFields, r.solvedFields, r.totalFields,
        percentageText(r.solvedFields, r.totalFields).toLocal8Bit().constData(),
        statusText(r.result).toLocal8Bit().constData(), r.milliseconds, r.groups,
        permutationsPerGroup(r.permutations, r.groups), strategyRatio(s[0], t),
        strategyRatio(s[1], t), strategyRatio(s[2], t), strategyRatio(s[3], t),
        strategyRatio(s[4], t), strategyRatio(s[5], t), strategyRatio(s[6], t),
        strategyRatio(s[7], t), strategyRatio(s[8], t), strategyRatio(s[9], t), r.difficulty);
}

QStringList rowTexts(const Record& r)
{
    // The second cell is the path with ".vxs" appended, not a field of its own in the record.
    return { r.path, r.path + ".vxs", QString::asprintf("%03i", r.freeFields),
        QString::asprintf("%03i", r.solvedFields), QString::asprintf("%03i", r.totalFields),
        percentageText(r.solvedFields, r.totalFields), statusText(r.result),
        QString::asprintf("%i", r.milliseconds) };
}

} // namespace VXAnalysis

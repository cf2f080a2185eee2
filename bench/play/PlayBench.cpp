// Prints how long one digit key takes with "Warn User if there is no solution
// left" checked, on the largest outside puzzles (when there are any), the two
// largest puzzles of the library and a full 39 by 39 board:
// the key handler alone (it returns after the check solve, and after the
// repaint of every square when the board turns red), and the handler with the
// deferred repaints that follow it. Runs on the offscreen platform with a
// 1920 by 1200 screen, so that a large board fills a large window, unless
// QT_QPA_PLATFORM names another platform.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "TestPuzzles.h"
#include "VXKakuro.h"
#include "VXSolver.h"
#include "VXStatistics.h"
#include "VXWindowPCTester.h"

namespace {

constexpr int FieldsPerBoard = 40; // about this many keys timed per board and kind of digit

struct Timing {
    double medianMs = 0;
    double maxMs = 0;
};

Timing summary(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return { samples[samples.size() / 2], samples.back() };
}

struct Run {
    Timing key;
    Timing keyAndPaint;
    int red = 0; // keys whose check solve ended in a dead end
};

// Types one digit into about FieldsPerBoard white fields spread over the
// board (a few more where the count does not divide evenly), each on the board
// as loaded: the solution's digit, or a wrong one.
Run timeDigits(VXWindowPCTester& w, const SolutionGrid& solution, bool wrong)
{
    std::vector<QPoint> whites;
    for (int row = 0; row < solution.size(); ++row) {
        for (int column = 0; column < solution[row].size(); ++column) {
            if (solution[row][column] != '.')
                whites.push_back(QPoint(column, row));
        }
    }
    const size_t stride = std::max<size_t>(1, whites.size() / FieldsPerBoard);
    std::vector<double> keyMs;
    std::vector<double> paintMs;
    Run run;
    for (size_t i = 0; i < whites.size(); i += stride) {
        const QPoint place = whites[i];
        const int right = solution[place.y()][place.x()] - '0';
        const int digit = wrong ? right % 9 + 1 : right;
        w.clearSelectedFlags();
        w.ksqSelected = w.square(place.x(), place.y());
        w.ksqSelected->selected = true;

        QKeyEvent press(
            QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, QString::number(digit));
        QElapsedTimer clock;
        clock.start();
        QApplication::sendEvent(w.scrollArea, &press);
        keyMs.push_back(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        paintMs.push_back(clock.nsecsElapsed() / 1e6);
        run.red += w.ksqSelected->deadEndMark ? 1 : 0;

        // Back to the board as loaded, untimed.
        VXField& field = w.kakuro.fieldAt(place.x(), place.y());
        field.digit = 0;
        field.hints = 0;
        w.setDeadEndMarks(false);
        w.boardWidget->update();
        QCoreApplication::processEvents();
    }
    run.key = summary(keyMs);
    run.keyAndPaint = summary(paintMs);
    return run;
}

int whiteCount(const SolutionGrid& solution)
{
    int count = 0;
    for (const QByteArray& row : solution)
        count += int(row.size() - row.count('.'));
    return count;
}

struct Board {
    QString name;
    QString path;
    SolutionGrid solution;
};

// The library puzzles with the most white fields, each with the solution the
// solver finds for it.
std::vector<Board> largestLibraryPuzzles(const QString& appDir, int wanted)
{
    struct Candidate {
        QString name;
        int whites;
    };
    std::vector<Candidate> candidates;
    const QDir library(appDir + "Puzzles");
    auto board = std::make_unique<VXKakuro>();
    VXStatistics statistics;
    statistics.setKakuro(board.get());
    for (const QString& name : library.entryList({ "*.vxg" }, QDir::Files, QDir::Name)) {
        if (board->loadGame(library.filePath(name).toLocal8Bit().constData()))
            candidates.push_back({ name, statistics.countTotalFields() });
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.whites > b.whites; });

    std::vector<Board> boards;
    auto solver = std::make_unique<VXSolver>(AllStrategies, appDir.toLocal8Bit().constData());
    solver->setKakuro(board.get());
    for (const Candidate& candidate : candidates) {
        if (int(boards.size()) == wanted)
            break;
        const QString path = library.filePath(candidate.name);
        board->loadGame(path.toLocal8Bit().constData());
        if (solver->solve(nullptr, nullptr) != SolveSolved)
            continue;
        SolutionGrid solution;
        for (int row = 0; row < board->height; ++row) {
            QByteArray line;
            for (int column = 0; column < board->width; ++column) {
                const VXField& field = board->fieldAt(column, row);
                line += field.kind == WhiteField ? char('0' + field.digit) : '.';
            }
            solution << line;
        }
        const QString name = QString("%1x%2 library %3")
                                 .arg(board->width)
                                 .arg(board->height)
                                 .arg(candidate.name.chopped(4));
        boards.push_back({ name, path, solution });
    }
    return boards;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString screen = temp.filePath("screen.json");
        writeTextFile(screen,
            R"({ "windowFrameMargins": false, "screens": [ { "name": "Bench", "x": 0, "y": 0,
                 "width": 1920, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96,
                 "dpr": 1 } ] })");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit());
    }
    QApplication application(argc, argv);

    const QString tiled = temp.filePath("tiled-39x39.vxg");
    writeTextFile(tiled, puzzleText(tiledSolution()));
    std::vector<Board> boards;
    for (const QString number : { "007", "008", "009" }) {
        if (haveOutsidePuzzles())
            boards.push_back(
                { "22x14 outside " + number, sharedPuzzle(number), sharedSolution(number) });
    }
    const QString appDir = QCoreApplication::applicationDirPath() + "/";
    for (Board& board : largestLibraryPuzzles(appDir, 2))
        boards.push_back(board);
    boards.push_back({ "39x39 nine 12x12 tiles", tiled, tiledSolution() });

    VXWindowPCTester window;
    window.showNormal();
    window.warnUserAct->setChecked(true);
    const bool tiles = !QDir(window.appDir + "Res/Tilesets/Land").entryList({ "*.png" }).isEmpty();
    std::printf("platform: %s, tile images: %s\n", qPrintable(QGuiApplication::platformName()),
        tiles ? "yes" : "no (painting is cheaper)");
    std::printf("one digit key with the warning on, about %d fields per board, times in ms\n",
        FieldsPerBoard);
    std::printf("%-24s %9s %6s %-6s %17s %17s %6s\n", "board", "window", "whites", "digit",
        "key median/max", "+paint median/max", "red");
    for (const Board& board : boards) {
        window.loadGameFile(board.path);
        if (window.kakuro.width == 0) {
            std::printf("%-24s not loaded\n", qPrintable(board.name));
            continue;
        }
        QCoreApplication::processEvents(); // the board's first paint is not the key's
        const QString size = QString("%1x%2").arg(window.width()).arg(window.height());
        for (bool wrong : { false, true }) {
            const Run run = timeDigits(window, board.solution, wrong);
            std::printf("%-24s %9s %6d %-6s %8.2f/%-8.2f %8.2f/%-8.2f %6d\n",
                qPrintable(board.name), qPrintable(size), whiteCount(board.solution),
                wrong ? "wrong" : "right", run.key.medianMs, run.key.maxMs,
                run.keyAndPaint.medianMs, run.keyAndPaint.maxMs, run.red);
        }
    }
    return 0;
}

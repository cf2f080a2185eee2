/*
 * Checks what the main window's constructor builds and how the window handles events, through the
 * tester subclass that opens its protected parts. The checks cover the widgets, actions, menus,
 * board squares and companion windows, how keys, mouse moves and wheel turns reach the window, how
 * showBoard and the status text follow the board's size, and the quit and solver-table warnings.
 * Most cases share one window made in initTestCase, so later cases see what earlier ones left;
 * some hide the board or re-init it afterwards. Cases that need a fresh selection or a dialog
 * build their own window, and modal boxes are answered by a polling timer or by ModalScript so the
 * blocking call returns.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include <functional>
#include <memory>

#include "ModalScript.h"
#include "VXLogWidgetPC.h"
#include "VXPixmapWidgetPC.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

namespace {

// The texts of a menu's entries, "-" for a separator.
QStringList entryTexts(const QList<QAction*>& actions)
{
    // A separator's own text gives no useful entry, so it becomes "-" and keeps its place in the
    // list that the menu checks compare.
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QString("-") : action->text());
    return texts;
}

void moveMouseOver(QWidget* widget, QPoint pos)
{
    // pos is in the widget's own coordinates and the global position is mapped from it; no button
    // is held, so this is a hover move that reaches the widget through its mouse tracking.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget's handler has run and the selection is
    // updated when this returns.
    QApplication::sendEvent(widget, &event);
}

// Answers the next modal message box once it is up, after checking its texts.
void answerNextMessageBox(const std::function<void(QMessageBox*)>& answer)
{
    // The lambda holds a shared pointer to itself so that it can schedule itself again; each copy
    // handed to singleShot carries that pointer, which keeps the function alive between polls.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, poll]() {
        // Until the box is up, the active modal widget is null or not a QMessageBox, so the poll
        // retries every 10 ms and answer is called once, with the box.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, *poll);
            return;
        }
        answer(box);
    };
    // The first poll runs only once an event loop runs, which is inside the modal call the test
    // makes right after this; a direct call could not answer a box that blocks the caller.
    QTimer::singleShot(0, *poll);
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void constructorBuildsEverything();
    void companionWindowsAndDialogs();
    void squaresBoundToTheirFields_data();
    void squaresBoundToTheirFields();
    void laterSquaresLieOnTop();
    void actions_data();
    void actions();
    void menus();
    void eventFilterHandsKeysToWindow_data();
    void eventFilterHandsKeysToWindow();
    void eventFilterLeavesOtherEvents();
    void selectionFollowsMouse_data();
    void selectionFollowsMouse();
    void showBoardShowsExactlyTheBoard();
    void statusTextCountsFields();
    void confirmedClose_data();
    void confirmedClose();
    void solverTableWarning_data();
    void solverTableWarning();

private:
    // The shared window for the cases that only inspect it or restore what they change, built once
    // in initTestCase.
    std::unique_ptr<VXWindowPCTester> window;
};

void WindowTest::initTestCase()
{
    // Start from the defaults, whatever an earlier run left in the settings file.
    QFile::remove(QCoreApplication::applicationDirPath() + "/kakuro_brevando.ini");
    // Built only after the settings file is removed, so the values the later checks expect come
    // from a run with no saved settings.
    window = std::make_unique<VXWindowPCTester>();
}

void WindowTest::constructorBuildsEverything()
{
    VXWindowPCTester& w = *window;
    QCOMPARE(w.windowTitle(), QString("Kakuro Brevando 1.0.1"));
    QCOMPARE(
        w.statusBar()->currentMessage(), QString("Kakuro Brevando 1.0.1 by the Brevando team"));
    QCOMPARE(w.minimumSize(), QSize(320, 260));
    QCOMPARE(QApplication::style()->name().toLower(), QString("windows"));
    QCOMPARE(w.appDir, QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(w.gameMode, 0);
    QVERIFY(w.ksqSelected == nullptr);

    // The board is emptied and every core object is bound to it.
    QCOMPARE(w.kakuro.width, 0);
    QCOMPARE(w.kakuro.height, 0);
    // The board is 0 by 0, yet its fields still have kinds: column 0 is blocked and (5, 5) is
    // white, the layout that selectionFollowsMouse and statusTextCountsFields use.
    QCOMPARE(w.kakuro.fieldAt(0, 5).kind, BlockedField);
    QCOMPARE(w.kakuro.fieldAt(5, 5).kind, WhiteField);
    QVERIFY(w.validator.kakuro == &w.kakuro);
    // solver is reached through a pointer, while validator and statistics are members, yet all
    // three point at the same board.
    QVERIFY(w.solver->kakuro == &w.kakuro);
    QVERIFY(w.statistics.kakuro == &w.kakuro);

    // The board view: a plain child of the window, not its central widget.
    QVERIFY(w.centralWidget() == nullptr);
    QVERIFY(w.scrollArea->parent() == &w);
    QVERIFY(w.scrollArea->widget() == w.boardWidget);
    QVERIFY(w.logoWidget->parent() == w.scrollArea);
    QVERIFY(!w.logoWidget->isHidden());
    // Five tilesets, one per theme; every square starts on tileset 0, as squaresBoundToTheirFields
    // checks.
    for (int theme = 0; theme < 5; ++theme)
        QVERIFY(w.tilesets[theme] != nullptr);

    // 1,600 squares, created hidden, each bound to its own field.
    for (int index = 0; index < 1600; ++index) {
        // Squares and fields share one index, row by row: index 40 * row + column, so square 41 is
        // column 1 of row 1.
        VXKakuroSquarePC* square = w.ksqSquares[index];
        QVERIFY(square->isHidden());
        QVERIFY(square->field == &w.kakuro.fields[index]);
        QVERIFY(!square->selected && !square->deadEndMark && square->selectedHalf == 0);
    }
}

void WindowTest::companionWindowsAndDialogs()
{
    VXWindowPCTester& w = *window;
    QTreeWidget* table = w.qtwAnalysis;
    // With no parent the table is a top-level window of its own, shown and closed apart from the
    // main window.
    QVERIFY(table->parent() == nullptr);
    QVERIFY(table->isHidden());
    QCOMPARE(table->windowTitle(), QString("Kakuro Brevando Solver Analysis Table"));
    QCOMPARE(table->size(), QSize(800, 600));
    QCOMPARE(table->columnCount(), 8);
    QStringList headers;
    for (int column = 0; column < 8; ++column)
        headers << table->headerItem()->text(column);
    QCOMPARE(headers,
        (QStringList { "Puzzle", "Savegame", "Free Fields", "Solved Fields", "Total Fields",
            "Solved Percentage", "Status", "Time in milliseconds" }));
    // The Savegame column exists but starts hidden; sorting starts on column 0, Puzzle, ascending.
    QVERIFY(table->isColumnHidden(1));
    QVERIFY(table->isSortingEnabled());
    QCOMPARE(table->header()->sortIndicatorSection(), 0);
    QCOMPARE(table->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(table->alternatingRowColors());

    QVERIFY(w.logWidget->parent() == nullptr);
    QVERIFY(w.logWidget->isHidden());
    QCOMPARE(w.logWidget->logLevel, 0);
    QCOMPARE(w.logWidget->dateTimeFormat, QString(""));

    QCOMPARE(w.graphicsDialog->windowTitle(), QString("Graphics Settings"));
    QCOMPARE(w.solverDialog->windowTitle(), QString("Solver Settings"));
    QCOMPARE(w.solverDialog->minimumSize(), QSize(332, 242));
    QCOMPARE(w.strategyCheckBoxes[0]->text(), QString("All hint bits on global bits"));
    QCOMPARE(w.strategyCheckBoxes[7]->text(), QString("Backtracking"));
    QCOMPARE(w.timeoutSpinBox->maximum(), 100000);
    // A global, not a member of the window: it is 0 after a start without a settings file.
    QCOMPARE(solverTimeoutMsecs, 0);

    // The editor panel: children of the window, not hidden, the unused controls greyed out.
    QCOMPARE(w.dimLabel->text(), QString("Dim:"));
    // Only some bounds are checked: the width's minimum of 3, the height's maximum of 32 and its
    // start value of 3.
    QCOMPARE(w.widthSpinBox->minimum(), 3);
    QCOMPARE(w.heightSpinBox->maximum(), 32);
    QCOMPARE(w.heightSpinBox->value(), 3);
    QCOMPARE(w.difficultyComboBox->currentText(), QString("Easy"));
    QVERIFY(!w.difficultyComboBox->isEnabled());
    QVERIFY(!w.fillButton->isEnabled());
    QVERIFY(!w.saveEditedButton->isEnabled());
    QVERIFY(w.saveEditedButton->parent() == &w);
}

void WindowTest::squaresBoundToTheirFields_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("top left") << 0 << 0;
    QTest::newRow("top right") << 39 << 0;
    QTest::newRow("bottom left") << 0 << 39;
    QTest::newRow("bottom right") << 39 << 39;
    QTest::newRow("inside") << 7 << 12;
}

void WindowTest::squaresBoundToTheirFields()
{
    QFETCH(int, column);
    QFETCH(int, row);
    VXWindowPCTester& w = *window;
    // Index 40 * row + column picks the square; the rows cover the four corners of the 40 by 40
    // grid and one inner square.
    VXKakuroSquarePC* square = w.ksqSquares[40 * row + column];
    // Squares sit on a 46-pixel pitch after a 10-pixel margin but are 47 pixels wide, so
    // neighbours overlap by one pixel: square (39, 39) spans x 1804 to 1850.
    QCOMPARE(square->geometry(), QRect(46 * column + 10, 46 * row + 10, 47, 47));
    QVERIFY(square->field == &w.kakuro.fields[40 * row + column]);
    QCOMPARE(square->column, column);
    QCOMPARE(square->row, row);
    QVERIFY(square->parent() == w.boardWidget);
    QVERIFY(square->tileset == w.tilesets[0]);
    QVERIFY(square->hasMouseTracking());
}

void WindowTest::laterSquaresLieOnTop()
{
    VXWindowPCTester& w = *window;
    // Square (0, 0) covers x 10 to 56 and square (1, 0) covers x 56 to 102, so x 56 lies in both
    // while x 55 lies only in (0, 0); y 30 lies inside row 0.
    w.showBoardOf(3, 3);
    // Column 56 and row 56 are shared by neighbours; the later square wins.
    QVERIFY(w.boardWidget->childAt(56, 30) == w.square(1, 0));
    QVERIFY(w.boardWidget->childAt(30, 56) == w.square(0, 1));
    QVERIFY(w.boardWidget->childAt(55, 30) == w.square(0, 0));
    // Hidden again so that the shared window's later cases start with no board shown.
    w.hideAllWidgets();
}

void WindowTest::actions_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");

    // An empty key sequence, together with an empty status tip, marks the actions that have no
    // shortcut or no tip.
    const QKeySequence none;
    QTest::newRow("newGameAct") << "newGameAct"
                                << "&New Game..." << QKeySequence(Qt::CTRL | Qt::Key_N)
                                << "Start a new Game" << true << false;
    QTest::newRow("createGameAct") << "createGameAct"
                                   << "&Create Game" << QKeySequence(Qt::CTRL | Qt::Key_K)
                                   << "Create a new Game" << true << false;
    QTest::newRow("openAct") << "openAct"
                             << "&Open..." << QKeySequence(Qt::CTRL | Qt::Key_O)
                             << "Open a previously saved Game" << true << false;
    QTest::newRow("saveAct") << "saveAct"
                             << "&Save..." << QKeySequence(Qt::CTRL | Qt::Key_S)
                             << "Save the current Game" << false << false;
    QTest::newRow("saveAsAct") << "saveAsAct"
                               << "Save &As..." << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S)
                               << "Save the current Game under a new File" << false << false;
    QTest::newRow("saveRundownAct")
        << "saveRundownAct"
        << "Save &Rundown..." << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_R)
        << "Save the current Game as Rundown Textfile" << false << false;
    QTest::newRow("solverAnalysisAct")
        << "solverAnalysisAct"
        << "So&lver Analysis..." << QKeySequence(Qt::CTRL | Qt::Key_L)
        << "Analysis on the Solver with multiple Puzzle Files" << true << false;
    QTest::newRow("exitAct") << "exitAct"
                             << "Exit" << QKeySequence(Qt::ALT | Qt::Key_F4) << "Exit the Game"
                             << true << false;
    QTest::newRow("graphicsSettingsAct") << "graphicsSettingsAct"
                                         << "&Graphics Settings..." << none << "" << true << false;
    QTest::newRow("solverSettingsAct") << "solverSettingsAct"
                                       << "&Solver Settings..." << none << "" << true << false;
    QTest::newRow("groupHintsAct")
        << "groupHintsAct"
        << "Group Hints on Click" << QKeySequence(Qt::ALT | Qt::Key_Q)
        << "Enable this and you get Hints on Click on Split Fields" << true << true;
    QTest::newRow("solveGameAct") << "solveGameAct"
                                  << "&Solve Game" << QKeySequence(Qt::ALT | Qt::Key_S)
                                  << "Solve the current game" << false << false;
    QTest::newRow("warnUserAct")
        << "warnUserAct"
        << "Warn User if there is no solution left" << QKeySequence(Qt::ALT | Qt::Key_E)
        << "Enable this and you get warned if the current puzzle has no solution left" << true
        << true;
    QTest::newRow("showLogWindowAct")
        << "showLogWindowAct"
        << "Show Log Window" << QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_L)
        << "Bring up the Log Window" << true << false;
    QTest::newRow("enableLoggingAct") << "enableLoggingAct"
                                      << "Enable Logging" << QKeySequence(Qt::ALT | Qt::Key_L)
                                      << "Enable Logging" << true << true;
    QTest::newRow("checkDifficultyAct")
        << "checkDifficultyAct"
        << "Check Difficulty" << QKeySequence(Qt::ALT | Qt::Key_D)
        << "Check the Difficulty of the current Kakuro" << false << false;
    QTest::newRow("helpAct") << "helpAct"
                             << "&Help" << none << "Show the Help Screen" << true << false;
    QTest::newRow("aboutAct") << "aboutAct"
                              << "&About" << none << "Show the About box" << true << false;
}

void WindowTest::actions()
{
    QFETCH(QString, member);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, statusTip);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);

    VXWindowPCTester& w = *window;
    // Maps each row's member name to the action object, so a single test body covers every row.
    const QMap<QString, QAction*> byMember = {
        { "newGameAct", w.newGameAct },
        { "createGameAct", w.createGameAct },
        { "openAct", w.openAct },
        { "saveAct", w.saveAct },
        { "saveAsAct", w.saveAsAct },
        { "saveRundownAct", w.saveRundownAct },
        { "solverAnalysisAct", w.solverAnalysisAct },
        { "exitAct", w.exitAct },
        { "graphicsSettingsAct", w.graphicsSettingsAct },
        { "solverSettingsAct", w.solverSettingsAct },
        { "groupHintsAct", w.groupHintsAct },
        { "solveGameAct", w.solveGameAct },
        { "warnUserAct", w.warnUserAct },
        { "showLogWindowAct", w.showLogWindowAct },
        { "enableLoggingAct", w.enableLoggingAct },
        { "checkDifficultyAct", w.checkDifficultyAct },
        { "helpAct", w.helpAct },
        { "aboutAct", w.aboutAct },
    };
    QAction* action = byMember.value(member);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->statusTip(), statusTip);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isCheckable(), checkable);
    // Even the checkable actions start unchecked, which relies on the settings file removed in
    // initTestCase.
    QVERIFY(!action->isChecked());
    QVERIFY(action->parent() == &w);

    // The window's actions in creation order: the row's place among them.
    const QStringList order = { "newGameAct", "createGameAct", "openAct", "saveAct", "saveAsAct",
        "saveRundownAct", "solverAnalysisAct", "exitAct", "graphicsSettingsAct",
        "solverSettingsAct", "groupHintsAct", "solveGameAct", "warnUserAct", "showLogWindowAct",
        "enableLoggingAct", "checkDifficultyAct", "helpAct", "aboutAct" };
    // FindDirectChildrenOnly leaves out actions owned by menus or other children; the list follows
    // the window's child order, which follows creation.
    const QList<QAction*> created = w.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    // The row's place among the created actions must match its place in order, so any action
    // created in another order fails here.
    QCOMPARE(created.indexOf(action), order.indexOf(member));
}

void WindowTest::menus()
{
    VXWindowPCTester& w = *window;
    const QList<QAction*> bar = w.menuBar()->actions();
    QCOMPARE(bar.size(), 5);
    QVERIFY(bar[0] == w.fileMenu->menuAction());
    QVERIFY(bar[1] == w.actionsMenu->menuAction());
    QVERIFY(bar[2] == w.optionsMenu->menuAction());
    // The separator between Options and Help is a menu-bar action of its own, which is why four
    // menus give five entries.
    QVERIFY(bar[3]->isSeparator());
    QVERIFY(bar[4] == w.helpMenu->menuAction());
    QCOMPARE(entryTexts(bar), (QStringList { "&File", "&Actions", "&Options", "-", "&Help" }));

    QCOMPARE(entryTexts(w.fileMenu->actions()),
        (QStringList { "&New Game...", "&Create Game", "&Open...", "&Save...", "Save &As...",
            "Save &Rundown...", "So&lver Analysis...", "-", "Exit" }));
    QCOMPARE(entryTexts(w.actionsMenu->actions()),
        (QStringList { "Check Difficulty", "&Solve Game", "Show Log Window" }));
    QCOMPARE(entryTexts(w.optionsMenu->actions()),
        (QStringList { "&Graphics Settings...", "&Solver Settings...", "-", "Group Hints on Click",
            "Warn User if there is no solution left", "-", "-", "Enable Logging" }));
    QCOMPARE(entryTexts(w.helpMenu->actions()), (QStringList { "&Help", "&About" }));
}

void WindowTest::eventFilterHandsKeysToWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("digit") << int(Qt::Key_5);
    QTest::newRow("down arrow") << int(Qt::Key_Down);
    QTest::newRow("page down") << int(Qt::Key_PageDown);
    QTest::newRow("end") << int(Qt::Key_End);
    QTest::newRow("right arrow") << int(Qt::Key_Right);
}

void WindowTest::eventFilterHandsKeysToWindow()
{
    QFETCH(int, key);
    VXWindowPCTester& w = *window;
    // A board larger than the window, so that the scroll area could scroll.
    // No game is in play, so the digit key asks no solved question about
    // this board without clues.
    w.show();
    // A 30 by 30 board cannot fit the window, so the scroll bars get a range that a scrolling key
    // could move.
    w.showBoardOf(30, 30, NoGameMode);
    QVERIFY(w.scrollArea->verticalScrollBar()->maximum() > 0);
    QVERIFY(w.scrollArea->horizontalScrollBar()->maximum() > 0);
    w.keysHandled.clear();

    // Sent to a square, the key still reaches the window's handler exactly once, and both scroll
    // bars stay at 0: the arrow, Page Down and End keys do not scroll the board.
    QTest::keyClick(w.square(2, 2), Qt::Key(key));
    QCOMPARE(w.keysHandled, QList<int> { key });
    QCOMPARE(w.scrollArea->verticalScrollBar()->value(), 0);
    QCOMPARE(w.scrollArea->horizontalScrollBar()->value(), 0);

    // Straight at the scroll area, too.
    QTest::keyClick(w.scrollArea, Qt::Key(key));
    // keyClick sends a press and a release, but only the press reaches keyPressEvent, so each
    // click adds one entry.
    QCOMPARE(w.keysHandled, (QList<int> { key, key }));
    QCOMPARE(w.scrollArea->verticalScrollBar()->value(), 0);
    QCOMPARE(w.scrollArea->horizontalScrollBar()->value(), 0);
}

void WindowTest::eventFilterLeavesOtherEvents()
{
    VXWindowPCTester& w = *window;
    w.keysHandled.clear();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier);
    // Called directly: the filter returns false for a key release or a paint event, which lets
    // them go on to the scroll area.
    QVERIFY(!w.eventFilter(w.scrollArea, &release));
    QEvent paint(QEvent::Paint);
    QVERIFY(!w.eventFilter(w.scrollArea, &paint));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier);
    // A key press is taken by the filter, which returns true and hands the key to the window's
    // handler, as the record shows.
    QVERIFY(w.eventFilter(w.scrollArea, &press));
    QCOMPARE(w.keysHandled, QList<int> { Qt::Key_5 });

    // The wheel still scrolls the board.
    w.show();
    w.showBoardOf(30, 30);
    QScrollBar* vertical = w.scrollArea->verticalScrollBar();
    vertical->setValue(0);
    QWheelEvent wheel(QPointF(50, 50), w.scrollArea->viewport()->mapToGlobal(QPointF(50, 50)),
        QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.scrollArea->viewport(), &wheel);
    QVERIFY(vertical->value() > 0);
    // Back at the top, so the next case on the shared window starts unscrolled.
    vertical->setValue(0);
}

void WindowTest::selectionFollowsMouse_data()
{
    // Moves over squares of a board whose square (1, 1) is split, (2, 1)
    // white and (0, 0) blocked: column, row and position of each move.
    QTest::addColumn<QList<QPoint>>("squares");
    QTest::addColumn<QList<QPoint>>("positions");
    QTest::addColumn<QPoint>("selectedSquare");
    QTest::addColumn<int>("half");
    QTest::addColumn<QPoint>("previous");
    QTest::addColumn<int>("previousHalf");

    // (-1, -1) means that the row checks no earlier square.
    const QPoint none(-1, -1);
    QTest::newRow("blocked square, whole")
        << QList<QPoint> { { 0, 0 } } << QList<QPoint> { { 10, 30 } } << QPoint(0, 0) << 0 << none
        << 0;
    QTest::newRow("split, across half")
        << QList<QPoint> { { 1, 1 } } << QList<QPoint> { { 30, 10 } } << QPoint(1, 1) << 1 << none
        << 0;
    // On the split square the half follows the side of its diagonal: (30, 10), above it, gives
    // half 1, across; (10, 30), below it, gives half 2, down; (20, 20), on it, counts as across.
    QTest::newRow("split, down half") << QList<QPoint> { { 1, 1 } } << QList<QPoint> { { 10, 30 } }
                                      << QPoint(1, 1) << 2 << none << 0;
    QTest::newRow("split, on the diagonal")
        << QList<QPoint> { { 1, 1 } } << QList<QPoint> { { 20, 20 } } << QPoint(1, 1) << 1 << none
        << 0;
    QTest::newRow("split, across then down within it")
        << QList<QPoint> { { 1, 1 }, { 1, 1 } } << QList<QPoint> { { 30, 10 }, { 10, 30 } }
        << QPoint(1, 1) << 2 << none << 0;
    // Moving on to another square selects that one, but the split square keeps its selectedHalf of
    // 1.
    QTest::newRow("from split to white: the split keeps its half")
        << QList<QPoint> { { 1, 1 }, { 2, 1 } } << QList<QPoint> { { 30, 10 }, { 5, 40 } }
        << QPoint(2, 1) << 0 << QPoint(1, 1) << 1;
    QTest::newRow("from white back to blocked")
        << QList<QPoint> { { 2, 1 }, { 0, 0 } } << QList<QPoint> { { 5, 5 }, { 5, 5 } }
        << QPoint(0, 0) << 0 << QPoint(2, 1) << 0;
}

void WindowTest::selectionFollowsMouse()
{
    QFETCH(QList<QPoint>, squares);
    QFETCH(QList<QPoint>, positions);
    QFETCH(QPoint, selectedSquare);
    QFETCH(int, half);
    QFETCH(QPoint, previous);
    QFETCH(int, previousHalf);

    // A window of its own, because a field kind is changed and the selection must start empty.
    VXWindowPCTester w;
    w.show();
    w.showBoardOf(3, 3);
    // Set after showBoardOf, which changes no kinds, so square (1, 1) is split when the mouse
    // moves over it.
    w.kakuro.fieldAt(1, 1).kind = SplitField;

    for (int i = 0; i < squares.size(); ++i)
        moveMouseOver(w.square(squares[i].x(), squares[i].y()), positions[i]);

    VXKakuroSquarePC* expected = w.square(selectedSquare.x(), selectedSquare.y());
    QVERIFY(w.ksqSelected == expected);
    QCOMPARE(expected->selectedHalf, half);
    // Exactly one selected square among all 1,600: selecting a square clears the flag on the
    // previous one.
    int selectedCount = 0;
    for (VXKakuroSquarePC* square : w.ksqSquares)
        selectedCount += square->selected ? 1 : 0;
    QCOMPARE(selectedCount, 1);
    QVERIFY(expected->selected);
    if (previous != QPoint(-1, -1))
        QCOMPARE(w.square(previous.x(), previous.y())->selectedHalf, previousHalf);
}

void WindowTest::showBoardShowsExactlyTheBoard()
{
    VXWindowPCTester& w = *window;
    w.show();
    w.showBoardOf(12, 5);
    // Marks are set on every square first, so the test can see which ones showBoard clears.
    for (VXKakuroSquarePC* square : w.ksqSquares) {
        square->selectedHalf = 2;
        square->deadEndMark = true;
    }
    w.hideAllWidgets();
    for (VXKakuroSquarePC* square : w.ksqSquares)
        QVERIFY(!square->isVisible());
    QVERIFY(!w.logoWidget->isVisible());
    QVERIFY(!w.dimLabel->isVisible());
    QVERIFY(!w.saveEditedButton->isVisible());

    w.kakuro.width = 7;
    w.kakuro.height = 9;
    // After hideAllWidgets, showBoard shows exactly the 7 x 9 = 63 squares inside the board,
    // clears every square's dead-end mark and resets the selected half of the shown squares to 0.
    w.showBoard();
    int visible = 0;
    for (VXKakuroSquarePC* square : w.ksqSquares) {
        const bool inBoard = square->column < 7 && square->row < 9;
        QCOMPARE(square->isVisible(), inBoard);
        QVERIFY(!square->deadEndMark);
        if (inBoard) {
            QCOMPARE(square->selectedHalf, 0);
            ++visible;
        }
    }
    QCOMPARE(visible, 63);
}

void WindowTest::statusTextCountsFields()
{
    VXWindowPCTester& w = *window;
    // init(40, 40) resets all fields, and only the top-left 4 by 3 part is counted.
    w.kakuro.init(40, 40);
    w.kakuro.width = 4;
    w.kakuro.height = 3;
    w.kakuro.fieldAt(2, 1).digit = 7;
    w.kakuro.fieldAt(3, 2).kind = BlockedField;
    w.updateStatusText();
    // After (3, 2) is blocked, five white fields are left in the 4 by 3 part, and one of them has
    // a digit, hence 1 of 5.
    QCOMPARE(w.statusBar()->currentMessage(), QString("Fields [1/5]"));
    // Reset so that later cases do not see the digit or the extra blocked field.
    w.kakuro.init(40, 40);
}

void WindowTest::confirmedClose_data()
{
    QTest::addColumn<int>("answer"); // a button, or 0 for Escape
    QTest::addColumn<bool>("closed");
    QTest::newRow("Yes closes the window") << int(QMessageBox::Yes) << true;
    QTest::newRow("No keeps it") << int(QMessageBox::No) << false;
    QTest::newRow("Escape keeps it") << 0 << false;
}

void WindowTest::confirmedClose()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);

    VXWindowPCTester w;
    w.show();
    QString title;
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Queued before confirmedClose, whose message box blocks until the poll answers it.
    answerNextMessageBox([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        if (answer)
            box->button(QMessageBox::StandardButton(answer))->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    w.confirmedClose();

    QCOMPARE(title, QString("Warning"));
    QCOMPARE(text, QString("Do you really want to quit?"));
    // Yes is the default button, so Enter alone answers the question with a yes.
    QCOMPARE(defaultButton, QMessageBox::Yes);
    // The window stays visible unless the answer was Yes; Escape behaves like No.
    QCOMPARE(w.isVisible(), !closed);
}

void WindowTest::solverTableWarning_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("warns");
    QTest::newRow("no table") << false << QByteArray() << true;
    QTest::newRow("empty table") << true << QByteArray() << true;
    // The only line has a length of 0, which is not counted, so the table counts as empty, while
    // the same line with a length of 3 is enough.
    QTest::newRow("no line with a valid length") << true << QByteArray("0 7 124\n") << true;
    QTest::newRow("one combination is enough") << true << QByteArray("3 7 124\n") << false;
}

// Without its table the solver turned every digit into a dead end and said
// nothing about why.
void WindowTest::solverTableWarning()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, warns);
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath("Res"));
    if (exists) {
        // The table is written under base/Res only when the row says it exists; otherwise base has
        // an empty Res folder.
        QFile table(base.filePath("Res/grouphints.txt"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write(content);
    }
    VXWindowPCTester w;
    w.show();
    // Reloads the table from the temporary directory over whatever the window loaded at start.
    w.solver->loadGroupHints((base.path() + "/").toLocal8Bit().constData());

    // The script answers one box with Ok; scriptDone is true only if that box came, and unexpected
    // counts any box beyond it.
    ModalScript script({ ModalScript::press(QMessageBox::Ok) });
    w.warnIfSolverCannotWork();

    // The warning and the log name the table under appDir, not the temporary directory it was
    // loaded from.
    const QString table = w.appDir + "Res/grouphints.txt";
    QCOMPARE(script.scriptDone(), warns);
    QCOMPARE(script.unexpected(), 0);
    // The log receives the same path exactly when a warning is shown.
    QCOMPARE(w.logWidget->textEdit->toPlainText().contains(table), warns);
    if (!warns)
        return;
    QCOMPARE(script.seen[0].title, QString("Warning"));
    QCOMPARE(script.seen[0].text,
        "The solver's table " + table
            + " is missing or empty.\nThe solver cannot work without it.");
    // The box belongs to the window, so it is modal over it.
    QVERIFY(script.seen[0].parent == &w);
}

// QTEST_MAIN builds the QApplication that the widgets need and runs each private slot in
// declaration order, each data function supplying the rows of its case.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"

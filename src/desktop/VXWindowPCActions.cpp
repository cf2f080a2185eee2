/*
 * Builds the window's actions and menus. Each QAction gets the window as parent, is wired to its
 * slot, then is placed in the File, Actions, Options or Help menu. createActions must run before
 * createMenus, since the menus add the action pointers it fills. Two checkable options save the
 * settings when triggered.
 */
#include "VXWindowPC.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// An empty shortcut or status tip is skipped, so the action keeps none. The window owns each
// action through QObject parenting.
QAction* newAction(
    QWidget* window, const QString& text, const QString& shortcut, const QString& statusTip)
{
    auto* action = new QAction(text, window);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    if (!statusTip.isEmpty())
        action->setStatusTip(statusTip);
    return action;
}

} // namespace

// The five game actions (save, save as, rundown, solve, difficulty) start
// disabled: they only make sense once a game is loaded or created.
void VXWindowPC::createActions()
{
    // Most menu texts are passed untranslated, while the shortcuts and most tips go through tr.
    // The ampersand marks the mnemonic letter.
    newGameAct = newAction(this, "&New Game...", tr("Ctrl+N"), tr("Start a new Game"));
    connect(newGameAct, &QAction::triggered, this, &VXWindowPC::newGame);

    createGameAct = newAction(this, "&Create Game", tr("Ctrl+K"), tr("Create a new Game"));
    connect(createGameAct, &QAction::triggered, this, &VXWindowPC::createGame);

    openAct = newAction(this, "&Open...", tr("Ctrl+O"), tr("Open a previously saved Game"));
    connect(openAct, &QAction::triggered, this, &VXWindowPC::open);

    saveAct = newAction(this, "&Save...", tr("Ctrl+S"), "Save the current Game");
    saveAct->setEnabled(false);
    connect(saveAct, &QAction::triggered, this, &VXWindowPC::save);

    saveAsAct = newAction(
        this, "Save &As...", tr("Shift+Ctrl+S"), "Save the current Game under a new File");
    saveAsAct->setEnabled(false);
    connect(saveAsAct, &QAction::triggered, this, &VXWindowPC::saveAs);

    saveRundownAct = newAction(
        this, "Save &Rundown...", tr("Shift+Ctrl+R"), "Save the current Game as Rundown Textfile");
    saveRundownAct->setEnabled(false);
    connect(saveRundownAct, &QAction::triggered, this, &VXWindowPC::saveRundown);

    solverAnalysisAct = newAction(this, "So&lver Analysis...", tr("Ctrl+L"),
        tr("Analysis on the Solver with multiple Puzzle Files"));
    connect(solverAnalysisAct, &QAction::triggered, this, &VXWindowPC::solverAnalysis);

    // Alt+F4 is bound here, but the slot asks for confirmation before closing rather than closing
    // at once.
    exitAct = newAction(this, "Exit", tr("Alt+F4"), "Exit the Game");
    connect(exitAct, &QAction::triggered, this, &VXWindowPC::confirmedClose);

    graphicsSettingsAct = newAction(this, "&Graphics Settings...", QString(), QString());
    connect(graphicsSettingsAct, &QAction::triggered, this, &VXWindowPC::showGraphicsSettings);

    solverSettingsAct = newAction(this, "&Solver Settings...", QString(), QString());
    connect(solverSettingsAct, &QAction::triggered, this, &VXWindowPC::showSolverSettings);

    groupHintsAct = newAction(this, "Group Hints on Click", tr("Alt+Q"),
        tr("Enable this and you get Hints on Click on Split Fields"));
    // Qt flips the check state before emitting triggered, so saveSettings runs with the new state
    // already set.
    groupHintsAct->setCheckable(true);
    connect(groupHintsAct, &QAction::triggered, this, &VXWindowPC::saveSettings);

    solveGameAct = newAction(this, "&Solve Game", tr("Alt+S"), tr("Solve the current game"));
    solveGameAct->setEnabled(false);
    connect(solveGameAct, &QAction::triggered, this, &VXWindowPC::solveGame);

    warnUserAct = newAction(this, "Warn User if there is no solution left", tr("Alt+E"),
        tr("Enable this and you get warned if the current puzzle has no solution left"));
    warnUserAct->setCheckable(true);
    connect(warnUserAct, &QAction::triggered, this, &VXWindowPC::saveSettings);

    showLogWindowAct
        = newAction(this, "Show Log Window", tr("Shift+Alt+L"), tr("Bring up the Log Window"));
    connect(showLogWindowAct, &QAction::triggered, this, &VXWindowPC::showLogWindow);

    // Read by the solver analysis only; deliberately neither stored nor connected.
    enableLoggingAct = newAction(this, "Enable Logging", tr("Alt+L"), tr("Enable Logging"));
    enableLoggingAct->setCheckable(true);

    checkDifficultyAct = newAction(
        this, "Check Difficulty", tr("Alt+D"), tr("Check the Difficulty of the current Kakuro"));
    checkDifficultyAct->setEnabled(false);
    connect(checkDifficultyAct, &QAction::triggered, this, &VXWindowPC::checkDifficulty);

    helpAct = newAction(this, tr("&Help"), QString(), tr("Show the Help Screen"));
    connect(helpAct, &QAction::triggered, this, &VXWindowPC::openHelp);

    aboutAct = newAction(this, tr("&About"), QString(), tr("Show the About box"));
    connect(aboutAct, &QAction::triggered, this, &VXWindowPC::about);
}

// Each menu takes its actions in display order. Every pointer must already have been set by
// createActions.
void VXWindowPC::createMenus()
{
    // The File menu gathers the game and file actions, with Exit set apart at the end by a
    // separator.
    fileMenu = menuBar()->addMenu("&File");
    fileMenu->addAction(newGameAct);
    fileMenu->addAction(createGameAct);
    fileMenu->addAction(openAct);
    fileMenu->addAction(saveAct);
    fileMenu->addAction(saveAsAct);
    fileMenu->addAction(saveRundownAct);
    fileMenu->addAction(solverAnalysisAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    actionsMenu = menuBar()->addMenu("&Actions");
    // This menu holds two of the initially disabled game actions, plus the log window, which is
    // always available.
    actionsMenu->addAction(checkDifficultyAct);
    actionsMenu->addAction(solveGameAct);
    actionsMenu->addAction(showLogWindowAct);

    // Options lists the two settings dialogs first, then the checkable toggles, with logging
    // placed after the others.
    optionsMenu = menuBar()->addMenu(tr("&Options"));
    optionsMenu->addAction(graphicsSettingsAct);
    optionsMenu->addAction(solverSettingsAct);
    optionsMenu->addSeparator();
    optionsMenu->addAction(groupHintsAct);
    optionsMenu->addAction(warnUserAct);
    optionsMenu->addSeparator();
    optionsMenu->addSeparator();
    optionsMenu->addAction(enableLoggingAct);

    // Separates the Help menu from the others in the bar; some styles draw nothing for it.
    menuBar()->addSeparator();

    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(helpAct);
    helpMenu->addAction(aboutAct);
}

/*
 * Exposes the main window to the tests by lifting its protected widgets, actions, core objects and
 * methods to public with using-declarations. A test can then read and drive the window's inner
 * parts directly instead of going through the screen. The key handler is overridden so each key
 * code that reaches it is recorded in keysHandled before the window's own handler runs.
 * showBoardOf lays out part of the board without loading a game, so tests can place and show
 * squares on whatever board the window holds.
 */
#pragma once

#include <QKeyEvent>
#include <QList>

#include "VXKakuroSquarePC.h"
#include "VXWindowPC.h"

// The tests' view of the main window: the window's own class with its inner
// parts made public, and a record of the keys that reach its key handler.
class VXWindowPCTester : public VXWindowPC {
public:
    // Key codes in the order they reached keyPressEvent. Nothing clears it but the tests, so a
    // case clears it before counting, since earlier cases on the shared window add to it.
    QList<int> keysHandled;

    // Public entry to the window's own squareAt, giving tests the square widget at a board
    // position.
    VXKakuroSquarePC* square(int column, int row) { return squareAt(column, row); }

    using VXWindowPC::about;
    using VXWindowPC::actionsMenu;
    using VXWindowPC::appDir;
    using VXWindowPC::boardWidget;
    using VXWindowPC::centeredGeometry;
    using VXWindowPC::changeGameDimension;
    using VXWindowPC::changeSelectionColor;
    using VXWindowPC::changeTheme;
    using VXWindowPC::checkDifficulty;
    using VXWindowPC::checkSolve;
    using VXWindowPC::clearSelectedFlags;
    using VXWindowPC::confirmedClose;
    using VXWindowPC::createGame;
    using VXWindowPC::difficultyComboBox;
    using VXWindowPC::difficultyText;
    using VXWindowPC::dimLabel;
    using VXWindowPC::fileMenu;
    using VXWindowPC::fillButton;
    using VXWindowPC::gameMode;
    using VXWindowPC::graphicsCancelButton;
    using VXWindowPC::graphicsDialog;
    using VXWindowPC::graphicsOkButton;
    using VXWindowPC::heightSpinBox;
    using VXWindowPC::helpMenu;
    using VXWindowPC::hideAllWidgets;
    using VXWindowPC::kakuro;
    using VXWindowPC::ksqMouseClickSlot;
    using VXWindowPC::ksqSelected;
    using VXWindowPC::ksqSquares;
    using VXWindowPC::layoutWidgets;
    using VXWindowPC::loadGameFile;
    using VXWindowPC::loadSavegameFile;
    using VXWindowPC::logoWidget;
    using VXWindowPC::logWidget;
    using VXWindowPC::newGame;
    using VXWindowPC::open;
    using VXWindowPC::openHelp;
    using VXWindowPC::optionsMenu;
    using VXWindowPC::qtwAnalysis;
    using VXWindowPC::resizeWindow;
    using VXWindowPC::save;
    using VXWindowPC::saveAs;
    using VXWindowPC::saveEditedButton;
    using VXWindowPC::saveEditedGame;
    using VXWindowPC::saveRundown;
    using VXWindowPC::scrollArea;
    using VXWindowPC::selectionColorComboBox;
    using VXWindowPC::selectionColorLabel;
    using VXWindowPC::setDeadEndMarks;
    using VXWindowPC::showBoard;
    using VXWindowPC::showGraphicsSettings;
    using VXWindowPC::showSolverSettings;
    using VXWindowPC::solveGame;
    using VXWindowPC::solver;
    using VXWindowPC::solverAnalysis;
    using VXWindowPC::solverCancelButton;
    using VXWindowPC::solverDialog;
    using VXWindowPC::solverDialogLayout;
    using VXWindowPC::solverOkButton;
    using VXWindowPC::statistics;
    using VXWindowPC::strategyCheckBoxes;
    using VXWindowPC::themeComboBox;
    using VXWindowPC::themeLabel;
    using VXWindowPC::tilesets;
    using VXWindowPC::timeoutLabel;
    using VXWindowPC::timeoutSpinBox;
    using VXWindowPC::updateClues;
    using VXWindowPC::updateSaveEditedButton;
    using VXWindowPC::updateStatusText;
    using VXWindowPC::validator;
    using VXWindowPC::widthSpinBox;
    using VXWindowPC::xLabel;

    using VXWindowPC::aboutAct;
    using VXWindowPC::checkDifficultyAct;
    using VXWindowPC::createGameAct;
    using VXWindowPC::enableLoggingAct;
    using VXWindowPC::exitAct;
    using VXWindowPC::graphicsSettingsAct;
    using VXWindowPC::groupHintsAct;
    using VXWindowPC::helpAct;
    using VXWindowPC::newGameAct;
    using VXWindowPC::openAct;
    using VXWindowPC::saveAct;
    using VXWindowPC::saveAsAct;
    using VXWindowPC::saveRundownAct;
    using VXWindowPC::showLogWindowAct;
    using VXWindowPC::solveGameAct;
    using VXWindowPC::solverAnalysisAct;
    using VXWindowPC::solverSettingsAct;
    using VXWindowPC::warnUserAct;

    // Shows the top-left width x height part of the board as a game would.
    void showBoardOf(int width, int height, int mode = PlayMode)
    {
        // Only the size changes: every field keeps its kind and digit, so no clues or solution are
        // set up and the shown part holds whatever the board already has.
        kakuro.width = width;
        kakuro.height = height;
        gameMode = mode;
        // Hiding comes first so that squares of a larger earlier view do not stay up; showBoard
        // then shows just the width x height squares.
        hideAllWidgets();
        showBoard();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Logged before the base handler runs, so the key is recorded even when that handler opens
        // a dialog or changes the board.
        keysHandled << event->key();
        VXWindowPC::keyPressEvent(event);
    }
};

#include "VXWindowPC.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "VXGeometry.h"
#include "VXKakuroSquarePC.h"
#include "VXRules.h"

// The editor's row of controls. The difficulty choice and Fill are shown
// greyed out and never take part; the panel stays unhidden until the first
// hideAllWidgets, under the scroll area created after it.
void VXWindowPC::createEditorPanel()
{
    dimLabel = new QLabel("Dim:", this);
    widthSpinBox = new QSpinBox(this);
    widthSpinBox->setRange(MinBoardSize, 32);
    xLabel = new QLabel("X", this);
    heightSpinBox = new QSpinBox(this);
    heightSpinBox->setRange(MinBoardSize, 32);
    difficultyComboBox = new QComboBox(this);
    difficultyComboBox->addItems({ "Easy", "Medium", "Hard" });
    difficultyComboBox->setEnabled(false);
    fillButton = new QPushButton("Fill", this);
    fillButton->setEnabled(false);
    saveEditedButton = new QPushButton("Save", this);
    saveEditedButton->setEnabled(false);
    // Keys over the board are the board's: the boxes take the focus only when
    // clicked, and the buttons work without it.
    for (QWidget* box : editorBoxes())
        box->setFocusPolicy(Qt::ClickFocus);
    fillButton->setFocusPolicy(Qt::NoFocus);
    saveEditedButton->setFocusPolicy(Qt::NoFocus);

    const auto panel = editorPanel();
    const auto places = VXGeometry::editorPanelRects(height(), editorTextWidths());
    for (int i = 0; i < VXGeometry::EditorPanelWidgets; ++i)
        panel[i]->setGeometry(places[i]);

    connect(saveEditedButton, &QPushButton::pressed, this, &VXWindowPC::saveEditedGame);
    connect(widthSpinBox, &QSpinBox::valueChanged, this, &VXWindowPC::changeGameDimension);
    connect(heightSpinBox, &QSpinBox::valueChanged, this, &VXWindowPC::changeGameDimension);
}

void VXWindowPC::showEditorPanel()
{
    for (QWidget* widget : editorPanel())
        widget->show();
}

// A new 3 by 3 puzzle: its top row and left column stay plain blocked squares
// until the first edit derives the clues.
void VXWindowPC::createGame()
{
    if (!mayReplaceGame(
            tr("Creating a new game destroys your current game,\ndo you really want to continue?")))
        return;
    gameMode = EditorMode;
    kakuro.init(BoardSize, BoardSize);
    kakuro.width = MinBoardSize;
    kakuro.height = MinBoardSize;
    hideAllWidgets();
    showBoard();
    showEditorPanel();
    setGameActionsEnabled(false);
    checkDifficultyAct->setEnabled(true); // it rates the board as edited so far
    saveEditedButton->setEnabled(true);
    layoutWidgets(width(), height(), false);
    showGameTitle(QString()); // the new puzzle has no file yet
    updateStatusText();
}

// Squares outside the new size keep what they hold while hidden, so growing
// the board again brings them back unchanged.
void VXWindowPC::changeGameDimension()
{
    kakuro.width = widthSpinBox->value();
    kakuro.height = heightSpinBox->value();
    hideAllWidgets();
    showUsedSquares();
    setDeadEndMarks(false);
    layoutWidgets(width(), height(), false);
    showEditorPanel();
    updateSaveEditedButton();
    updateClues();
    updateStatusText();
    repaint();
}

void VXWindowPC::updateSaveEditedButton()
{
    saveEditedButton->setEnabled(validator.isConnected() && validator.hasValidRuns());
}

// Clue squares follow the typed digits; one that lost its runs loses its
// selected half too.
void VXWindowPC::updateClues()
{
    for (int index : VXRules::deriveClues(kakuro)) {
        VXKakuroSquarePC* square = squareAt(index % BoardSize, index / BoardSize);
        if (square->field->kind != SplitField)
            square->selectedHalf = 0;
        square->update();
    }
}

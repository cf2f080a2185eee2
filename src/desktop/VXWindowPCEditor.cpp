#include "VXWindowPC.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "VXGeometry.h"
#include "VXKakuroSquarePC.h"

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

// A new 3 by 3 puzzle: its border stays plain blocked squares until the first
// edit derives the clues.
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

namespace {

// The sum of the digits of the white run that starts beside (column, row);
// 0 when the next square is not white or lies outside the board in use.
int runSum(const VXKakuro& board, int column, int row, bool across)
{
    int sum = 0;
    across ? ++column : ++row;
    while (board.inUse(column, row) && board.fieldAt(column, row).kind == WhiteField) {
        sum += board.fieldAt(column, row).digit;
        across ? ++column : ++row;
    }
    return sum;
}

bool headsRun(const VXKakuro& board, int column, int row)
{
    return board.whiteRunLength(column + 1, row, true) > 0
        || board.whiteRunLength(column, row + 1, false) > 0;
}

} // namespace

// The typed digits are the solution: every square beside a white run becomes
// a split square carrying the run's sum, every other clue square a blocked
// one. Only clue squares change and the sums read only white fields, so the
// order of the pass does not matter.
void VXWindowPC::updateClues()
{
    for (int row = 0; row < kakuro.height; ++row) {
        for (int column = 0; column < kakuro.width; ++column) {
            VXField& field = kakuro.fieldAt(column, row);
            if (field.kind == WhiteField)
                continue;
            VXKakuroSquarePC* square = squareAt(column, row);
            if (headsRun(kakuro, column, row)) {
                field.kind = SplitField;
                field.acrossSum = runSum(kakuro, column, row, true);
                field.downSum = runSum(kakuro, column, row, false);
            } else if (field.kind == SplitField) {
                field.kind = BlockedField;
                square->selectedHalf = 0;
            } else {
                continue;
            }
            square->update();
        }
    }
}

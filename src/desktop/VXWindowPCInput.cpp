#include "VXWindowPC.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

#include "VXGeometry.h"
#include "VXKakuroSquarePC.h"
#include "VXSolver.h"

namespace {

// An arrow key first moves between the halves of a selected split square
// (across half 1, down half 2) and only then leaves it. A split square reached
// by a move gets the half nearest to where the selection came from.
struct ArrowKey {
    int key;
    int fromHalf;
    int toHalf;
    int columnStep;
    int rowStep;
    int reachedHalf;
};

constexpr ArrowKey ArrowKeys[] = {
    { Qt::Key_Left, 1, 2, -1, 0, 1 },
    { Qt::Key_Right, 2, 1, 1, 0, 2 },
    { Qt::Key_Up, 2, 1, 0, -1, 2 },
    { Qt::Key_Down, 1, 2, 0, 1, 1 },
};

const ArrowKey* arrowKey(int key)
{
    for (const ArrowKey& arrow : ArrowKeys) {
        if (arrow.key == key)
            return &arrow;
    }
    return nullptr;
}

int digitBit(int digit)
{
    return 1 << (digit - 1);
}

} // namespace

void VXWindowPC::ksqMouseClickSlot(VXKakuroSquarePC* ksqTemp)
{
    VXField& field = *ksqTemp->field;
    if (gameMode == PlayMode && field.kind == SplitField && groupHintsAct->isChecked()) {
        const bool across = ksqTemp->selectedHalf == 1;
        solver->resetChanged(); // the match search runs only while it is clear
        solver->computeGroupHints(ksqTemp->column, ksqTemp->row, across, nullptr);
        ksqTemp->update();
        const int column = ksqTemp->column + (across ? 1 : 0);
        const int row = ksqTemp->row + (across ? 0 : 1);
        const int length = kakuro.whiteRunLength(column, row, across);
        for (int i = 0; i < length; ++i)
            squareAt(across ? column + i : column, across ? row : row + i)->update();
        showSolvedIfSolved();
    }
    if (gameMode == EditorMode) {
        // Row 0 and column 0 hold the clues of the runs below and beside them.
        if (ksqTemp->column != 0 && ksqTemp->row != 0) {
            if (field.kind == WhiteField) {
                field.kind = BlockedField;
                field.digit = 0;
                field.acrossSum = 0;
                field.downSum = 0;
            } else {
                field.kind = WhiteField;
            }
            ksqTemp->selectedHalf = 0;
        }
        ksqTemp->repaint();
        updateSaveEditedButton();
        updateClues();
    }
    updateStatusText();
}

// Keys act on the selected square in every game mode. Control is read from
// the application's modifier state, so a digit typed while Control is held
// anywhere marks a candidate.
void VXWindowPC::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool control = QApplication::keyboardModifiers() & Qt::ControlModifier;
    VXKakuroSquarePC* square = ksqSelected;

    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        if (square) {
            VXField& field = *square->field;
            if (field.kind == WhiteField && control) {
                field.hints ^= digitBit(digit);
            } else if (field.kind == WhiteField) {
                field.digit = digit;
                field.hints = digitBit(digit);
            }
            square->update();
        }
        if (!control && gameMode != EditorMode) {
            showSolvedIfSolved();
            if (warnUserAct->isChecked())
                warnIfNoSolution(Backtracking | MatchSearch);
        }
    } else if (key == Qt::Key_Delete && square) {
        // A first Delete keeps the digit's mark, a second one clears the marks.
        VXField& field = *square->field;
        if (field.kind == WhiteField && field.digit != 0)
            field.digit = 0;
        else if (field.kind == WhiteField)
            field.hints = 0;
        square->update();
        if (gameMode != EditorMode && warnUserAct->isChecked())
            warnIfNoSolution(Backtracking);
    } else if (const ArrowKey* arrow = arrowKey(key); arrow && square) {
        if (square->field->kind == SplitField && square->selectedHalf == arrow->fromHalf) {
            square->selectedHalf = arrow->toHalf;
            square->update();
            return;
        }
        // Only the side moved to is bounded, so the selection reaches row 0
        // and column 0, and a square outside the board stays where it is.
        const bool mayMove = (arrow->columnStep < 0 && square->column > 0)
            || (arrow->columnStep > 0 && square->column < kakuro.width - 1)
            || (arrow->rowStep < 0 && square->row > 0)
            || (arrow->rowStep > 0 && square->row < kakuro.height - 1);
        if (mayMove) {
            clearSelectedFlags();
            square->update();
            VXKakuroSquarePC* next
                = squareAt(square->column + arrow->columnStep, square->row + arrow->rowStep);
            ksqSelected = next;
            next->selected = true;
            if (next->field->kind == SplitField)
                next->selectedHalf = arrow->reachedHalf;
            // Moving right or down, the far edge must come into view.
            const int x = next->x() + (arrow->columnStep > 0 ? VXGeometry::SquarePitch : 0);
            const int y = next->y() + (arrow->rowStep > 0 ? VXGeometry::SquarePitch : 0);
            scrollArea->ensureVisible(x, y, 2, 2);
            next->update();
        }
    } else if (key == Qt::Key_Space && square) {
        if (square->field->kind == SplitField || gameMode == EditorMode)
            ksqMouseClickSlot(square);
    }

    if (gameMode == EditorMode)
        updateClues();
    updateStatusText();
}

// The board's scroll area holds the keyboard focus for the board: its filter
// hands every key to the key handler.
void VXWindowPC::giveFocusToBoard()
{
    scrollArea->setFocus(Qt::OtherFocusReason);
}

// A closed dialog or box gives the keyboard back to the board. Without a
// window manager nothing would make the window active again, and its keys
// would go to whatever widget last had the focus. Queued, so that a dialog
// opened right after this one keeps the focus.
bool VXWindowPC::event(QEvent* event)
{
    if (event->type() == QEvent::WindowUnblocked) {
        QTimer::singleShot(0, this, [this]() {
            if (QApplication::activeModalWidget() || !isVisible())
                return;
            giveFocusToBoard();
            if (!isActiveWindow())
                activateWindow();
        });
    }
    return QMainWindow::event(event);
}

// Tab walks the editor's boxes only; past either end of the row the focus
// goes back to the board, and from the board Tab is a key like any other.
bool VXWindowPC::focusNextPrevChild(bool next)
{
    const auto boxes = editorBoxes();
    const int step = next ? 1 : -1;
    const auto current = std::find(boxes.begin(), boxes.end(), focusWidget());
    if (current != boxes.end()) {
        for (int i = int(current - boxes.begin()) + step; i >= 0 && i < int(boxes.size());
             i += step) {
            if (boxes[i]->isVisible() && boxes[i]->isEnabled()) {
                boxes[i]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    giveFocusToBoard();
    return true;
}

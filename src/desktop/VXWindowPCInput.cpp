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
#include "VXRules.h"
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

} // namespace

void VXWindowPC::ksqMouseClickSlot(VXKakuroSquarePC* ksqTemp)
{
    VXField& field = *ksqTemp->field;
    if (gameMode == PlayMode && field.kind == SplitField && groupHintsAct->isChecked()) {
        const bool across = ksqTemp->selectedHalf == 1;
        solver->resetChanged(); // the match search runs only while it is clear
        solver->computeGroupHints(ksqTemp->column, ksqTemp->row, across, nullptr);
        ksqTemp->update();
        const VXRun run = kakuro.runAfter(ksqTemp->column, ksqTemp->row, across);
        for (int i = 0; i < run.length; ++i)
            squareAt(run.columnAt(i), run.rowAt(i))->update();
        showSolvedIfSolved();
    }
    if (gameMode == EditorMode) {
        if (VXRules::toggleSquare(kakuro, ksqTemp->column, ksqTemp->row))
            ksqTemp->selectedHalf = 0;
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
    VXKakuroSquarePC* square = ksqSelected;
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        typeDigit(key - Qt::Key_0, QApplication::keyboardModifiers() & Qt::ControlModifier);
    } else if (key == Qt::Key_Delete && square) {
        deleteSelectedEntry();
    } else if (const ArrowKey* arrow = arrowKey(key); arrow && square) {
        if (square->field->kind == SplitField && square->selectedHalf == arrow->fromHalf) {
            square->selectedHalf = arrow->toHalf;
            square->update();
            return;
        }
        moveSelection(arrow->columnStep, arrow->rowStep, arrow->reachedHalf);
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

void VXWindowPC::typeDigit(int digit, bool control)
{
    VXKakuroSquarePC* square = ksqSelected;
    if (square) {
        const bool changed = control
            ? VXRules::toggleMark(kakuro, square->column, square->row, digit)
            : VXRules::enterDigit(kakuro, square->column, square->row, digit);
        if (changed)
            square->update();
    }
    if (!control && gameMode != EditorMode) {
        showSolvedIfSolved();
        if (warnUserAct->isChecked())
            warnIfNoSolution(Backtracking | MatchSearch);
    }
}

void VXWindowPC::deleteSelectedEntry()
{
    if (VXRules::deleteEntry(kakuro, ksqSelected->column, ksqSelected->row))
        ksqSelected->update();
    if (gameMode != EditorMode && warnUserAct->isChecked())
        warnIfNoSolution(Backtracking);
}

// Only the side moved to is bounded, so the selection reaches row 0 and
// column 0; a square outside the board stays where it is when moved right or
// down, and moves left or up as any other.
void VXWindowPC::moveSelection(int columnStep, int rowStep, int reachedHalf)
{
    VXKakuroSquarePC* square = ksqSelected;
    const bool mayMove = (columnStep < 0 && square->column > 0)
        || (columnStep > 0 && square->column < kakuro.width - 1) || (rowStep < 0 && square->row > 0)
        || (rowStep > 0 && square->row < kakuro.height - 1);
    if (!mayMove)
        return;
    clearSelectedFlags();
    square->update();
    VXKakuroSquarePC* next = squareAt(square->column + columnStep, square->row + rowStep);
    ksqSelected = next;
    next->selected = true;
    if (next->field->kind == SplitField)
        next->selectedHalf = reachedHalf;
    // Moving right or down, the far edge must come into view.
    const int x = next->x() + (columnStep > 0 ? VXGeometry::SquarePitch : 0);
    const int y = next->y() + (rowStep > 0 ? VXGeometry::SquarePitch : 0);
    scrollArea->ensureVisible(x, y, 2, 2);
    next->update();
}

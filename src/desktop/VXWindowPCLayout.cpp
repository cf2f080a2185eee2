/*
 * Lays out the main window. The window size, logo state, board size, mode and label widths are
 * gathered into one input, VXGeometry turns it into rectangles, and these are applied to the logo,
 * board, scroll area and editor panel. Showing the logo or the board resizes and centres the
 * window unless it is maximized. Squares are only ever shown here; callers run hideAllWidgets
 * first so that squares outside a smaller board stay hidden.
 */
#include "VXWindowPC.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>

#include "VXGeometry.h"
#include "VXKakuroSquarePC.h"
#include "VXPixmapWidgetPC.h"

// The screen that holds the window (the primary one before it is shown).
QRect VXWindowPC::screenGeometry()
{
    QScreen* current = screen();
    // A window not yet placed on a screen gets an empty rectangle.
    return current ? current->geometry() : QRect();
}

std::array<QWidget*, VXGeometry::EditorPanelWidgets> VXWindowPC::editorPanel() const
{
    // The order is the index order of VXGeometry's panel rectangles, both here and in
    // createEditorPanel, so reordering it moves widgets into each other's places.
    return { dimLabel, widthSpinBox, xLabel, heightSpinBox, difficultyComboBox, fillButton,
        saveEditedButton };
}

// What the panel's labels need to show their whole text at the current font.
VXGeometry::EditorPanelWidths VXWindowPC::editorTextWidths() const
{
    // Zero for every widget that is not a label: only the labels' text widths are measured.
    VXGeometry::EditorPanelWidths widths {};
    const auto panel = editorPanel();
    for (int i = 0; i < VXGeometry::EditorPanelWidgets; ++i) {
        if (const auto* label = qobject_cast<const QLabel*>(panel[i]))
            widths[i] = label->sizeHint().width();
    }
    return widths;
}

std::array<QWidget*, 3> VXWindowPC::editorBoxes() const
{
    // The boxes that take focus by click and that Tab walks, in the order Tab visits them.
    return { widthSpinBox, heightSpinBox, difficultyComboBox };
}

QRect VXWindowPC::centeredGeometry(int width, int height, int minWidth, int minHeight)
{
    return VXGeometry::centeredRect(width, height, minWidth, minHeight, screenGeometry());
}

void VXWindowPC::layoutWidgets(int width, int height, bool fill)
{
    VXGeometry::LayoutInput input;
    input.width = width;
    input.height = height;
    input.fill = fill;
    input.logoVisible = logoWidget->isVisible();
    input.logoSize = logoWidget->pixmap->size();
    input.boardWidth = kakuro.width;
    input.boardHeight = kakuro.height;
    input.editMode = gameMode == EditorMode;
    // The window's own height, not the height argument, which can differ from it.
    input.windowHeight = this->height();
    input.editorTextWidths = editorTextWidths();
    const VXGeometry::Layout layout = VXGeometry::windowLayout(input);

    logoWidget->setGeometry(layout.logo);
    boardWidget->setGeometry(layout.board);
    scrollArea->setGeometry(layout.scrollArea);
    const auto panel = editorPanel();
    for (int i = 0; i < VXGeometry::EditorPanelWidgets; ++i)
        panel[i]->setGeometry(layout.editorPanel[i]);
}

void VXWindowPC::resizeEvent(QResizeEvent* event)
{
    layoutWidgets(event->size().width(), event->size().height(), false);
}

void VXWindowPC::resizeWindow(int width, int height, bool fill)
{
    // The requested size is bounded by the screen's size before the window is resized to it.
    const QSize size = VXGeometry::windowSizeWithin(width, height, screenGeometry().size());
    resize(size);
    layoutWidgets(size.width(), size.height(), fill);
}

void VXWindowPC::hideAllWidgets()
{
    for (VXKakuroSquarePC* square : ksqSquares)
        square->hide();
    logoWidget->hide();
    const auto panel = editorPanel();
    for (QWidget* widget : panel)
        widget->hide();
    giveFocusToBoard(); // also in an inactive window, whose keys go to its focus widget
}

void VXWindowPC::showLogo()
{
    logoWidget->show();
    // A maximized window keeps its size; only its widgets are laid out as for a logo-sized window.
    if (isMaximized())
        layoutWidgets(VXGeometry::LogoWindowWidth, VXGeometry::LogoWindowHeight, true);
    else
        resizeWindow(VXGeometry::LogoWindowWidth, VXGeometry::LogoWindowHeight, true);
}

void VXWindowPC::showBoard()
{
    if (!isMaximized()) {
        // For example, a 3 by 3 board asks for 3 pitches plus the fixed room on each axis, bounded
        // by the screen.
        resizeWindow(VXGeometry::SquarePitch * kakuro.width + VXGeometry::BoardRoomAcross,
            VXGeometry::SquarePitch * kakuro.height + VXGeometry::BoardRoomDown, false);
        move(centeredGeometry(
            width(), height(), VXGeometry::MinLayoutWidth, VXGeometry::MinLayoutHeight)
                 .topLeft());
    } else {
        layoutWidgets(width(), height(), true);
    }
    showUsedSquares();
    setDeadEndMarks(false);
}

// The squares of the board in use, each with the whole square as its selected half.
void VXWindowPC::showUsedSquares()
{
    for (int row = 0; row < kakuro.height; ++row) {
        for (int column = 0; column < kakuro.width; ++column) {
            VXKakuroSquarePC* square = squareAt(column, row);
            // Any split half left selected in a previous game or edit is reset.
            square->selectedHalf = 0;
            square->show();
        }
    }
}

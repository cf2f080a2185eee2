#include "VXKakuroSquarePC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "VXField.h"
#include "VXGeometry.h"
#include "VXTileset.h"

namespace {

constexpr int S = VXGeometry::SquareSize;

// Images are drawn whole, scaled into their target; a missing image draws nothing.
void drawImage(QPainter& painter, const QPixmap* image, const QRect& target)
{
    if (image && !image->isNull())
        painter.drawPixmap(target, *image);
}

// Clue numbers of one digit sit centred in the room of two.
void drawClueNumber(QPainter& painter, const VXTileset& tiles, int value, int x, int y)
{
    if (value < 1 || value > 99)
        return;
    if (value >= 10) {
        drawImage(painter, tiles.clueDigitImage[value / 10], QRect(x, y, 10, 11));
        drawImage(painter, tiles.clueDigitImage[value % 10], QRect(x + 10, y, 10, 11));
    } else {
        drawImage(painter, tiles.clueDigitImage[value], QRect(x + 5, y, 10, 11));
    }
}

} // namespace

VXKakuroSquarePC::VXKakuroSquarePC(QWidget* parent, VXTileset* squareTileset, VXField* squareField,
    int squareColumn, int squareRow)
    : QAbstractButton(parent)
    , column(squareColumn)
    , row(squareRow)
    , deadEndMark(false)
    , selected(false)
    , selectedHalf(0)
    , tileset(squareTileset)
    , field(squareField)
{
    setMouseTracking(true);
    // A click leaves the focus with the board around it: a focused square
    // hidden by the next game would pass the focus on to whatever follows.
    setFocusPolicy(Qt::NoFocus);
}

VXKakuroSquarePC::~VXKakuroSquarePC() = default;

void VXKakuroSquarePC::mousePressEvent(QMouseEvent*)
{
    Q_EMIT mouseClickSignal(this);
}

void VXKakuroSquarePC::mouseMoveEvent(QMouseEvent* event)
{
    if (field->kind == SplitField) {
        // Below the diagonal from the top-left corner is the down clue's half;
        // the diagonal itself belongs to the across half.
        const QPoint pos = event->position().toPoint();
        selectedHalf = pos.x() < pos.y() ? 2 : 1;
        update();
    }
    Q_EMIT mouseMoveSignal(this);
}

void VXKakuroSquarePC::keyPressEvent(QKeyEvent* event)
{
    // Keys belong to the window; let them travel up to it.
    event->ignore();
}

void VXKakuroSquarePC::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const VXTileset& tiles = *tileset;
    const int kind = field->kind;
    if (kind >= 0 && kind <= 2)
        drawImage(painter, tiles.squareImage[kind], QRect(0, 0, S, S));

    if (kind == SplitField) {
        drawClueNumber(painter, tiles, field->acrossSum, 20, 8);
        drawClueNumber(painter, tiles, field->downSum, 8, 27);
    } else if (kind == WhiteField) {
        if (field->digit >= 1 && field->digit <= 9) {
            drawImage(painter, tiles.digitImage[field->digit], QRect(11, 11, 25, 25));
        } else {
            for (int d = 1; d <= 9; ++d) {
                if (field->hints & (1 << (d - 1)))
                    drawImage(painter, tiles.hintImage[d], QRect(0, 0, S, S));
            }
        }
    }

    if (deadEndMark)
        drawImage(painter, tiles.selectionImage[DeadEndImage], QRect(0, 0, S, S));
    if (selected) {
        const int index = SelectionParts * tiles.selectionColor + selectedHalf;
        if (index >= 0 && index < SelectionColors * SelectionParts)
            drawImage(painter, tiles.selectionImage[index], QRect(0, 0, S, S));
    }
}

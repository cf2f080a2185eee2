/*
 * Renders two preview images from ready-made theme tiles: a logo card, and a contact sheet with
 * one sample board per theme. A fixed 5 by 5 solution grid yields each square's state, with clues
 * summed from the digits that follow a block, and paintSquare draws that state from a theme's
 * tiles. Both functions index the tiles vector by theme position, so its order must follow
 * themes().
 */
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "SquarePainter.h"
#include "StrokeFont.h"

namespace {

// The logo is 300 by 180 pixels, and the title row, subtitle and clue run are all centred on
// LogoWidth.
constexpr int LogoWidth = 300;
constexpr int LogoHeight = 180;

// The sample board: '#' blocked, a digit a white field holding that digit in
// the solution. Clue squares follow from the digits.
const char* const SampleSolution[5] = { "#####", "##98#", "#3791", "#1862", "##57#" };
constexpr int SampleSize = 5;

// Adds the solution digits of the run that starts one cell past (row, column) in direction (dRow,
// dColumn), stopping at a '#' or at the edge. The steps are only 0 or 1, so only the upper bounds
// need checking. For (1,1) across this is 9 + 8, then '#' at (1,4), giving 17. A block followed
// directly by '#' or the edge gives 0.
int runSum(int row, int column, int dRow, int dColumn)
{
    int sum = 0;
    for (int r = row + dRow, c = column + dColumn;
         r < SampleSize && c < SampleSize && SampleSolution[r][c] != '#'; r += dRow, c += dColumn)
        sum += SampleSolution[r][c] - '0';
    return sum;
}

// A game in progress on the sample board: some digits entered, candidate
// marks on the rest.
SquareState sampleSquare(int row, int column)
{
    SquareState square;
    const char cell = SampleSolution[row][column];
    // A '#' becomes a split square if either run after it sums above zero, and a blocked square
    // otherwise. For example, (0,2) has only a down run, 9+7+6+5 = 27.
    if (cell == '#') {
        square.across = runSum(row, column, 0, 1);
        square.down = runSum(row, column, 1, 0);
        square.kind = square.across || square.down ? SplitSquare : BlockedSquare;
        return square;
    }
    square.kind = WhiteSquare;
    const int digit = cell - '0';
    // These white squares show their digit as entered, and every other white square shows marks
    // instead.
    if ((row == 1) || (row == 2 && column <= 2) || (row == 3 && column == 2)) {
        square.digit = digit;
        return square;
    }
    // Marks: the solution digit and a neighbour or two.
    square.hints = 1 << (digit - 1);
    // Bit d-1 marks digit d. A square gets the solution digit, the next digit up when there is
    // one, and on even columns the digit two below. For example, (4,2) holds 5, so it gets marks
    // 5, 6 and 3.
    if (digit < 9)
        square.hints |= 1 << digit;
    if (column % 2 == 0 && digit > 2)
        square.hints |= 1 << (digit - 3);
    return square;
}

// Names the selected square of the sample board and which part of the selection image covers it: 0
// full, 1 across half, 2 down half.
struct SampleSelection {
    int row;
    int column;
    int part;
};

// Each theme shows another selection colour on another kind of square.
const SampleSelection Selections[5]
    = { { 2, 3, 0 }, { 1, 1, 2 }, { 3, 4, 0 }, { 0, 2, 1 }, { 3, 3, 0 } };

void paintSampleBoard(QPainter& painter, const Tiles& tiles, int theme, QPointF topLeft)
{
    for (int row = 0; row < SampleSize; ++row) {
        for (int column = 0; column < SampleSize; ++column) {
            SquareState square = sampleSquare(row, column);
            // The index 3 * theme + part matches the layout in makeTiles, so theme i shows
            // selection colour i. Selections has entries for five themes only.
            const SampleSelection& selection = Selections[theme];
            if (selection.row == row && selection.column == column)
                square.selection = 3 * theme + selection.part;
            // Squares are 47 pixels at zoom 1 but placed 46 apart, so neighbours overlap by one
            // pixel and share a border line. The caller's topLeft takes back the 10 pixel offset.
            paintSquare(
                painter, tiles, topLeft + QPointF(46 * column + 10, 46 * row + 10), 1.0, square);
        }
    }
}

} // namespace

QImage logoImage(const std::vector<Tiles>& tiles)
{
    // The card, the title letters and the subtitle take the first theme's colours.
    const Theme& land = themes()[0];
    QImage image(LogoWidth, LogoHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient card(0, 0, 0, LogoHeight);
    card.setColorAt(0, land.fieldLight);
    card.setColorAt(1, land.fieldDark);
    painter.setBrush(card);
    painter.setPen(QPen(land.fieldBorder, 2));
    painter.drawRoundedRect(QRectF(1, 1, LogoWidth - 2, LogoHeight - 2), 14, 14);

    // The title on a row of white squares, one letter each.
    const QString title = "KAKURO";
    const double tile = 40;
    const double pitch = 39;
    // Six 40 pixel tiles placed 39 apart overlap by one pixel. The row is 39*5+40 = 235 wide, so
    // it starts at (300-235)/2 = 32.5.
    const double left = (LogoWidth - (pitch * (title.size() - 1) + tile)) / 2;
    for (int i = 0; i < title.size(); ++i) {
        const QPointF at(left + i * pitch, 16);
        painter.drawImage(QRectF(at, QSizeF(tile, tile)), tiles[0].square[WhiteSquare]);
        StrokeFont::drawCentered(
            painter, title.mid(i, 1), at + QPointF(tile / 2, tile / 2), { 24, 4.2, land.digit });
    }
    // The subtitle style is 22 pixels high with a 3.4 pixel pen, and 26 glyph units between
    // letters.
    StrokeFont::drawCentered(
        painter, "BREVANDO", QPointF(LogoWidth / 2.0, 84), { 22, 3.4, land.blockDark, 26 });

    // A run of five adding up to its clue, each digit in another theme.
    const double zoom = 31.0 / 47.0;
    // A zoom of 31/47 shrinks each 47 unit square to 31 pixels, and placing them 46*zoom ≈ 30.3
    // apart keeps the one-pixel overlap of the full-size board. The clue plus five fields span
    // 5*step+31 ≈ 182.7 pixels, so the run starts at about 58.7.
    const double step = 46 * zoom;
    const double runLeft = (LogoWidth - (5 * step + 31)) / 2;
    SquareState clue;
    clue.kind = SplitSquare;
    // 15 = 1+2+3+4+5, the sum of the five digits placed after it.
    clue.across = 15;
    paintSquare(painter, tiles[0], QPointF(runLeft, 118), zoom, clue);
    for (int i = 0; i < 5; ++i) {
        SquareState field;
        field.kind = WhiteSquare;
        field.digit = i + 1;
        // Uses tiles[i] for i up to 4, so the logo needs at least five tile sets.
        paintSquare(painter, tiles[i], QPointF(runLeft + (i + 1) * step, 118), zoom, field);
    }
    return image;
}

QImage contactSheet(const std::vector<Tiles>& tiles)
{
    // For five themes the sheet is 40 + 5*241 + 4*30 = 1365 by 40 + 22 + 12 + 241 = 315 pixels.
    // With no themes it is 10 pixels wide and shows only the background.
    const int board = 46 * SampleSize + 11;
    const int margin = 20;
    const int gap = 30;
    const int label = 22;
    const int count = int(tiles.size());
    QImage image(2 * margin + count * board + (count - 1) * gap, 2 * margin + label + 12 + board,
        QImage::Format_RGB32);
    image.fill(QColor(214, 214, 210));
    QPainter painter(&image);
    for (int theme = 0; theme < count; ++theme) {
        const double left = margin + theme * (board + gap);
        // The name is 0.8 of the 22 pixel label strip high and centred in it. The board starts 12
        // pixels below the strip.
        StrokeFont::drawCentered(painter, themes()[theme].name.toUpper(),
            QPointF(left + board / 2.0, margin + label / 2.0),
            { label * 0.8, 2.6, QColor(40, 40, 40) });
        paintSampleBoard(
            painter, tiles[theme], theme, QPointF(left - 10, margin + label + 12 - 10));
    }
    return image;
}

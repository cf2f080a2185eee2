/*
 * Builds each theme's image set with QPainter and the stroke font: textured square backgrounds,
 * big digits, small clue digits, hint marks and selection overlays. makeTiles calls the per-image
 * functions to fill a Tiles, tileFiles pairs those images with their file names, and themes()
 * holds the fixed theme table. The texture helpers draw random marks from a Random seeded by theme
 * and square kind, so each square kind of each theme gets its own pattern.
 */
#include "Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "StrokeFont.h"

namespace {

// Takes the colour by value and returns the changed copy, so the caller's colour is left
// untouched.
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void fillGradient(QPainter& painter, const QColor& light, const QColor& dark)
{
    // The gradient runs diagonally, light at the top-left corner and dark at the bottom-right.
    QLinearGradient gradient(0, 0, SquarePixels, SquarePixels);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    painter.fillRect(QRectF(0, 0, SquarePixels, SquarePixels), gradient);
}

// Each speck is an ellipse at a random point with a random radius in range, squashed vertically to
// 70 to 100 percent and filled with a colour picked from colors. Specks near the edge are cut off
// by the image bounds.
void specks(QPainter& painter, Random& random, int count, double minRadius, double maxRadius,
    const std::vector<QColor>& colors)
{
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = random.uniform(0, SquarePixels);
        const double y = random.uniform(0, SquarePixels);
        const double r = random.uniform(minRadius, maxRadius);
        painter.setBrush(colors[random.below(int(colors.size()))]);
        painter.drawEllipse(QPointF(x, y), r, r * random.uniform(0.7, 1.0));
    }
}

void waves(QPainter& painter, Random& random, int count, const QColor& color, double width)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        // Wave lines are spread evenly down the square with up to 3 pixels of jitter. With count
        // 5, their centres lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of SquarePixels. sin(x/8) repeats
        // about every 50 pixels.
        const double y0 = (i + 0.5) * SquarePixels / count + random.uniform(-3, 3);
        const double phase = random.uniform(0, 6.283);
        const double amplitude = random.uniform(1.5, 3.0);
        QPainterPath path;
        // Points are sampled every 2 pixels, from 4 left of the square to 4 past its right edge,
        // so the round caps fall outside the image and each line runs edge to edge.
        for (int x = -4; x <= SquarePixels + 4; x += 2) {
            const QPointF p(x, y0 + amplitude * std::sin(x / 8.0 + phase));
            if (x == -4)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        painter.drawPath(path);
    }
}

void blades(QPainter& painter, Random& random, int count, const std::vector<QColor>& colors)
{
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        // Bases may lie up to 6 pixels below the bottom and 2 beyond either side, so blades also
        // grow in from the edges.
        const double x = random.uniform(-2, SquarePixels + 2);
        const double y = random.uniform(6, SquarePixels + 6);
        const double length = random.uniform(7, 17);
        const double lean = random.uniform(-6, 6);
        painter.setPen(QPen(colors[random.below(int(colors.size()))], random.uniform(1.0, 2.0),
            Qt::SolidLine, Qt::RoundCap));
        QPainterPath path;
        path.moveTo(x, y);
        // The control point leans only a fifth as far as the tip, so each blade bends mostly
        // towards its top.
        path.quadTo(x + lean * 0.2, y - length * 0.6, x + lean, y - length);
        painter.drawPath(path);
    }
}

void cracks(QPainter& painter, Random& random, int count, const QColor& color)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < count; ++i) {
        // Each crack starts at least 8 pixels inside the edge and takes four random steps of up to
        // 6 pixels on each axis.
        QPointF p(random.uniform(8, SquarePixels - 8), random.uniform(8, SquarePixels - 8));
        QPainterPath path(p);
        for (int step = 0; step < 4; ++step) {
            p += QPointF(random.uniform(-6, 6), random.uniform(-6, 6));
            path.lineTo(p);
        }
        painter.drawPath(path);
    }
}

void halftone(QPainter& painter, const QColor& color, double pitch, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Dots sit on a square grid, the first half a pitch from the edge. A pitch of 6 puts the
    // centres at 3, 9, 15 and so on.
    for (double y = pitch / 2; y < SquarePixels; y += pitch)
        for (double x = pitch / 2; x < SquarePixels; x += pitch)
            painter.drawEllipse(QPointF(x, y), radius, radius);
}

// The texture of a square; `strength` is 1 for white and blocked squares and
// lower for split squares, whose clues must stay easy to read.
void texture(QPainter& painter, const Theme& theme, int kind, Random& random)
{
    // White squares use fixed counts. Blocked and split squares share the other branch, where
    // count() scales by strength and truncates. On split squares, count(80) gives 32 and count(3)
    // gives 1.
    const bool field = kind == WhiteSquare;
    const double strength = kind == SplitSquare ? 0.4 : 1.0;
    auto count = [strength](int n) { return int(n * strength); };
    switch (theme.texture) {
    case Texture::Sand:
        if (field) {
            specks(painter, random, 110, 0.5, 1.3,
                { withAlpha(theme.fieldDark.darker(130), 90), withAlpha(Qt::white, 110),
                    withAlpha(QColor(176, 132, 80), 70) });
        } else {
            specks(painter, random, count(80), 0.8, 2.6,
                { withAlpha(QColor(120, 84, 48), 120), withAlpha(QColor(60, 36, 18), 130),
                    withAlpha(QColor(150, 110, 66), 90) });
            cracks(painter, random, count(3), withAlpha(QColor(40, 22, 8), 90));
        }
        break;
    case Texture::Water:
        if (field) {
            waves(painter, random, 5, withAlpha(Qt::white, 150), 1.6);
            waves(painter, random, 4, withAlpha(theme.fieldDark.darker(115), 70), 1.0);
        } else {
            waves(painter, random, count(8), withAlpha(QColor(70, 140, 200), 110), 2.0);
            waves(painter, random, count(5), withAlpha(QColor(10, 30, 60), 90), 1.2);
        }
        break;
    case Texture::Meadow:
        if (field) {
            blades(painter, random, 30, { withAlpha(QColor(150, 190, 90), 60) });
            specks(painter, random, 14, 0.9, 1.6,
                { withAlpha(QColor(250, 230, 90), 130), withAlpha(Qt::white, 160) });
        } else {
            blades(painter, random, count(150),
                { withAlpha(QColor(96, 160, 58), 170), withAlpha(QColor(38, 92, 24), 170),
                    withAlpha(QColor(130, 190, 80), 140) });
        }
        break;
    case Texture::Stone:
        if (field) {
            specks(painter, random, 280, 0.4, 1.3,
                { withAlpha(QColor(90, 90, 95), 110), withAlpha(Qt::white, 170),
                    withAlpha(QColor(185, 155, 145), 110), withAlpha(QColor(150, 150, 155), 110) });
        } else {
            specks(painter, random, count(380), 0.4, 1.6,
                { withAlpha(QColor(20, 20, 22), 150), withAlpha(QColor(220, 220, 220), 130),
                    withAlpha(QColor(170, 130, 125), 120), withAlpha(QColor(110, 110, 115), 140) });
        }
        break;
    case Texture::Newsprint:
        if (field)
            halftone(painter, withAlpha(Qt::black, 22), 6.0, 0.8);
        else
            specks(painter, random, count(60), 0.4, 1.0, { withAlpha(QColor(90, 90, 90), 70) });
        break;
    }
}

// Light upper-left and dark lower-right edges, so blocks stand out of the board.
void bevel(QPainter& painter)
{
    const double w = SquarePixels;
    painter.setBrush(Qt::NoBrush);
    // Both 3 pixel lines run 3.5 pixels in, covering 2 to 5 pixels from the edge, just inside the
    // 2 pixel border.
    painter.setPen(QPen(QColor(255, 255, 255, 55), 3));
    painter.drawPolyline(
        QPolygonF({ QPointF(3.5, w - 3.5), QPointF(3.5, 3.5), QPointF(w - 3.5, 3.5) }));
    painter.setPen(QPen(QColor(0, 0, 0, 80), 3));
    painter.drawPolyline(
        QPolygonF({ QPointF(w - 3.5, 3.5), QPointF(w - 3.5, w - 3.5), QPointF(3.5, w - 3.5) }));
}

void border(QPainter& painter, const QColor& color)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 2.0));
    // A 2 pixel pen on a rectangle inset by 1 pixel fills exactly the outer 2 pixels of the
    // square.
    painter.drawRect(QRectF(1, 1, SquarePixels - 2, SquarePixels - 2));
}

// The order matches selectionColorNames and the color index of selectionImage: 0 white, 1 black,
// then red, green and blue.
const QColor SelectionColors[5] = { QColor(255, 255, 255), QColor(0, 0, 0), QColor(225, 30, 30),
    QColor(30, 165, 55), QColor(35, 85, 230) };

} // namespace

const QStringList& selectionColorNames()
{
    static const QStringList names = { "White", "Black", "Red", "Green", "Blue" };
    return names;
}

QImage squareImage(const Theme& theme, int kind)
{
    // RGB32 has no alpha, so square tiles are opaque, while digits, marks and selections use the
    // transparent format.
    QImage image(SquarePixels, SquarePixels, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The seed is theme.seed * 3 + kind + 1. With kinds 0 to 2, each theme seed gets its own block
    // of three, so a theme seed of 11 would give 34, 35 and 36.
    Random random(theme.seed * 3 + quint32(kind) + 1);
    switch (kind) {
    case WhiteSquare:
        fillGradient(painter, theme.fieldLight, theme.fieldDark);
        texture(painter, theme, kind, random);
        border(painter, theme.fieldBorder);
        break;
    case BlockedSquare:
        fillGradient(painter, theme.blockLight, theme.blockDark);
        texture(painter, theme, kind, random);
        bevel(painter);
        border(painter, theme.fieldBorder);
        break;
    // Any kind other than white or blocked is drawn as a split square.
    default:
        fillGradient(painter, theme.splitLight, theme.splitDark);
        texture(painter, theme, kind, random);
        bevel(painter);
        // The diagonal runs from the top-left to the bottom-right corner: the
        // across clue sits above it, the down clue below it.
        painter.setPen(QPen(theme.diagonal, 3.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(0, 0), QPointF(SquarePixels, SquarePixels));
        // The border goes on last, so it lies over the ends of the diagonal and the bevel.
        border(painter, theme.fieldBorder);
        break;
    }
    return image;
}

QImage digitImage(const Theme& theme, int digit)
{
    // Big digits are 40 pixels high with a 5.2 pixel stroke, centred on a transparent DigitPixels
    // square.
    QImage image = transparentImage(DigitPixels, DigitPixels);
    QPainter painter(&image);
    StrokeFont::drawCentered(painter, QString::number(digit),
        QPointF(DigitPixels / 2.0, DigitPixels / 2.0), { 40, 5.2, theme.digit });
    return image;
}

QImage clueDigitImage(const Theme& theme, int digit)
{
    QImage image = transparentImage(ClueWidth, ClueHeight);
    QPainter painter(&image);
    // Clue digits are 18.5 pixels high and widened 1.2 times, so a 60 unit box is about 13.3
    // pixels wide.
    StrokeFont::drawCentered(painter, QString::number(digit),
        QPointF(ClueWidth / 2.0, ClueHeight / 2.0), { 18.5, 3.0, theme.clue, 18.0, 1.2 });
    return image;
}

// Mark d sits in cell d of a 3 by 3 grid: 1 top left, 3 top right, 9 bottom right.
QImage hintImage(const Theme& theme, int digit)
{
    QImage image = transparentImage(SquarePixels, SquarePixels);
    QPainter painter(&image);
    const double margin = 4;
    const double cell = (SquarePixels - 2 * margin) / 3.0;
    // For digit 6, column is (6-1)%3 = 2 and row is 5/3 = 1, the middle right cell.
    const int column = (digit - 1) % 3;
    const int row = (digit - 1) / 3;
    const QPointF center(margin + (column + 0.5) * cell, margin + (row + 0.5) * cell);
    StrokeFont::drawCentered(painter, QString::number(digit), center, { 20, 3.0, theme.hint });
    return image;
}

// Part 0 covers the whole square, 1 the upper-right half (across), 2 the
// lower-left half (down). A translucent fill and a firmer frame inside the edge.
QImage selectionImage(int color, int part)
{
    QImage image = transparentImage(SquarePixels, SquarePixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = SquarePixels;
    QPainterPath area;
    // Part 1 is the triangle above the diagonal, on the across clue's side, and part 2 the one
    // below it, on the down clue's side.
    if (part == 0)
        area.addRect(0, 0, w, w);
    else if (part == 1)
        area.addPolygon(QPolygonF({ QPointF(0, 0), QPointF(w, 0), QPointF(w, w) }));
    else
        area.addPolygon(QPolygonF({ QPointF(0, 0), QPointF(0, w), QPointF(w, w) }));
    area.closeSubpath();

    const QColor base = SelectionColors[color];
    painter.setClipPath(area);
    // The fill has alpha 80 of 255, about 31 percent opaque.
    painter.fillPath(area, withAlpha(base, 80));
    painter.setBrush(Qt::NoBrush);
    // The clip keeps the inner half of each stroke. White and black frames get
    // a thin line of the opposite shade inside them, so they show on light and
    // dark squares alike.
    if (color <= 1) {
        const QColor contrast = color == 0 ? QColor(40, 40, 40, 170) : QColor(255, 255, 255, 170);
        // At 13.5 pixels the contrast line shows 6.75 pixels inside the edge. The 10 pixel frame
        // drawn over it covers the outer 5, leaving a 1.75 pixel line of the opposite shade
        // inside.
        painter.setPen(QPen(contrast, 13.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(area);
    }
    painter.setPen(QPen(withAlpha(base, 225), 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(area);
    return image;
}

// Fills kinds 0 to 2, big digits and marks 1 to 9, and clue digits 0 to 9, since 0 is needed for
// the units of 10, 20 and so on. It also fills 15 selection images at index 3 * color + part.
Tiles makeTiles(const Theme& theme)
{
    Tiles tiles;
    for (int kind = 0; kind < 3; ++kind)
        tiles.square[kind] = squareImage(theme, kind);
    for (int d = 0; d <= 9; ++d) {
        if (d > 0) {
            tiles.digit[d] = digitImage(theme, d);
            tiles.hint[d] = hintImage(theme, d);
        }
        tiles.clue[d] = clueDigitImage(theme, d);
    }
    for (int color = 0; color < 5; ++color)
        for (int part = 0; part < 3; ++part)
            tiles.selection[3 * color + part] = selectionImage(color, part);
    return tiles;
}

std::vector<TileFile> tileFiles(const Tiles& tiles)
{
    std::vector<TileFile> files;
    // Each theme yields 46 files: 3 squares, 9 big digits, 10 clue digits, 9 marks and 15
    // selections.
    files.push_back({ "Square_Enabled.png", tiles.square[WhiteSquare] });
    files.push_back({ "Square_Disabled.png", tiles.square[BlockedSquare] });
    files.push_back({ "Square_Split.png", tiles.square[SplitSquare] });
    for (int d = 1; d <= 9; ++d)
        files.push_back({ QString("numbig_%1.png").arg(d), tiles.digit[d] });
    for (int d = 0; d <= 9; ++d)
        files.push_back({ QString("numsmall_0%1.png").arg(d), tiles.clue[d] });
    for (int d = 1; d <= 9; ++d)
        files.push_back({ QString("Square_Prenote_%1.png").arg(d), tiles.hint[d] });
    // Parts 0, 1 and 2 name the full, across and down selections, as in selectionImage. For
    // example, Selection_Hor_Red.png is colour 2, part 1.
    static const char* const parts[3] = { "Full", "Hor", "Ver" };
    for (int color = 0; color < 5; ++color)
        for (int part = 0; part < 3; ++part)
            files.push_back(
                { QString("Selection_%1_%2.png").arg(parts[part], selectionColorNames()[color]),
                    tiles.selection[3 * color + part] });
    return files;
}

const std::vector<Theme>& themes()
{
    // The table is built once, on the first call. Position matters: entry 0 supplies the logo's
    // colours, and both the tile vectors and the sample board's Selections are indexed in this
    // order.
    static const std::vector<Theme> all = {
        { "Land", Texture::Sand, QColor(247, 233, 196), QColor(232, 210, 160), QColor(110, 76, 42),
            QColor(112, 74, 40), QColor(74, 46, 22), QColor(126, 84, 46), QColor(92, 58, 30),
            QColor(245, 226, 180), QColor(62, 36, 14), QColor(252, 238, 200), QColor(150, 96, 44),
            11 },
        { "Aqua", Texture::Water, QColor(236, 249, 253), QColor(198, 233, 246), QColor(32, 92, 140),
            QColor(22, 78, 128), QColor(8, 38, 72), QColor(26, 94, 146), QColor(12, 54, 96),
            QColor(170, 226, 250), QColor(10, 56, 104), QColor(255, 255, 255), QColor(40, 124, 180),
            23 },
        { "Grasslands", Texture::Meadow, QColor(244, 250, 222), QColor(222, 238, 186),
            QColor(66, 110, 40), QColor(74, 134, 46), QColor(40, 90, 26), QColor(72, 128, 44),
            QColor(46, 96, 30), QColor(238, 244, 196), QColor(36, 78, 18), QColor(255, 251, 222),
            QColor(86, 132, 44), 37 },
        { "Granite", Texture::Stone, QColor(228, 228, 226), QColor(206, 206, 204),
            QColor(84, 84, 88), QColor(90, 90, 96), QColor(58, 58, 64), QColor(96, 96, 102),
            QColor(66, 66, 72), QColor(222, 222, 222), QColor(28, 28, 32), QColor(248, 248, 248),
            QColor(72, 72, 82), 41 },
        { "Newspaper", Texture::Newsprint, QColor(250, 249, 244), QColor(240, 238, 230),
            QColor(20, 20, 20), QColor(24, 24, 24), QColor(16, 16, 16), QColor(24, 24, 24),
            QColor(16, 16, 16), QColor(250, 250, 250), QColor(0, 0, 0), QColor(255, 255, 255),
            QColor(80, 80, 80), 53 },
    };
    return all;
}

/*
 * Defines a built-in stroke font as QPainterPaths in a 100 unit high glyph box, plus the code to
 * measure and draw text with it. glyph picks a digit or capital letter path, and advance gives its
 * box width. textWidth sums the boxes and spacing, and drawText maps each path into place and
 * strokes it with a round pen. drawCentered measures the text first and then calls drawText.
 */
#include "StrokeFont.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

namespace StrokeFont {

namespace {

// Straight strokes through the given points.
void polyline(QPainterPath& path, std::initializer_list<QPointF> points)
{
    // Only the first point starts a new subpath, so each call adds a separate stroke that is not
    // joined to earlier ones.
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
}

void ellipse(QPainterPath& path, const QRectF& rect)
{
    // Starts at the top of the rectangle (90 degrees) and sweeps a full turn, giving a closed
    // outline.
    path.arcMoveTo(rect, 90);
    path.arcTo(rect, 90, 360);
}

// An arc of `rect` that starts a new stroke.
void arc(QPainterPath& path, const QRectF& rect, double start, double sweep)
{
    // Qt measures angles in degrees counterclockwise from three o'clock, and a negative sweep runs
    // clockwise.
    path.arcMoveTo(rect, start);
    path.arcTo(rect, start, sweep);
}

// Digit boxes are 60 units wide, with ink between y 5 and 95. Any value outside 0 to 9 gives an
// empty path.
QPainterPath digit(int d)
{
    QPainterPath p;
    switch (d) {
    case 0:
        ellipse(p, QRectF(6, 5, 48, 90));
        break;
    case 1:
        polyline(p, { { 15, 22 }, { 33, 5 }, { 33, 95 } });
        polyline(p, { { 17, 95 }, { 49, 95 } });
        break;
    case 2:
        arc(p, QRectF(7, 5, 46, 46), 155, -200);
        // lineTo continues from where the arc ends, so the tail of the 2 and its curve form one
        // stroke.
        p.lineTo(6, 95);
        p.lineTo(55, 95);
        break;
    case 3:
        arc(p, QRectF(9, 5, 42, 42), 150, -240);
        arc(p, QRectF(6, 47, 48, 48), 90, -240);
        break;
    case 4:
        polyline(p, { { 41, 95 }, { 41, 5 }, { 5, 67 }, { 57, 67 } });
        break;
    case 5: {
        const QRectF bowl(6, 37, 49, 58);
        polyline(p, { { 52, 5 }, { 13, 5 }, { 11, 48 } });
        // arcTo first joins the current point (11,48) to the arc's start with a straight line,
        // then sweeps the bowl.
        p.arcTo(bowl, 145, -280);
        break;
    }
    case 6:
        p.moveTo(48, 7);
        p.quadTo(8, 16, 7, 70);
        ellipse(p, QRectF(7, 45, 47, 50));
        break;
    case 7:
        polyline(p, { { 5, 5 }, { 55, 5 }, { 22, 95 } });
        break;
    case 8:
        ellipse(p, QRectF(10, 5, 40, 41));
        ellipse(p, QRectF(6, 46, 48, 49));
        break;
    case 9:
        ellipse(p, QRectF(6, 5, 47, 50));
        p.moveTo(53, 30);
        p.quadTo(52, 84, 12, 93);
        break;
    default:
        break;
    }
    return p;
}

// Only the capitals that have a case here get strokes. Any other character gives an empty path,
// which still takes up its advance but leaves no ink.
QPainterPath letter(char c)
{
    QPainterPath p;
    switch (c) {
    case 'A':
        polyline(p, { { 5, 95 }, { 30, 5 }, { 55, 95 } });
        polyline(p, { { 13, 66 }, { 47, 66 } });
        break;
    case 'B':
        polyline(p, { { 31, 47 }, { 8, 47 }, { 8, 5 }, { 31, 5 } });
        p.arcTo(QRectF(10, 5, 42, 42), 90, -180);
        polyline(p, { { 8, 47 }, { 8, 95 }, { 32, 95 } });
        p.arcTo(QRectF(8, 47, 48, 48), -90, 180);
        break;
    case 'D':
        polyline(p, { { 22, 95 }, { 8, 95 }, { 8, 5 }, { 22, 5 } });
        // The rectangle starts left of the box, so only its right half, swept clockwise from the
        // top, forms the bowl.
        p.arcTo(QRectF(-12, 5, 68, 90), 90, -180);
        break;
    case 'E':
        polyline(p, { { 54, 5 }, { 8, 5 }, { 8, 95 }, { 54, 95 } });
        polyline(p, { { 8, 50 }, { 44, 50 } });
        break;
    case 'G':
        arc(p, QRectF(5, 5, 52, 90), 40, 320);
        p.lineTo(34, 50);
        break;
    case 'I':
        polyline(p, { { 20, 5 }, { 20, 95 } });
        polyline(p, { { 7, 5 }, { 33, 5 } });
        polyline(p, { { 7, 95 }, { 33, 95 } });
        break;
    case 'K':
        polyline(p, { { 8, 5 }, { 8, 95 } });
        polyline(p, { { 53, 5 }, { 8, 62 } });
        polyline(p, { { 24, 42 }, { 55, 95 } });
        break;
    case 'L':
        polyline(p, { { 8, 5 }, { 8, 95 }, { 52, 95 } });
        break;
    case 'N':
        polyline(p, { { 8, 95 }, { 8, 5 }, { 52, 95 }, { 52, 5 } });
        break;
    case 'O':
        ellipse(p, QRectF(5, 5, 50, 90));
        break;
    case 'P':
        polyline(p, { { 8, 95 }, { 8, 5 }, { 30, 5 } });
        p.arcTo(QRectF(6, 5, 48, 50), 90, -180);
        p.lineTo(8, 55);
        break;
    case 'Q':
        ellipse(p, QRectF(5, 5, 50, 90));
        polyline(p, { { 34, 70 }, { 57, 98 } });
        break;
    case 'R':
        polyline(p, { { 8, 95 }, { 8, 5 }, { 30, 5 } });
        p.arcTo(QRectF(6, 5, 48, 50), 90, -180);
        p.lineTo(8, 55);
        polyline(p, { { 28, 55 }, { 54, 95 } });
        break;
    case 'S':
        p.moveTo(51, 17);
        p.cubicTo(42, 2, 8, 0, 8, 27);
        p.cubicTo(8, 50, 53, 45, 53, 71);
        p.cubicTo(53, 100, 13, 101, 6, 81);
        break;
    case 'T':
        polyline(p, { { 4, 5 }, { 56, 5 } });
        polyline(p, { { 30, 5 }, { 30, 95 } });
        break;
    case 'U':
        polyline(p, { { 7, 5 }, { 7, 66 } });
        p.arcTo(QRectF(7, 37, 46, 58), 180, 180);
        p.lineTo(53, 5);
        break;
    case 'V':
        polyline(p, { { 5, 5 }, { 30, 95 }, { 55, 5 } });
        break;
    case 'W':
        // The W is 80 units wide, matching its advance.
        polyline(p, { { 4, 5 }, { 22, 95 }, { 40, 30 }, { 58, 95 }, { 76, 5 } });
        break;
    default:
        break;
    }
    return p;
}

} // namespace

QPainterPath glyph(QChar c)
{
    // Digits are tested first. Everything else is uppercased, so lowercase letters draw as
    // capitals.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return digit(c.unicode() - '0');
    return letter(char(c.toUpper().unicode()));
}

double advance(QChar c)
{
    // Widths in glyph units are 80 for W, 40 for I, 36 for space and 60 for every other character.
    switch (c.toUpper().unicode()) {
    case 'W':
        return 80;
    case 'I':
        return 40;
    case ' ':
        return 36;
    default:
        return 60;
    }
}

double textWidth(const QString& text, const Style& style)
{
    double units = 0;
    for (int i = 0; i < text.size(); ++i)
        units += advance(text[i]) * style.widen + (i > 0 ? style.spacing : 0);
    return units * style.height / GlyphHeight;
}

void drawText(QPainter& painter, const QString& text, QPointF topLeft, const Style& style)
{
    const double scale = style.height / GlyphHeight;
    QPen pen(style.color, style.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    double x = topLeft.x();
    for (QChar c : text) {
        // Scales x by scale*widen and y by scale, then moves to the pen position. Mapping the
        // path, instead of changing the painter's transform, leaves the pen width in pixels,
        // unscaled.
        QTransform place(scale * style.widen, 0, 0, scale, x, topLeft.y());
        painter.drawPath(place.map(glyph(c)));
        // Advances by the same per-glyph amount that textWidth adds, so measured and drawn widths
        // agree when centring.
        x += (advance(c) * style.widen + style.spacing) * scale;
    }
    painter.restore();
}

void drawCentered(QPainter& painter, const QString& text, QPointF center, const Style& style)
{
    const double width = textWidth(text, style);
    // The box's top sits half the style height above the centre. Glyph ink spans units 5 to 95, so
    // the text is centred vertically as well.
    drawText(painter, text, QPointF(center.x() - width / 2, center.y() - style.height / 2), style);
}

} // namespace StrokeFont

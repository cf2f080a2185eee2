#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

// A small stroke font of our own: every glyph is a centre-line path in a box
// 100 units high, drawn with a round pen. No system font is involved, so the
// images come out the same on every machine.
namespace StrokeFont {

constexpr double GlyphHeight = 100.0;

// The glyph's centre line in glyph units (origin top left, y down); an empty
// path for a character the font lacks.
QPainterPath glyph(QChar c);

// Width of a glyph's box in glyph units (the ink lies inside it).
double advance(QChar c);

// How a text is drawn: `height` pixels high, strokes `penWidth` pixels wide,
// `spacing` glyph units between the boxes, glyphs `widen` times as wide.
struct Style {
    double height;
    double penWidth;
    QColor color;
    double spacing = 18.0;
    double widen = 1.0;
};

// Width of `text` drawn in `style`.
double textWidth(const QString& text, const Style& style);

// Draws `text` with its boxes' top edge at `topLeft.y()`, starting at `topLeft.x()`.
void drawText(QPainter& painter, const QString& text, QPointF topLeft, const Style& style);

// Draws `text` centred on `center`.
void drawCentered(QPainter& painter, const QString& text, QPointF center, const Style& style);

} // namespace StrokeFont

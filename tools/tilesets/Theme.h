#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// Every image is drawn at twice the size the board shows it at.
constexpr int Scale = 2;
constexpr int SquarePixels = 47 * Scale;
constexpr int DigitPixels = 25 * Scale;
constexpr int ClueWidth = 10 * Scale;
constexpr int ClueHeight = 11 * Scale;

enum class Texture { Sand, Water, Meadow, Stone, Newsprint };

// One theme: its name (the directory), its texture and its colours.
struct Theme {
    QString name;
    Texture texture;
    QColor fieldLight, fieldDark, fieldBorder;
    QColor blockLight, blockDark;
    QColor splitLight, splitDark, diagonal;
    QColor digit, clue, hint;
    quint32 seed;
};

const std::vector<Theme>& themes();

// Kinds of square, as the board numbers them.
enum SquareKind { WhiteSquare = 0, BlockedSquare = 1, SplitSquare = 2 };

QImage squareImage(const Theme& theme, int kind);
QImage digitImage(const Theme& theme, int digit);
QImage clueDigitImage(const Theme& theme, int digit);
QImage hintImage(const Theme& theme, int digit);
QImage selectionImage(int color, int part);

const QStringList& selectionColorNames();

// A theme's images, indexed as the game indexes them.
struct Tiles {
    QImage square[3]; // by kind
    QImage digit[10]; // [1] to [9]
    QImage clue[10]; // [0] to [9]
    QImage hint[10]; // [1] to [9]
    QImage selection[15]; // [3 * colour + part]
};
Tiles makeTiles(const Theme& theme);

// The 46 files of a theme, named as the game loads them.
struct TileFile {
    QString name;
    QImage image;
};
std::vector<TileFile> tileFiles(const Tiles& tiles);

// A small deterministic generator, so textures are the same on every run.
class Random {
public:
    explicit Random(quint32 seed)
        : state(seed ? seed : 0x9E3779B9u)
    {
    }
    quint32 next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double uniform(double low, double high) { return low + (high - low) * (next() / 4294967296.0); }
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 state;
};

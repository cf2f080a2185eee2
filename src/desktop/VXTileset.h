#pragma once

#include <QString>

class QPixmap;

constexpr int ThemeCount = 5;
constexpr int SelectionColors = 5;
constexpr int SelectionParts = 3; // Full, Hor (across half), Ver (down half)
constexpr int DeadEndImage = 6; // the red Full image marks a dead end

// The themes' folder names and the selection colours, in the order the
// settings number them.
inline constexpr const char* ThemeNames[ThemeCount]
    = { "Land", "Aqua", "Grasslands", "Granite", "Newspaper" };
inline constexpr const char* SelectionColorNames[SelectionColors]
    = { "White", "Black", "Red", "Green", "Blue" };

// The images of one theme, loaded once from "Res/Tilesets/<theme>/" beside the
// executable. A missing file leaves a null pixmap, which draws nothing.
class VXTileset {
public:
    int selectionColor;
    QPixmap* squareImage[3]; // by field kind
    QPixmap* digitImage[10]; // [1..9]; [0] stays null
    QPixmap* clueDigitImage[10]; // [0..9]
    QPixmap* selectionImage[SelectionColors * SelectionParts]; // [3 * colour + part]
    QPixmap* hintImage[10]; // [1..9]; [0] stays null

    explicit VXTileset(const QString& theme);
};

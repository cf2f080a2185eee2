#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "VXTileset.h"

// Images that the front-end tests write themselves: flat colours that tell
// at a glance which file or slot a pixel came from.
namespace TestImages {

// File k of a theme, in the order of the slots they fill: three squares,
// digits 1-9, clue digits 0-9, hint marks 1-9, then the selection images
// (Full, Hor, Ver) of White, Black, Red, Green and Blue.
inline QStringList themeFiles()
{
    QStringList files = { "Square_Enabled.png", "Square_Disabled.png", "Square_Split.png" };
    for (int n = 1; n <= 9; ++n)
        files << QString("numbig_%1.png").arg(n);
    for (int n = 0; n <= 9; ++n)
        files << QString("numsmall_0%1.png").arg(n);
    for (int n = 1; n <= 9; ++n)
        files << QString("Square_Prenote_%1.png").arg(n);
    for (const char* color : SelectionColorNames) {
        for (const char* part : { "Full", "Hor", "Ver" })
            files << QString("Selection_%1_%2.png").arg(part, color);
    }
    return files;
}

// A colour of its own for every small number.
inline QRgb flatColor(int k)
{
    return qRgb((37 * k + 11) % 256, (91 * k + 53) % 256, (173 * k + 97) % 256);
}

inline QImage flatImage(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Writes the 46 images of a theme into dir, file k in flatColor(k).
inline bool writeTheme(const QString& dir)
{
    if (!QDir().mkpath(dir))
        return false;
    const QStringList files = themeFiles();
    for (int k = 0; k < files.size(); ++k) {
        if (!flatImage(4, 4, flatColor(k)).save(dir + "/" + files[k]))
            return false;
    }
    return true;
}

// A logo with a pattern that a blank or single-coloured area cannot match.
inline QImage patternLogo(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 5) % 256, (y * 7) % 256, ((x / 16 + y / 16) % 2) * 200));
    }
    return image;
}

} // namespace TestImages

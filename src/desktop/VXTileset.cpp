/*
 * Builds one theme's pixmaps from files named by fixed patterns in the executable's
 * Res/Tilesets/<theme>/ folder, filling the header's arrays by the indices those arrays document.
 */
#include "VXTileset.h"

#include <QCoreApplication>
#include <QPixmap>

namespace {

const char* const PartNames[SelectionParts] = { "Full", "Hor", "Ver" };

} // namespace

VXTileset::VXTileset(const QString& theme)
    : selectionColor(0)
    , digitImage {}
    , hintImage {}
{
    const QString base = QCoreApplication::applicationDirPath() + "/Res/Tilesets/" + theme + "/";
    auto load = [&base](const QString& name) { return new QPixmap(base + name); };

    squareImage[0] = load("Square_Enabled.png");
    squareImage[1] = load("Square_Disabled.png");
    squareImage[2] = load("Square_Split.png");
    for (int n = 1; n <= 9; ++n)
        digitImage[n] = load(QString("numbig_%1.png").arg(n));
    for (int n = 0; n <= 9; ++n)
        clueDigitImage[n] = load(QString("numsmall_0%1.png").arg(n));
    for (int n = 1; n <= 9; ++n)
        hintImage[n] = load(QString("Square_Prenote_%1.png").arg(n));
    for (int color = 0; color < SelectionColors; ++color) {
        for (int part = 0; part < SelectionParts; ++part) {
            // Colour is the outer index and part the inner one, so Red (2) with Full (0) lands at
            // 3 * 2 + 0 = 6, the header's DeadEndImage. The file name puts the part before the
            // colour, as in Selection_Full_Red.png.
            selectionImage[SelectionParts * color + part] = load(
                QString("Selection_%1_%2.png").arg(PartNames[part], SelectionColorNames[color]));
        }
    }
}

// Draws the game's tile images, its logo and a contact sheet of the themes.
//   make_tilesets <resources directory> <contact sheet file>
// Everything is drawn from code with a seeded generator, so every run writes
// the same files.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

#include "Pictures.h"
#include "Theme.h"

namespace {

bool save(const QImage& image, const QString& path)
{
    const QImage out = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                               : image.convertToFormat(QImage::Format_RGB32);
    if (out.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources directory> <contact sheet file>\n", argv[0]);
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString sheet = QString::fromLocal8Bit(argv[2]);

    std::vector<Tiles> all;
    bool ok = true;
    for (const Theme& theme : themes()) {
        all.push_back(makeTiles(theme));
        const QString dir = resources + "/Res/Tilesets/" + theme.name;
        QDir().mkpath(dir);
        for (const TileFile& file : tileFiles(all.back()))
            ok = save(file.image, dir + "/" + file.name) && ok;
    }
    ok = save(logoImage(all), resources + "/Res/Logo.png") && ok;
    QDir().mkpath(QFileInfo(sheet).absolutePath());
    ok = save(contactSheet(all), sheet) && ok;
    return ok ? 0 : 1;
}

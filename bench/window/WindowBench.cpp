// Prints how long the main window takes to be built and shown, and the peak
// resident memory of the process. Runs on the offscreen platform unless
// QT_QPA_PLATFORM names another one.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>

#include "VXWindowPC.h"

namespace {

// getrusage reports the process's peak so far, and main divides it by 1024 to print megabytes.
long peakResidentKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Counts the PNG files in five tileset folders under the application directory. A missing folder
// adds nothing, and main prints the total against 230.
int imagesOnDisk(const QString& appDir)
{
    int count = 0;
    for (const char* theme : { "Land", "Aqua", "Grasslands", "Granite", "Newspaper" }) {
        count += QDir(appDir + "Res/Tilesets/" + theme).entryList({ "*.png" }, QDir::Files).size();
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is set before the QApplication exists, because it is chosen while that object
    // is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    const qint64 applicationMs = clock.elapsed();

    // From here both later readings count from the start of the window's construction.
    clock.restart();
    VXWindowPC window;
    const qint64 constructMs = clock.elapsed();

    window.showNormal();
    window.showLogo();
    // Events are handled in slices of up to 10 ms until a native window exists and is exposed.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more pass handles the painting queued at exposure before the time is read.
    QCoreApplication::processEvents();
    const qint64 onScreenMs = clock.elapsed();

    const QString appDir = QCoreApplication::applicationDirPath() + "/";
    std::printf("platform:                    %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("tile images on disk:         %d of 230\n", imagesOnDisk(appDir));
    std::printf(
        "logo on disk:                %s\n", QFile::exists(appDir + "Res/Logo.png") ? "yes" : "no");
    std::printf("application object:          %lld ms\n", static_cast<long long>(applicationMs));
    std::printf("window constructed:          %lld ms\n", static_cast<long long>(constructMs));
    std::printf("window shown and painted:    %lld ms (from construction start)\n",
        static_cast<long long>(onScreenMs));
    std::printf("peak resident memory:        %.1f MB\n", peakResidentKilobytes() / 1024.0);
    return 0;
}

#include "VXWindowPC.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

#include <cstring>

namespace {

// Paths no longer than these are taken for no file: a savegame path must be
// longer than "x.vxs", a name from a save dialog longer than one character.
constexpr int MinSavegamePathLength = 5;
constexpr int MinSaveNameLength = 1;

QString boardText(const char* text)
{
    return QString::fromLocal8Bit(text, int(qstrnlen(text, TextSize)));
}

// "vxs" of "Kakuro Brevando Savegame (*.vxs)".
QString filterSuffix(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

// A game is on screen when a puzzle was loaded or one is being edited; only a
// plain No keeps it.
bool VXWindowPC::mayReplaceGame(const QString& question)
{
    if (kakuro.gamePath[0] == '\0' && gameMode != EditorMode)
        return true;
    const auto answer = QMessageBox::question(
        this, tr("Warning"), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer != QMessageBox::No;
}

// A name typed without a suffix gets the filter's, before the dialog asks
// whether to replace a file: the open dialogs show files with it alone.
QString VXWindowPC::askSaveFileName(
    const QString& caption, const QString& directory, const QString& filter)
{
    QFileDialog dialog(this, caption, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(filterSuffix(filter));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void VXWindowPC::setGameActionsEnabled(bool enabled)
{
    for (QAction* action : { saveAct, saveAsAct, saveRundownAct, solveGameAct, checkDifficultyAct })
        action->setEnabled(enabled);
}

void VXWindowPC::newGame()
{
    if (!mayReplaceGame(
            tr("Starting a new game destroys your current game,\ndo you really want to continue?")))
        return;
    loadGameFile(QFileDialog::getOpenFileName(
        this, tr("Open Kakuro Game File"), appDir + "Puzzles", tr("Kakuro Brevando Game (*.vxg)")));
}

bool VXWindowPC::open()
{
    if (!mayReplaceGame(
            tr("Opening a savegame destroys your current game,\ndo you really want to continue?")))
        return false;
    // This dialog starts under the working directory, every other file
    // dialog under the executable's.
    return loadSavegameFile(QFileDialog::getOpenFileName(
        this, tr("Load a Game in Progress"), "./Saves", tr("Kakuro Brevando Savegame (*.vxs)")));
}

// The title and the status line follow the board on screen; after a failure
// the logo is shown, and they return to those of a window without a game.
void VXWindowPC::loadGameFile(const QString& path)
{
    if (path.isEmpty())
        return;
    if (kakuro.loadGame(path.toLocal8Bit().constData())) {
        hideAllWidgets();
        showBoard();
        setGameActionsEnabled(true);
        showGameTitle(path);
        gameMode = PlayMode;
        layoutWidgets(width(), height(), false);
        updateStatusText();
        return;
    }
    hideAllWidgets();
    showLogo();
    setGameActionsEnabled(false);
    gameMode = NoGameMode;
    showGameTitle(QString());
    showStartUpLine();
    QMessageBox::information(this, tr("Warning"), tr("An Error occured opening the game file!"));
    layoutWidgets(width(), height(), true);
}

// The title names the puzzle recorded in the savegame, not the savegame.
bool VXWindowPC::loadSavegameFile(const QString& path)
{
    if (path.length() <= MinSavegamePathLength)
        return false;
    const bool loaded = kakuro.loadSavegame(path.toLocal8Bit().constData(), false);
    hideAllWidgets();
    if (loaded) {
        showBoard();
        setGameActionsEnabled(true);
        showGameTitle(boardText(kakuro.gamePath));
        gameMode = PlayMode;
        layoutWidgets(width(), height(), false);
        updateStatusText();
        return true;
    }
    showLogo();
    setGameActionsEnabled(false);
    gameMode = NoGameMode;
    showGameTitle(QString());
    showStartUpLine();
    layoutWidgets(width(), height(), true);
    QMessageBox::information(this, tr("Warning"), tr("An Error occured opening the Savegame!"));
    return false;
}

// A save that fails says so and leaves the window as it was: the writers
// touch neither the file on disk nor savePath unless the whole file is written.
void VXWindowPC::warnSaveFailed(const QString& path)
{
    QMessageBox::information(this, tr("Warning"),
        tr("%1 could not be saved.\nA file of that name is left as it was.").arg(path));
}

bool VXWindowPC::saveAs()
{
    const QString fileName = askSaveFileName(
        tr("Save File"), appDir + "Saves", tr("Kakuro Brevando Savegame (*.vxs)"));
    if (fileName.length() <= MinSaveNameLength)
        return false;
    if (!kakuro.saveSavegame(fileName.toLocal8Bit().constData(), statistics.countTotalFields(),
            statistics.countSolvedFields(), false)) {
        warnSaveFailed(fileName);
        return false;
    }
    saveAct->setEnabled(true);
    return true;
}

bool VXWindowPC::save()
{
    if (qstrnlen(kakuro.savePath, TextSize) <= MinSavegamePathLength)
        return saveAs();
    if (kakuro.resaveSavegame(statistics.countTotalFields(), statistics.countSolvedFields(), false))
        return true;
    warnSaveFailed(boardText(kakuro.savePath));
    return false;
}

// A rundown is an export, not the game's file: the board's writer leaves
// savePath on the rundown, so it is put back to the savegame last loaded or
// written, and "&Save..." goes on writing there. When the rundown has just
// replaced that very savegame, no savegame is left, and "&Save..." asks for a
// name; a rundown is never overwritten by a savegame without the dialog.
bool VXWindowPC::saveRundown()
{
    const QString fileName = askSaveFileName(
        tr("Save File"), appDir + "Saves", tr("Kakuro Brevando Rundown Save File (*.txt)"));
    if (fileName.length() <= MinSaveNameLength)
        return false;
    char savegame[TextSize];
    std::memcpy(savegame, kakuro.savePath, TextSize);
    if (!kakuro.saveRundown(fileName.toLocal8Bit().constData())) {
        warnSaveFailed(fileName);
        return false;
    }
    if (savegame[0] != '\0' && QFileInfo(boardText(savegame)) == QFileInfo(fileName))
        kakuro.savePath[0] = '\0';
    else
        std::memcpy(kakuro.savePath, savegame, TextSize);
    return true;
}

// A bare path is no URL on every desktop: it goes as a file URL. A desktop
// without a handler for it only writes to standard error, so the player is
// told, with the path to open by hand.
void VXWindowPC::openHelp()
{
    const QString page = appDir + "Res/Help/index.html";
    if (QFileInfo(page).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        return;
    QMessageBox::warning(
        this, tr("Warning"), tr("The help page could not be opened:\n%1").arg(page));
}

void VXWindowPC::about()
{
    QMessageBox::information(this, tr("About"),
        tr("Kakuro Brevando 1.0.1\nby the Brevando team\nContact: brevando@example.org"));
}

#include "VXWindowPC.h"

// Not yet built: these bodies are filled in by the next steps of the
// front-end (games on file, play input, solving, settings, editor, log and
// analysis), each moving its functions into a file of its own.

int solverTimeoutMsecs = 0;
QElapsedTimer solverTimer;

bool solverTimeout()
{
    return false;
}

void VXWindowPC::keyPressEvent(QKeyEvent*)
{
}

void VXWindowPC::newGame()
{
}

void VXWindowPC::createGame()
{
}

bool VXWindowPC::open()
{
    return false;
}

bool VXWindowPC::saveAs()
{
    return false;
}

bool VXWindowPC::save()
{
    return false;
}

bool VXWindowPC::saveRundown()
{
    return false;
}

bool VXWindowPC::saveEditedGame()
{
    return false;
}

void VXWindowPC::solveGame()
{
}

bool VXWindowPC::solverAnalysis()
{
    return false;
}

void VXWindowPC::showGraphicsSettings()
{
}

void VXWindowPC::showSolverSettings()
{
}

void VXWindowPC::openHelp()
{
}

void VXWindowPC::about()
{
}

void VXWindowPC::ksqMouseClickSlot(VXKakuroSquarePC*)
{
}

void VXWindowPC::qtwItemDoubleClickedSlot(QTreeWidgetItem*, int)
{
}

void VXWindowPC::changeSelectionColor(int)
{
}

void VXWindowPC::changeTheme(int)
{
}

void VXWindowPC::updateSolverStrategy()
{
}

void VXWindowPC::saveSettings()
{
}

void VXWindowPC::showLogWindow()
{
}

void VXWindowPC::changeGameDimension()
{
}

void VXWindowPC::checkDifficulty()
{
}

void VXWindowPC::loadGameFile(const QString&)
{
}

bool VXWindowPC::loadSavegameFile(const QString&)
{
    return false;
}

void VXWindowPC::loadSettings()
{
}

void VXWindowPC::showEditorPanel()
{
}

void VXWindowPC::updateClues()
{
}

QString VXWindowPC::difficultyText(int)
{
    return QString();
}

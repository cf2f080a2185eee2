#include "VXWindowPC.h"

// Not yet built: these bodies are filled in by the next steps of the
// front-end (games on file, play input, solving, settings, editor, log and
// analysis), each moving its functions into a file of its own.

void VXWindowPC::createGame()
{
}

bool VXWindowPC::saveEditedGame()
{
    return false;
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

void VXWindowPC::loadSettings()
{
}

void VXWindowPC::showEditorPanel()
{
}

void VXWindowPC::updateClues()
{
}

// The editor's Save-button rule, applied after every edit-mode click; built
// with the rest of the editor.
void VXWindowPC::updateSaveEditedButton()
{
}

QString VXWindowPC::difficultyText(int)
{
    return QString();
}

#include "VXWindowPC.h"

// Not yet built: these bodies are filled in by the next steps of the
// front-end (games on file, play input, solving, settings, editor, log and
// analysis), each moving its functions into a file of its own.

bool VXWindowPC::solverAnalysis()
{
    return false;
}

void VXWindowPC::qtwItemDoubleClickedSlot(QTreeWidgetItem*, int)
{
}

void VXWindowPC::showLogWindow()
{
}

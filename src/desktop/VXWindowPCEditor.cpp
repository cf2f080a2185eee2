#include "VXWindowPC.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "VXGeometry.h"

// The editor's row of controls. The difficulty choice and Fill are shown
// greyed out and never take part; the panel stays unhidden until the first
// hideAllWidgets, under the scroll area created after it.
void VXWindowPC::createEditorPanel()
{
    dimLabel = new QLabel("Dim:", this);
    widthSpinBox = new QSpinBox(this);
    widthSpinBox->setRange(MinBoardSize, 32);
    xLabel = new QLabel("X", this);
    heightSpinBox = new QSpinBox(this);
    heightSpinBox->setRange(MinBoardSize, 32);
    difficultyComboBox = new QComboBox(this);
    difficultyComboBox->addItems({ "Easy", "Medium", "Hard" });
    difficultyComboBox->setEnabled(false);
    fillButton = new QPushButton("Fill", this);
    fillButton->setEnabled(false);
    saveEditedButton = new QPushButton("Save", this);
    saveEditedButton->setEnabled(false);

    const auto panel = editorPanel();
    const auto places = VXGeometry::editorPanelRects(height());
    for (int i = 0; i < VXGeometry::EditorPanelWidgets; ++i)
        panel[i]->setGeometry(places[i]);

    connect(saveEditedButton, &QPushButton::pressed, this, &VXWindowPC::saveEditedGame);
    connect(widthSpinBox, &QSpinBox::valueChanged, this, &VXWindowPC::changeGameDimension);
    connect(heightSpinBox, &QSpinBox::valueChanged, this, &VXWindowPC::changeGameDimension);
}

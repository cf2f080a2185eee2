#include "VXWindowPC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char* const StrategyLabels[StrategySwitches] = { "All hint bits on global bits",
    "Hint bit on referrer", "All hint bits must be in the single-bit mask",
    "At least all but one hint bit must be on the Globlocal mask", "Clique Search", "Cover Search",
    "Match Search", "Backtracking" };

QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

// Both dialogs are built once; their widgets are the only holders of the
// stored options, so nothing is connected but the buttons.
void VXWindowPC::createSettingsDialogs()
{
    graphicsDialog = new QDialog(this);
    graphicsDialog->setWindowTitle("Graphics Settings");
    themeLabel = new QLabel("Theme:", graphicsDialog);
    themeComboBox = new QComboBox(graphicsDialog);
    themeComboBox->addItems({ "Land", "Aqua", "Grasslands", "Granite", "Newspaper" });
    selectionColorLabel = new QLabel("Selection Color:", graphicsDialog);
    selectionColorComboBox = new QComboBox(graphicsDialog);
    selectionColorComboBox->addItems({ "White", "Black", "Red", "Green", "Blue" });
    graphicsOkButton = new QPushButton("OK", graphicsDialog);
    graphicsCancelButton = new QPushButton("Cancel", graphicsDialog);
    connect(graphicsOkButton, &QPushButton::clicked, graphicsDialog, &QDialog::accept);
    connect(graphicsCancelButton, &QPushButton::clicked, graphicsDialog, &QDialog::reject);

    auto* graphicsLayout = new QVBoxLayout(graphicsDialog);
    auto* themeRow = new QHBoxLayout();
    themeRow->addWidget(themeLabel);
    themeRow->addStretch(1);
    themeRow->addWidget(themeComboBox);
    auto* colorRow = new QHBoxLayout();
    colorRow->addWidget(selectionColorLabel);
    colorRow->addStretch(1);
    colorRow->addWidget(selectionColorComboBox);
    graphicsLayout->addLayout(themeRow);
    graphicsLayout->addLayout(colorRow);
    graphicsLayout->addLayout(buttonRow(graphicsOkButton, graphicsCancelButton));

    solverDialog = new QDialog(this);
    solverDialog->setWindowTitle("Solver Settings");
    for (int i = 0; i < StrategySwitches; ++i)
        strategyCheckBoxes[i] = new QCheckBox(StrategyLabels[i], solverDialog);
    timeoutLabel = new QLabel("Timeout in msecs (0 = none):", solverDialog);
    solverTimeoutMsecs = 0;
    timeoutSpinBox = new QSpinBox(solverDialog);
    timeoutSpinBox->setRange(0, 100000);
    auto* timeoutRow = new QHBoxLayout();
    timeoutRow->addWidget(timeoutLabel);
    timeoutRow->addWidget(timeoutSpinBox);
    timeoutRow->addStretch(1);
    solverOkButton = new QPushButton("OK", solverDialog);
    solverCancelButton = new QPushButton("Cancel", solverDialog);
    connect(solverOkButton, &QPushButton::clicked, solverDialog, &QDialog::accept);
    connect(solverCancelButton, &QPushButton::clicked, solverDialog, &QDialog::reject);

    solverDialogLayout = new QVBoxLayout(solverDialog);
    for (QCheckBox* box : strategyCheckBoxes)
        solverDialogLayout->addWidget(box);
    solverDialogLayout->addLayout(timeoutRow);
    solverDialogLayout->addLayout(buttonRow(solverOkButton, solverCancelButton));
    solverDialog->setMinimumSize(332, 242);
}

#include "VXWindowPC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "VXKakuroSquarePC.h"
#include "VXLogWidgetPC.h"
#include "VXSolver.h"

void (*settingsWrittenHook)(const QString& path) = nullptr;

namespace {

const char* const StrategyLabels[StrategySwitches] = { "All hint bits on global bits",
    "Hint bit on referrer", "All hint bits must be in the single-bit mask",
    "At least all but one hint bit must be on the Globlocal mask", "Clique Search", "Cover Search",
    "Match Search", "Backtracking" };

const char* const StrategyKeys[StrategySwitches]
    = { "SolverOptions/EveryHintOnLine", "SolverOptions/ElementsOfEachField",
          "SolverOptions/1Field", "SolverOptions/Cumulated", "SolverOptions/CliqueSearch",
          "SolverOptions/CoverSearch", "SolverOptions/MatchSearch", "SolverOptions/Backtracking" };

const char* const SettingsFile = "kakuro_brevando.ini";

// Room in a title bar besides the title: the window icon and up to three
// buttons, drawn about this wide by common window managers.
constexpr int TitleBarRoom = 4 * 32;

// A window manager cuts a title that its bar cannot hold, so a dialog that
// its content makes narrower is widened for its title, set in bold as most
// title bars set it.
void fitTitle(QDialog* dialog)
{
    QFont titleFont = dialog->font();
    titleFont.setBold(true);
    const int titleWidth
        = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + TitleBarRoom;
    if (titleWidth > std::max(dialog->minimumWidth(), dialog->sizeHint().width()))
        dialog->setMinimumWidth(titleWidth);
}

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
    for (const char* name : ThemeNames)
        themeComboBox->addItem(name);
    selectionColorLabel = new QLabel("Selection Color:", graphicsDialog);
    selectionColorComboBox = new QComboBox(graphicsDialog);
    for (const char* name : SelectionColorNames)
        selectionColorComboBox->addItem(name);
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
    fitTitle(graphicsDialog);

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
    fitTitle(solverDialog);
}

QString VXWindowPC::settingsPath() const
{
    return appDir + SettingsFile;
}

// Every write takes the values from the widgets, so a choice left in a
// cancelled dialog is stored by the next write, whatever causes it.
void VXWindowPC::saveSettings()
{
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue("Theme", QString::number(themeComboBox->currentIndex()));
        settings.setValue(
            "SelectionColor", QString::number(selectionColorComboBox->currentIndex()));
        settings.setValue("Options/LineHintsOnClick", groupHintsAct->isChecked());
        settings.setValue("Options/WarnUser", warnUserAct->isChecked());
        for (int i = 0; i < StrategySwitches; ++i)
            settings.setValue(StrategyKeys[i], strategyCheckBoxes[i]->isChecked());
    }
    if (settingsWrittenHook)
        settingsWrittenHook(settingsPath());
}

// Applying the theme and the colour writes the file back (twice), so after a
// start it holds every key, a missing one at its default.
void VXWindowPC::loadSettings()
{
    int selectionColor = 0;
    int theme = 0;
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        selectionColor = settings.value("SelectionColor", "0").toString().toInt();
        theme = settings.value("Theme", "0").toString().toInt();
        groupHintsAct->setChecked(settings.value("Options/LineHintsOnClick", false).toBool());
        warnUserAct->setChecked(settings.value("Options/WarnUser", false).toBool());
        for (int i = 0; i < StrategySwitches; ++i)
            strategyCheckBoxes[i]->setChecked(settings.value(StrategyKeys[i], true).toBool());
    }
    themeComboBox->setCurrentIndex(theme);
    changeTheme(theme);
    selectionColorComboBox->setCurrentIndex(selectionColor);
    changeSelectionColor(selectionColor);
}

void VXWindowPC::changeTheme(int iTheme)
{
    saveSettings();
    if (static_cast<unsigned int>(iTheme) >= ThemeCount)
        return;
    VXTileset* tileset = tilesets[iTheme];
    for (VXKakuroSquarePC* square : ksqSquares) {
        square->tileset = tileset;
        square->repaint();
    }
    const QIcon icon(*tileset->squareImage[SplitField]);
    setWindowIcon(icon);
    qtwAnalysis->setWindowIcon(icon);
    logWidget->setWindowIcon(icon);
    repaint();
}

void VXWindowPC::changeSelectionColor(int iSelCol)
{
    if (static_cast<unsigned int>(iSelCol) < SelectionColors) {
        for (VXTileset* tileset : tilesets)
            tileset->selectionColor = iSelCol;
    }
    if (ksqSelected)
        ksqSelected->update();
    saveSettings();
}

void VXWindowPC::updateSolverStrategy()
{
    unsigned int mask = 0;
    for (int i = 0; i < StrategySwitches; ++i) {
        if (strategyCheckBoxes[i]->isChecked())
            mask |= 1u << i;
    }
    solver->setStrategies(mask);
    saveSettings();
}

// The combo boxes are connected to nothing: only an accepted dialog applies
// them, and only what differs from the choice it opened with.
void VXWindowPC::showGraphicsSettings()
{
    const int oldTheme = themeComboBox->currentIndex();
    const int oldColor = selectionColorComboBox->currentIndex();
    graphicsDialog->setWindowIcon(windowIcon());
    if (graphicsDialog->exec() != QDialog::Accepted)
        return;
    if (themeComboBox->currentIndex() != oldTheme)
        changeTheme(themeComboBox->currentIndex());
    if (selectionColorComboBox->currentIndex() != oldColor)
        changeSelectionColor(selectionColorComboBox->currentIndex());
}

// The boxes show the solver's switches each time; the time limit shows what
// the user last left in the spin box, accepted or not.
void VXWindowPC::showSolverSettings()
{
    const unsigned int strategies = solver->getStrategies();
    for (int i = 0; i < StrategySwitches; ++i)
        strategyCheckBoxes[i]->setChecked((strategies & (1u << i)) != 0);
    solverDialog->setWindowIcon(windowIcon());
    if (solverDialog->exec() != QDialog::Accepted)
        return;
    updateSolverStrategy();
    solverTimeoutMsecs = timeoutSpinBox->value();
    saveSettings();
}

/*
 * Checks how the game's desktop window reads, applies and writes its ini settings file, and how
 * its Graphics and Solver settings dialogs are built. initTestCase writes five test themes, each
 * with a split square in its own colour, and installs recordWrite as settingsWrittenHook, so each
 * write of the file leaves a snapshot in writes. init deletes the file before every test, and
 * start() clears writes before it builds a fresh VXWindowPCTester. The tests then compare combo
 * boxes, tilesets, icon colours and the recorded snapshots. Each lambda given to ModalScript acts
 * in one opening of a modal dialog, in the order given.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

#include "ModalScript.h"
#include "TestImages.h"
#include "VXLogWidgetPC.h"
#include "VXSolver.h"
#include "VXWindowPCTester.h"

namespace {

using Settings = QMap<QString, QString>; // key -> stored text

// One key per strategy check box, in the boxes' order: index 2 (1Field) and 6 (MatchSearch) are
// the boxes that show MatchSearch | OneField. With the four keys of defaults() they make the
// twelve keys a full file holds.
const QStringList StrategyKeys
    = { "SolverOptions/EveryHintOnLine", "SolverOptions/ElementsOfEachField",
          "SolverOptions/1Field", "SolverOptions/Cumulated", "SolverOptions/CliqueSearch",
          "SolverOptions/CoverSearch", "SolverOptions/MatchSearch", "SolverOptions/Backtracking" };

// The settings file lies beside the test executable; recordWrite fails the test if the game writes
// anywhere else.
QString iniPath()
{
    return QCoreApplication::applicationDirPath() + "/kakuro_brevando.ini";
}

// Every key is read as text, so snapshots compare as strings. Keys of other groups carry a prefix
// such as "Options/WarnUser", while keys of [General] have none ("Theme"). A missing file gives an
// empty map.
Settings readSettings(const QString& path)
{
    Settings values;
    QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key).toString();
    return values;
}

// Every write of the settings file, as the file held right after it.
QList<Settings> writes;

// QCOMPARE returns from this void function on failure, so a wrong path fails the test and skips
// the snapshot.
void recordWrite(const QString& path)
{
    QCOMPARE(path, iniPath());
    writes << readSettings(path);
}

// Each theme's split square in a colour of its own, so that an icon tells
// which theme it came from.
QRgb splitColor(int theme)
{
    // The green channel runs 10, 50, 90, 130, 170 for themes 0 to 4 and stays below 256, so the
    // five colours differ.
    return qRgb(200, 40 * theme + 10, 77);
}

QRgb iconColor(const QIcon& icon)
{
    // The tests compare this to splitColor, so each icon is expected to show the theme's flat
    // split square; an inner pixel of a 4x4 rendering is enough.
    return icon.pixmap(4, 4).toImage().pixel(1, 1);
}

void writeIni(const QString& text)
{
    // A null QString, as init() passes, leaves no file at all, which is the first-start case.
    QFile::remove(iniPath());
    if (text.isNull())
        return;
    QFile file(iniPath());
    // On failure QVERIFY returns here, before anything is written.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(text.toUtf8());
}

Settings defaults()
{
    // The values a first start writes: first theme, first colour, both play options off and every
    // strategy on (mask 0xFF).
    Settings values = { { "Theme", "0" }, { "SelectionColor", "0" },
        { "Options/LineHintsOnClick", "false" }, { "Options/WarnUser", "false" } };
    for (const QString& key : StrategyKeys)
        values[key] = "true";
    return values;
}

// The widgets of a box layout in order, "stretch" for a stretch item.
QStringList itemsOf(QLayout* layout)
{
    QStringList items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // A spacer is reported with the box layout's stretch factor, or -1 outside a box layout. A
        // nested layout is reported only as "layout", so callers descend with itemAt(i)->layout().
        if (item->spacerItem()) {
            auto* box = qobject_cast<QBoxLayout*>(layout);
            items << QString("stretch %1").arg(box ? box->stretch(i) : -1);
        } else if (item->layout()) {
            items << "layout";
        } else if (auto* label = qobject_cast<QLabel*>(item->widget())) {
            items << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(item->widget())) {
            items << button->text();
        } else {
            items << item->widget()->metaObject()->className();
        }
    }
    return items;
}

// Finds the tileset's index among the window's five, or -1 if it is none of them.
int tilesetIndex(VXWindowPCTester& w, VXTileset* tileset)
{
    for (int t = 0; t < 5; ++t) {
        if (w.tilesets[t] == tileset)
            return t;
    }
    return -1;
}

// The theme every square paints with, or -2 when they differ.
int boardTheme(VXWindowPCTester& w)
{
    // Takes the theme of the first square, then compares every square's tileset to it by pointer;
    // the board needs at least one square.
    const int theme = tilesetIndex(w, w.ksqSquares[0]->tileset);
    for (VXKakuroSquarePC* square : w.ksqSquares) {
        if (square->tileset != w.ksqSquares[0]->tileset)
            return -2;
    }
    return theme;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void dialogsAreBuiltAsDescribed();
    void dialogTitlesFit_data();
    void dialogTitlesFit();
    void firstStartWithoutSettingsFile();
    void startWithGrasslandsAndBlue();
    void storedTheme_data();
    void storedTheme();
    void cancelledChoiceIsStoredByTheNextWrite();
    void playOptionsAreWrittenWhenTriggered();
    void solverDialogAppliesMaskAndTimeLimit();
    void outOfRangeThemeAndColourOnlyWrite();

private:
    std::unique_ptr<VXWindowPCTester> start()
    {
        // Clearing before construction leaves in writes only the writes of this start-up and of
        // later steps.
        writes.clear();
        return std::make_unique<VXWindowPCTester>();
    }
};

void SettingsTest::initTestCase()
{
    const QString tiles = QCoreApplication::applicationDirPath() + "/Res/Tilesets/";
    // Themes are written under their ThemeNames entries, and each theme's Square_Split.png is then
    // overwritten with its own colour so that icons tell the themes apart.
    for (int theme = 0; theme < 5; ++theme) {
        const QString dir = tiles + ThemeNames[theme];
        QVERIFY(TestImages::writeTheme(dir));
        QVERIFY(TestImages::flatImage(4, 4, splitColor(theme)).save(dir + "/Square_Split.png"));
    }
    // Set once for the whole run; every window built by start() reports its writes through it.
    settingsWrittenHook = recordWrite;
}

void SettingsTest::init()
{
    // A null text removes the file, so each test begins as a first start.
    writeIni(QString());
}

void SettingsTest::dialogsAreBuiltAsDescribed()
{
    auto window = start();
    VXWindowPCTester& w = *window;

    QVERIFY(w.graphicsDialog->parent() == &w);
    QCOMPARE(w.graphicsDialog->minimumHeight(), 0); // its width is the title's (dialogTitlesFit)
    QCOMPARE(itemsOf(w.graphicsDialog->layout()), (QStringList { "layout", "layout", "layout" }));
    QLayout* graphics = w.graphicsDialog->layout();
    QCOMPARE(itemsOf(graphics->itemAt(0)->layout()),
        (QStringList { "Theme:", "stretch 1", "QComboBox" }));
    QCOMPARE(itemsOf(graphics->itemAt(1)->layout()),
        (QStringList { "Selection Color:", "stretch 1", "QComboBox" }));
    QCOMPARE(itemsOf(graphics->itemAt(2)->layout()), (QStringList { "stretch 1", "OK", "Cancel" }));
    QStringList themes, colours;
    for (int i = 0; i < w.themeComboBox->count(); ++i)
        themes << w.themeComboBox->itemText(i);
    for (int i = 0; i < w.selectionColorComboBox->count(); ++i)
        colours << w.selectionColorComboBox->itemText(i);
    QCOMPARE(themes, (QStringList { "Land", "Aqua", "Grasslands", "Granite", "Newspaper" }));
    QCOMPARE(colours, (QStringList { "White", "Black", "Red", "Green", "Blue" }));

    QVERIFY(w.solverDialog->parent() == &w);
    QVERIFY(w.solverDialog->layout() == w.solverDialogLayout);
    QCOMPARE(w.solverDialog->minimumSize(), QSize(332, 242));
    QCOMPARE(itemsOf(w.solverDialogLayout),
        (QStringList { "All hint bits on global bits", "Hint bit on referrer",
            "All hint bits must be in the single-bit mask",
            "At least all but one hint bit must be on the Globlocal mask", "Clique Search",
            "Cover Search", "Match Search", "Backtracking", "layout", "layout" }));
    QCOMPARE(itemsOf(w.solverDialogLayout->itemAt(8)->layout()),
        (QStringList { "Timeout in msecs (0 = none):", "QSpinBox", "stretch 1" }));
    QCOMPARE(itemsOf(w.solverDialogLayout->itemAt(9)->layout()),
        (QStringList { "stretch 1", "OK", "Cancel" }));

    // The time limit holds no value outside 0..100000.
    QCOMPARE(w.timeoutSpinBox->value(), 0);
    // Values outside the range are clamped by setValue: -1 becomes 0 and 100001 becomes 100000.
    w.timeoutSpinBox->setValue(-1);
    QCOMPARE(w.timeoutSpinBox->value(), 0);
    w.timeoutSpinBox->setValue(100001);
    QCOMPARE(w.timeoutSpinBox->value(), 100000);
    w.timeoutSpinBox->clear();
    // Typed text goes through the spin box's validator instead of setValue; only the upper bound
    // is checked, not the value that remains.
    QTest::keyClicks(w.timeoutSpinBox, "250000");
    QVERIFY(w.timeoutSpinBox->value() <= 100000);
}

void SettingsTest::dialogTitlesFit_data()
{
    QTest::addColumn<bool>("solver");
    QTest::newRow("Graphics Settings: wider than its rows") << false;
    QTest::newRow("Solver Settings") << true;
}

// A fault seen: a title bar cut the titles. The dialog holds its title in
// bold beside the window icon and the title bar's buttons.
void SettingsTest::dialogTitlesFit()
{
    QFETCH(bool, solver);
    auto window = start();
    QDialog* dialog = solver ? window->solverDialog : window->graphicsDialog;
    dialog->show();
    QFont bold = dialog->font();
    bold.setBold(true);
    // The title's width in bold, plus 100 pixels for the icon and the title bar's buttons. For
    // example, a title 150 pixels wide needs a dialog at least 250 pixels wide.
    const int title = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
    QVERIFY2(dialog->width() >= title + 100, qPrintable(QString::number(dialog->width())));
    // For the solver dialog, the fixed minimum alone is wide enough, so its minimum size stays
    // unchanged.
    if (solver)
        QCOMPARE(dialog->minimumSize(), QSize(332, 242)); // the title fits: the fixed minimum
    dialog->hide();
}

void SettingsTest::firstStartWithoutSettingsFile()
{
    auto window = start();
    VXWindowPCTester& w = *window;
    QCOMPARE(w.themeComboBox->currentIndex(), 0);
    QCOMPARE(w.selectionColorComboBox->currentIndex(), 0);
    QCOMPARE(boardTheme(w), 0);
    for (VXTileset* tileset : w.tilesets)
        QCOMPARE(tileset->selectionColor, 0);
    QVERIFY(!w.groupHintsAct->isChecked());
    QVERIFY(!w.warnUserAct->isChecked());
    // 0xFF: all eight strategy bits set, matching "true" for each key in StrategyKeys.
    QCOMPARE(w.solver->getStrategies(), 0xFFu);
    QCOMPARE(solverTimeoutMsecs, 0);
    QCOMPARE(iconColor(w.windowIcon()), splitColor(0));

    // Written three times during start-up; the file then holds all twelve keys.
    QCOMPARE(writes.size(), 3);
    QCOMPARE(readSettings(iniPath()), defaults());
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = file.readAll();
    // Keys without a group go under [General], and prefixed keys go under sections named after
    // their group.
    QVERIFY(text.contains("[General]\n"));
    QVERIFY(text.contains("Theme=0\n"));
    QVERIFY(text.contains("[Options]\n"));
    QVERIFY(text.contains("WarnUser=false\n"));
    QVERIFY(text.contains("[SolverOptions]\n"));
    QVERIFY(text.contains("1Field=true\n"));
}

void SettingsTest::startWithGrasslandsAndBlue()
{
    // No section header: QSettings reads keys before any section as [General].
    writeIni("Theme=2\nSelectionColor=4\n");
    auto window = start();
    VXWindowPCTester& w = *window;

    QCOMPARE(boardTheme(w), 2);
    for (VXTileset* tileset : w.tilesets)
        QCOMPARE(tileset->selectionColor, 4);
    QCOMPARE(iconColor(w.windowIcon()), splitColor(2));
    QCOMPARE(iconColor(w.qtwAnalysis->windowIcon()), splitColor(2));
    QCOMPARE(iconColor(w.logWidget->windowIcon()), splitColor(2));

    // The theme is applied while the colour box still shows its first entry.
    QCOMPARE(writes.size(), 3);
    // In the first snapshot Theme is already 2 while SelectionColor is still 0; the second and
    // third hold both stored values on top of the defaults.
    QCOMPARE(writes[0]["Theme"], QString("2"));
    QCOMPARE(writes[0]["SelectionColor"], QString("0"));
    Settings expected = defaults();
    expected["Theme"] = "2";
    expected["SelectionColor"] = "4";
    QCOMPARE(writes[1], expected);
    QCOMPARE(writes[2], expected);

    // A selected square shows the blue full selection image of Grasslands.
    w.showBoardOf(3, 3);
    VXKakuroSquarePC* square = w.square(1, 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30),
        QPointF(square->mapToGlobal(QPoint(20, 30))), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(square, &move);
    QVERIFY(w.ksqSelected == square);
    const int blueFull = 31 + 3 * 4; // the Full image of colour 4 among the theme's files
    QCOMPARE(square->grab().toImage().pixel(23, 23), TestImages::flatColor(blueFull));
}

void SettingsTest::storedTheme_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("current"); // the combo box's entry, -1 for none
    QTest::addColumn<int>("shown"); // the theme on the board
    QTest::addColumn<QString>("written");
    QTest::newRow("Granite") << "3" << 3 << 3 << "3";
    // An index outside 0..4 leaves the combo box with no entry, and its index -1 is what gets
    // written back. The board falls back to theme 0.
    QTest::newRow("seven is no theme") << "7" << -1 << 0 << "-1";
    QTest::newRow("five is no theme") << "5" << -1 << 0 << "-1";
    QTest::newRow("negative is no theme") << "-2" << -1 << 0 << "-1";
    // A non-number converts to 0, which is a valid theme, so "0" is written.
    QTest::newRow("not a number reads as 0") << "Aqua" << 0 << 0 << "0";
}

void SettingsTest::storedTheme()
{
    QFETCH(QString, stored);
    QFETCH(int, current);
    QFETCH(int, shown);
    QFETCH(QString, written);
    writeIni("[General]\nTheme=" + stored + "\n");
    auto window = start();
    VXWindowPCTester& w = *window;
    QCOMPARE(w.themeComboBox->currentIndex(), current);
    QCOMPARE(boardTheme(w), shown);
    QCOMPARE(iconColor(w.windowIcon()), splitColor(shown));
    QCOMPARE(readSettings(iniPath())["Theme"], written);

    // Choosing a theme in the dialog applies and stores it.
    ModalScript script({ [&w](QWidget* dialog) {
        QVERIFY(dialog == w.graphicsDialog);
        w.themeComboBox->setCurrentIndex(4);
        w.graphicsOkButton->click();
    } });
    // Cleared so that only the write from the dialog's OK is counted.
    writes.clear();
    w.showGraphicsSettings();
    QVERIFY(script.scriptDone());
    QCOMPARE(boardTheme(w), 4);
    QCOMPARE(iconColor(w.windowIcon()), splitColor(4));
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0]["Theme"], QString("4"));
}

void SettingsTest::cancelledChoiceIsStoredByTheNextWrite()
{
    {
        auto window = start();
        VXWindowPCTester& w = *window;
        // Cancel leaves the combo box at index 3 even though the theme is not applied.
        ModalScript script({ [&w](QWidget*) {
            QCOMPARE(iconColor(w.graphicsDialog->windowIcon()), splitColor(0));
            w.themeComboBox->setCurrentIndex(3);
            w.graphicsCancelButton->click();
        } });
        writes.clear();
        w.showGraphicsSettings();
        QVERIFY(script.scriptDone());
        QCOMPARE(boardTheme(w), 0);
        QCOMPARE(iconColor(w.windowIcon()), splitColor(0));
        QCOMPARE(writes.size(), 0);
        QCOMPARE(readSettings(iniPath())["Theme"], QString("0"));

        // Any later write stores the rejected choice.
        w.groupHintsAct->trigger();
        QCOMPARE(writes.size(), 1);
        QCOMPARE(readSettings(iniPath())["Theme"], QString("3"));
        QCOMPARE(boardTheme(w), 0);
    }

    // The first window was destroyed at the end of the block; this start reads Theme=3 and
    // LineHintsOnClick=true from the file.
    auto window = start();
    VXWindowPCTester& w = *window;
    QCOMPARE(boardTheme(w), 3);
    QVERIFY(w.groupHintsAct->isChecked());

    // The dialog opens on Granite; "OK" without a change applies nothing, and
    // Escape rejects like "Cancel".
    ModalScript script({
        [&w](QWidget*) {
            QCOMPARE(w.themeComboBox->currentText(), QString("Granite"));
            w.graphicsOkButton->click();
        },
        [&w](QWidget* dialog) {
            w.selectionColorComboBox->setCurrentIndex(2);
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
    });
    writes.clear();
    // Two openings, one script step each and in order: OK with nothing changed writes nothing, and
    // Escape rejects the selection colour like Cancel.
    w.showGraphicsSettings();
    w.showGraphicsSettings();
    QVERIFY(script.scriptDone());
    QCOMPARE(writes.size(), 0);
    QCOMPARE(w.tilesets[0]->selectionColor, 0);
}

void SettingsTest::playOptionsAreWrittenWhenTriggered()
{
    auto window = start();
    VXWindowPCTester& w = *window;
    writes.clear();
    // Each trigger of a play option writes once with its new state; the logging action writes
    // nothing.
    w.warnUserAct->trigger();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0]["Options/WarnUser"], QString("true"));
    QCOMPARE(writes[0]["Options/LineHintsOnClick"], QString("false"));
    w.groupHintsAct->trigger();
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes[1]["Options/LineHintsOnClick"], QString("true"));
    w.enableLoggingAct->trigger();
    QCOMPARE(writes.size(), 2);
}

void SettingsTest::solverDialogAppliesMaskAndTimeLimit()
{
    auto window = start();
    VXWindowPCTester& w = *window;
    ModalScript script({
        // Every box cleared, "OK".
        [&w](QWidget* dialog) {
            QVERIFY(dialog == w.solverDialog);
            for (QCheckBox* box : w.strategyCheckBoxes) {
                QVERIFY(box->isChecked());
                box->setChecked(false);
            }
            w.solverOkButton->click();
        },
        // Boxes as the solver has them; a time limit and a box, cancelled.
        [&w](QWidget*) {
            for (int i = 0; i < 8; ++i)
                QCOMPARE(w.strategyCheckBoxes[i]->isChecked(), i == 2 || i == 6);
            w.strategyCheckBoxes[7]->setChecked(true);
            w.timeoutSpinBox->setValue(5000);
            w.solverCancelButton->click();
        },
        // The time limit kept in the spin box, the box back as the solver has it.
        [&w](QWidget*) {
            QCOMPARE(w.timeoutSpinBox->value(), 5000);
            QVERIFY(!w.strategyCheckBoxes[7]->isChecked());
            w.solverOkButton->click();
        },
    });

    // Every box cleared: the solver gets mask 0, the file is written twice.
    writes.clear();
    // OK with every box cleared writes twice; the second snapshot has "false" for every strategy.
    w.showSolverSettings();
    QCOMPARE(w.solver->getStrategies(), 0u);
    QCOMPARE(writes.size(), 2);
    for (const QString& key : StrategyKeys)
        QCOMPARE(writes[1][key], QString("false"));

    // The boxes follow the solver each time the dialog opens; a cancelled time
    // limit stays in the spin box but does not apply.
    w.solver->setStrategies(MatchSearch | OneField);
    writes.clear();
    w.showSolverSettings();
    QCOMPARE(solverTimeoutMsecs, 0);
    QCOMPARE(w.solver->getStrategies(), MatchSearch | OneField);
    QCOMPARE(writes.size(), 0);

    // The third opening applies the 5000 left in the spin box by the cancelled opening; box 7 was
    // reset from the solver, so the mask is unchanged.
    w.showSolverSettings();
    QVERIFY(script.scriptDone());
    QCOMPARE(solverTimeoutMsecs, 5000);
    QCOMPARE(w.solver->getStrategies(), MatchSearch | OneField);
    QCOMPARE(readSettings(iniPath())["SolverOptions/MatchSearch"], QString("true"));
    QCOMPARE(readSettings(iniPath())["SolverOptions/Backtracking"], QString("false"));

    // The time limit is stored nowhere: the next start has none.
    QVERIFY(!readSettings(iniPath()).keys().join(' ').contains("imeout"));
    // The old window is destroyed before the new one is built. After the new start the global time
    // limit is 0, and the strategies come back from the file.
    window.reset();
    window = start();
    QCOMPARE(solverTimeoutMsecs, 0);
    QCOMPARE(window->solver->getStrategies(), MatchSearch | OneField);
}

void SettingsTest::outOfRangeThemeAndColourOnlyWrite()
{
    auto window = start();
    VXWindowPCTester& w = *window;
    writes.clear();
    // Each out-of-range theme still writes once but leaves the board on theme 0.
    w.changeTheme(-1);
    w.changeTheme(5);
    QCOMPARE(writes.size(), 2);
    QCOMPARE(boardTheme(w), 0);
    QCOMPARE(iconColor(w.windowIcon()), splitColor(0));

    // Colour 3 is applied; -1 and 5 each write once but keep colour 3, bringing the total to 2 + 3
    // = 5 writes.
    w.changeSelectionColor(3);
    w.changeSelectionColor(-1);
    w.changeSelectionColor(5);
    QCOMPARE(writes.size(), 5);
    for (VXTileset* tileset : w.tilesets)
        QCOMPARE(tileset->selectionColor, 3);
}

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"

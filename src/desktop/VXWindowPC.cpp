#include "VXWindowPC.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTreeWidget>

#include "VXGeometry.h"
#include "VXLogWidgetPC.h"
#include "VXPixmapWidgetPC.h"
#include "VXSolver.h"

namespace {

const char* const AnalysisColumns[] = { QT_TR_NOOP("Puzzle"), QT_TR_NOOP("Savegame"),
    QT_TR_NOOP("Free Fields"), QT_TR_NOOP("Solved Fields"), QT_TR_NOOP("Total Fields"),
    QT_TR_NOOP("Solved Percentage"), QT_TR_NOOP("Status"), QT_TR_NOOP("Time in milliseconds") };

} // namespace

// Everything is built here once, in an order the later steps rely on: the
// tilesets and the emptied board before the squares, the companion windows
// before the settings that give them their icons, and the dialogs before the
// settings that fill their boxes.
VXWindowPC::VXWindowPC(QWidget* parent)
    : QMainWindow(parent)
    , gameMode(NoGameMode)
{
    QApplication::setStyle(QStyleFactory::create("Windows"));
    setWindowTitle(AppTitle);
    ksqSelected = nullptr;
    appDir = QCoreApplication::applicationDirPath() + "/";

    createActions();
    createMenus();
    createEditorPanel();

    for (int theme = 0; theme < ThemeCount; ++theme)
        tilesets[theme] = new VXTileset(ThemeNames[theme]);
    setWindowIcon(QIcon(*tilesets[0]->squareImage[SplitField]));

    kakuro.init(BoardSize, BoardSize);
    validator.setKakuro(&kakuro);
    solver = new VXSolver(appDir.toLocal8Bit().constData());
    solver->setKakuro(&kakuro);
    statistics.setKakuro(&kakuro);
    statistics.loadDifficultyTable();

    scrollArea = new QScrollArea(this);
    boardWidget = new QWidget();
    scrollArea->setWidget(boardWidget);
    scrollArea->installEventFilter(this);

    logoWidget = new VXPixmapWidgetPC(scrollArea, appDir + "Res/Logo.png");
    logoWidget->setGeometry(VXGeometry::logoRect(
        VXGeometry::LogoWindowWidth, VXGeometry::LogoWindowHeight, logoWidget->pixmap->size()));

    createSquares();

    showStartUpLine();
    setMinimumSize(VXGeometry::LogoWindowWidth, VXGeometry::LogoWindowHeight);

    // The analysis table: a window of its own that stays hidden until the
    // first analysis has run.
    const QRect tablePlace = centeredGeometry(800, 600, 320, 240);
    qtwAnalysis = new QTreeWidget();
    qtwAnalysis->setWindowIcon(QIcon(*tilesets[0]->squareImage[SplitField]));
    qtwAnalysis->setGeometry(0, 0, 800, 600);
    qtwAnalysis->move(tablePlace.topLeft());
    qtwAnalysis->setAlternatingRowColors(true);
    qtwAnalysis->setSortingEnabled(true);
    qtwAnalysis->setWindowTitle("Kakuro Brevando Solver Analysis Table");
    QStringList headers;
    for (const char* column : AnalysisColumns)
        headers << tr(column);
    qtwAnalysis->setColumnCount(headers.size());
    qtwAnalysis->setHeaderLabels(headers);
    qtwAnalysis->setColumnHidden(1, true);
    qtwAnalysis->sortByColumn(0, Qt::AscendingOrder);
    connect(
        qtwAnalysis, &QTreeWidget::itemDoubleClicked, this, &VXWindowPC::qtwItemDoubleClickedSlot);

    logWidget = new VXLogWidgetPC(nullptr, 0, "");
    createSettingsDialogs();

    move(centeredGeometry(VXGeometry::LogoWindowWidth, VXGeometry::LogoWindowHeight, 320, 240)
             .topLeft());

    loadSettings();
    updateSolverStrategy();
    giveFocusToBoard();
}

// Without its table the solver finds no combination for any group: every
// digit would count as a dead end and no puzzle could be solved or saved.
void VXWindowPC::warnIfSolverCannotWork()
{
    if (solver->hasGroupHints())
        return;
    const QString table = appDir + "Res/grouphints.txt";
    logWidget->logMessage(
        "The solver's table " + table + " is missing or empty", VXLogWidgetPC::CriticalPriority);
    QMessageBox::information(this, tr("Warning"),
        tr("The solver's table %1 is missing or empty.\nThe solver cannot work without it.")
            .arg(table));
}

// The companion windows have no parent, so they outlive the main window and
// are closed here. In the game this runs after the event loop has ended,
// which it does once the last of the windows is closed.
VXWindowPC::~VXWindowPC()
{
    logWidget->close();
    qtwAnalysis->close();
}

// Keys reaching the scroll area (squares ignore them) are the window's: the
// scroll area must not scroll on arrow or page keys itself.
bool VXWindowPC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void VXWindowPC::updateStatusText()
{
    if (!statistics.kakuro)
        return;
    statusBar()->showMessage(QString("Fields [%1/%2]")
                                 .arg(statistics.countSolvedFields())
                                 .arg(statistics.countTotalFields()));
}

// The line of a window that shows no board.
void VXWindowPC::showStartUpLine()
{
    statusBar()->showMessage(AppTitle + " by " + AuthorCredit, 0);
}

void VXWindowPC::showGameTitle(const QString& game)
{
    setWindowTitle(game.isEmpty() ? AppTitle : AppTitle + " - " + game);
}

void VXWindowPC::confirmedClose()
{
    const auto answer = QMessageBox::question(this, tr("Warning"),
        tr("Do you really want to quit?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::No)
        close();
}

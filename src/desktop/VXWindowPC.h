#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <array>

#include "VXKakuro.h"
#include "VXStatistics.h"
#include "VXTileset.h"
#include "VXValidator.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QResizeEvent;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class VXKakuroSquarePC;
class VXLogWidgetPC;
class VXPixmapWidgetPC;
class VXSolver;

// The window title and the credit of the start-up status line.
inline const QString AppTitle = QStringLiteral("Kakuro Brevando 1.0.1");
inline const QString AuthorCredit = QStringLiteral("the Brevando team");

constexpr int StrategySwitches = 8;
constexpr int EditorMode = 2;
constexpr int PlayMode = 1;
constexpr int NoGameMode = 0;

// The solver's stop callback: true once solverTimeoutMsecs (0: no limit) have
// passed since solverTimer was last restarted. One solve runs at a time, so
// one stopwatch serves every solve.
extern int solverTimeoutMsecs;
extern QElapsedTimer solverTimer;
bool solverTimeout();

// When set, called after every write of the settings file with its path, so
// that the tests can follow the writes; the program never sets it.
extern void (*settingsWrittenHook)(const QString& path);

// The main window: owns the core objects and every widget, builds them all
// once, and places the board view by fixed pixel arithmetic.
class VXWindowPC : public QMainWindow {
    Q_OBJECT
    friend class VXWindowPCTester; // the front-end tests' view of the window

public:
    explicit VXWindowPC(QWidget* parent = nullptr);
    ~VXWindowPC() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showLogo();
    void warnIfSolverCannotWork(); // once at start-up, when the table is missing or empty

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private Q_SLOTS:
    void newGame();
    void createGame();
    bool open();
    bool saveAs();
    bool save();
    bool saveRundown();
    bool saveEditedGame();
    void solveGame();
    bool solverAnalysis();
    void showGraphicsSettings();
    void showSolverSettings();
    void openHelp();
    void about();
    void ksqMouseMoveSlot(VXKakuroSquarePC* ksqTemp);
    void ksqMouseClickSlot(VXKakuroSquarePC* ksqTemp);
    void qtwItemDoubleClickedSlot(QTreeWidgetItem* item, int iColumn);
    void changeSelectionColor(int iSelCol);
    void changeTheme(int iTheme);
    void updateSolverStrategy();
    void saveSettings();
    void showLogWindow();
    void changeGameDimension();
    void checkDifficulty();
    void confirmedClose();

private:
    void updateStatusText();
    void showGameTitle(const QString& game); // the plain title when game is empty
    void showStartUpLine();
    void giveFocusToBoard();

    // Layout and geometry.
    QRect centeredGeometry(int width, int height, int minWidth, int minHeight);
    void layoutWidgets(int width, int height, bool fill);
    void resizeWindow(int width, int height, bool fill);
    void hideAllWidgets();
    void showBoard();
    void showUsedSquares();

    // Solver analysis.
    void showLogoOnEmptyBoard();
    void addAnalysisRow(const QString& path, int result, int milliseconds, bool logging);
    void reportAnalysisDone(int solved, int processed, int milliseconds, bool logging);

    // Squares and selection.
    void typeDigit(int digit, bool control);
    void deleteSelectedEntry();
    void moveSelection(int columnStep, int rowStep, int reachedHalf);
    void createSquares();
    void setDeadEndMarks(bool mark);
    void clearSelectedFlags();

    // Actions and menus.
    void createActions();
    void createMenus();

    // Games on file.
    void loadGameFile(const QString& path);
    bool loadSavegameFile(const QString& path);
    bool mayReplaceGame(const QString& question); // the guard question: false when answered No
    QString askSaveFileName(
        const QString& caption, const QString& directory, const QString& filter);
    void setGameActionsEnabled(bool enabled); // the five game actions together
    void warnSaveFailed(const QString& path);

    // Play input and check solves.
    void showSolvedIfSolved();
    int solveWithProgress(); // a solve that the player can cancel; the solve result
    int checkSolve(unsigned int switchedOff, bool clearEntries); // on a copy; the solve result
    void warnIfNoSolution(unsigned int switchedOff);

    // Settings.
    void createSettingsDialogs();
    void loadSettings();
    QString settingsPath() const;

    // Editor.
    void createEditorPanel();
    void showEditorPanel();
    void updateClues();
    void updateSaveEditedButton(); // enabled exactly when the validator passes the board
    QString difficultyText(int level);

    VXKakuroSquarePC* squareAt(int column, int row) { return ksqSquares[BoardSize * row + column]; }
    QRect screenGeometry();
    std::array<QWidget*, 7> editorPanel() const; // left to right
    std::array<QWidget*, 3> editorBoxes() const; // the panel's widgets that take the focus
    std::array<int, 7> editorTextWidths() const;

    QString appDir;
    int gameMode;
    VXLogWidgetPC* logWidget = nullptr;
    QLabel* timeoutLabel = nullptr;
    QSpinBox* timeoutSpinBox = nullptr;
    QWidget* boardWidget = nullptr;
    QScrollArea* scrollArea = nullptr;
    VXPixmapWidgetPC* logoWidget = nullptr;
    VXKakuroSquarePC* ksqSquares[BoardFields] = {};
    VXKakuroSquarePC* ksqSelected = nullptr;
    QTreeWidget* qtwAnalysis = nullptr;
    VXTileset* tilesets[ThemeCount] = {};
    VXKakuro kakuro;
    VXValidator validator;
    VXSolver* solver = nullptr;
    VXStatistics statistics;
    QDialog* graphicsDialog = nullptr;
    QDialog* solverDialog = nullptr;
    QCheckBox* strategyCheckBoxes[StrategySwitches] = {};
    QVBoxLayout* solverDialogLayout = nullptr;
    QPushButton* solverOkButton = nullptr;
    QPushButton* solverCancelButton = nullptr;
    QLabel* themeLabel = nullptr;
    QComboBox* themeComboBox = nullptr;
    QLabel* selectionColorLabel = nullptr;
    QComboBox* selectionColorComboBox = nullptr;
    QPushButton* graphicsOkButton = nullptr;
    QPushButton* graphicsCancelButton = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* actionsMenu = nullptr;
    QMenu* optionsMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* newGameAct = nullptr;
    QAction* createGameAct = nullptr;
    QAction* openAct = nullptr;
    QAction* saveAct = nullptr;
    QAction* saveAsAct = nullptr;
    QAction* saveRundownAct = nullptr;
    QAction* solverAnalysisAct = nullptr;
    QAction* exitAct = nullptr;
    QAction* graphicsSettingsAct = nullptr;
    QAction* solverSettingsAct = nullptr;
    QAction* groupHintsAct = nullptr;
    QAction* solveGameAct = nullptr;
    QAction* warnUserAct = nullptr;
    QAction* showLogWindowAct = nullptr;
    QAction* enableLoggingAct = nullptr;
    QAction* checkDifficultyAct = nullptr;
    QAction* helpAct = nullptr;
    QAction* aboutAct = nullptr;
    QComboBox* difficultyComboBox = nullptr;
    QLabel* dimLabel = nullptr;
    QLabel* xLabel = nullptr;
    QSpinBox* widthSpinBox = nullptr;
    QSpinBox* heightSpinBox = nullptr;
    QPushButton* fillButton = nullptr;
    QPushButton* saveEditedButton = nullptr;
};

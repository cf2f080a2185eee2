/*
 * Tests the desktop window's file commands (new game, open, save, save as, save rundown) and its
 * help and about actions, using Qt Test. Each test builds a VXWindowPCTester and queues the
 * answers for the modal dialogs it expects in a ModalScript. It then runs a command and checks the
 * recorded dialogs, a WindowState snapshot, the title, the status line and the bytes written to
 * disk. init gives each test a fresh temporary directory holding the 3 by 3 example puzzle, which
 * windowWithExample loads. inDirectory switches the working directory around a call, and a
 * DiskFull object is kept alive around the command in the full-disk rows.
 */
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

#include "DiskFull.h"
#include "ModalScript.h"
#include "TestPuzzles.h"
#include "VXPixmapWidgetPC.h"
#include "VXWindowPCTester.h"

namespace {

// Compared whole against the dialog text, so any change of wording or of the embedded line break
// fails guardQuestion.
const QString GuardNewGame
    = "Starting a new game destroys your current game,\ndo you really want to continue?";
const QString GuardOpen
    = "Opening a savegame destroys your current game,\ndo you really want to continue?";
// The two load failures are told apart by these texts alone, and both come in a box titled
// Warning.
const QString PuzzleError = "An Error occured opening the game file!";
const QString SavegameError = "An Error occured opening the Savegame!";
// Title with no game on screen; a loaded game appends " - " and the puzzle path, as
// statusAndTitleFollowTheLoads checks.
const QString PlainTitle = "Kakuro Brevando 1.0.1";
// Status line at start-up, shown again after every failed load.
const QString StartUpLine = "Kakuro Brevando 1.0.1 by the Brevando team";

// Warning for a failed write, built from the full target path; path("game.vxs") gives that path
// followed by " could not be saved." and the second line.
QString notSaved(const QString& path)
{
    return path + " could not be saved.\nA file of that name is left as it was.";
}

// What a command may change on the window.
struct WindowState {
    // Holds gameMode as an int, so it compares directly with PlayMode, NoGameMode and EditorMode.
    int mode = 0;
    QString title;
    // Enabled flags of the five game actions, in the order stateOf reads them.
    QList<bool> gameActions;
    bool logoShown = false;
    int width = 0;
    int height = 0;
    // Both paths are compared as bytes, so a change to either path shows even when the board stays
    // the same.
    QByteArray gamePath;
    QByteArray savePath;
    // One digit per field in board order, so a digit typed anywhere changes the snapshot.
    QList<int> digits;

    // All nine members must match, so any change a command makes to mode, title, actions, logo,
    // size, paths or digits fails the QVERIFY checks that compare snapshots.
    bool operator==(const WindowState& other) const
    {
        return mode == other.mode && title == other.title && gameActions == other.gameActions
            && logoShown == other.logoShown && width == other.width && height == other.height
            && gamePath == other.gamePath && savePath == other.savePath && digits == other.digits;
    }
};

// Reads the live window each time it is called; tests take one snapshot before a command and one
// after.
WindowState stateOf(VXWindowPCTester& w)
{
    WindowState s;
    s.mode = w.gameMode;
    s.title = w.windowTitle();
    // Fixed order save, save as, save rundown, solve, check difficulty; allGameActions must build
    // a list of the same length.
    for (QAction* action :
        { w.saveAct, w.saveAsAct, w.saveRundownAct, w.solveGameAct, w.checkDifficultyAct })
        s.gameActions << action->isEnabled();
    // A visible logo means no game is on screen, as in the failed-load tests.
    s.logoShown = !w.logoWidget->isHidden();
    s.width = w.kakuro.width;
    s.height = w.kakuro.height;
    s.gamePath = w.kakuro.gamePath;
    s.savePath = w.kakuro.savePath;
    for (const VXField& field : w.kakuro.fields)
        s.digits << field.digit;
    return s;
}

QList<bool> allGameActions(bool enabled)
{
    // The count of 5 matches the five actions read in stateOf, so a QCOMPARE against gameActions
    // checks every action at once.
    return QList<bool>(5, enabled);
}

// Counts the board squares that are not hidden: 9 for the 3 by 3 example, 22 * 24 for the library
// puzzle, and 0 while the logo shows.
int visibleSquares(VXWindowPCTester& w)
{
    int count = 0;
    for (VXKakuroSquarePC* square : w.ksqSquares)
        count += square->isHidden() ? 0 : 1;
    return count;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// alike; failedSaveWarnsAndChangesNothing adds QFile::exists to tell them apart.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a call while the working directory is another one.
template <typename Call> void inDirectory(const QString& path, Call call)
{
    // Relative paths used inside the call resolve against the given directory, and the old
    // directory is restored after the call, so later tests start from the usual one.
    const QString old = QDir::currentPath();
    QDir::setCurrent(path);
    call();
    QDir::setCurrent(old);
}

} // namespace

// Receives the URLs that the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL handed to the handler, in order; help expects exactly one file URL or none.
    QList<QUrl> urls;
    // Q_INVOKABLE lets QDesktopServices::setUrlHandler call it by the method name "openUrl".
    Q_INVOKABLE void openUrl(const QUrl& url) { urls << url; }
};

// Test object whose private slots QTest runs in declaration order; the _data slots feed rows to
// the slot of the same name, and init runs before each test function.
class FilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void guardQuestion_data();
    void guardQuestion();
    void fileDialogs_data();
    void fileDialogs();
    void newGameLoadsPuzzle();
    void puzzleLoadFailure_data();
    void puzzleLoadFailure();
    void openLoadsSavegame();
    void savegameLoadFailure_data();
    void savegameLoadFailure();
    void statusAndTitleFollowTheLoads();
    void savegamePathLength_data();
    void savegamePathLength();
    void saveThenSaveAgain();
    void rundownAndSave_data();
    void rundownAndSave();
    void refusedSavesWarn();
    void failedSaveWarnsAndChangesNothing_data();
    void failedSaveWarnsAndChangesNothing();
    void saveDialogsAddTheirSuffix_data();
    void saveDialogsAddTheirSuffix();
    void help_data();
    void help();
    void aboutBox();

private:
    // Joins a name to the current test's temporary directory, for example path("game.vxs").
    QString path(const QString& name) const { return temp->filePath(name); }
    // A window showing the 3 by 3 example puzzle.
    std::unique_ptr<VXWindowPCTester> windowWithExample();

    // Replaced in each init, so the previous directory and everything written into it are removed
    // and every test function starts empty.
    std::unique_ptr<QTemporaryDir> temp;
    // Full path of the example puzzle that init writes.
    QString example;
};

// Runs once; the file dialogs for New Game, Save As and Save Rundown are expected to start in
// Puzzles or Saves under the executable's directory, so those directories must exist.
void FilesTest::initTestCase()
{
    const QString appDir = QCoreApplication::applicationDirPath() + "/";
    QVERIFY(QDir(appDir).mkpath("Puzzles"));
    QVERIFY(QDir(appDir).mkpath("Saves"));
}

// Writes the example puzzle anew before every test function, so edits and saves made by one test
// cannot leak into the next.
void FilesTest::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    example = path("example.vxg");
    QVERIFY(writeTextFile(example, puzzleText(exampleSolution())));
}

// Heap-allocated so that a test can end its lifetime early: openLoadsSavegame destroys its first
// window at the end of a block before building the second.
std::unique_ptr<VXWindowPCTester> FilesTest::windowWithExample()
{
    auto w = std::make_unique<VXWindowPCTester>();
    w->show();
    w->loadGameFile(example);
    return w;
}

void FilesTest::guardQuestion_data()
{
    // One row per command and situation; answer 0 means Escape, and goesOn means the file dialog
    // is reached and then cancelled.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("answer"); // a button, or 0 for Escape
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("goesOn");

    // Builds each name from the command, so the fourteen rows get distinct names.
    for (const QString command : { "newGame", "open" }) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(command + ": " + name));
        };
        row("no game: nothing asked") << command << "none" << 0 << false << true;
        row("after a failed puzzle load: nothing asked")
            << command << "failed puzzle" << 0 << false << true;
        // Yes lets the command go on, so the row expects two dialogs: the question and the file
        // dialog that follows it.
        row("game loaded, Yes goes on")
            << command << "loaded" << int(QMessageBox::Yes) << true << true;
        row("game loaded, No stops")
            << command << "loaded" << int(QMessageBox::No) << true << false;
        row("game loaded, Escape stops") << command << "loaded" << 0 << true << false;
        row("editing without a puzzle path asks")
            << command << "editing" << int(QMessageBox::No) << true << false;
        row("logo after a failed savegame, old puzzle path still asks")
            << command << "failed savegame" << int(QMessageBox::Yes) << true << true;
    }
}

// Going on opens the file dialog, which is cancelled: a cancelled dialog
// keeps the game on screen and in play, as answering No does.
void FilesTest::guardQuestion()
{
    QFETCH(QString, command);
    QFETCH(QString, situation);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, goesOn);

    VXWindowPCTester w;
    w.show();
    // The setup dialogs, such as the warning after a failed load, are answered by their own
    // script, whose scope ends before the command's script is created.
    if (situation != "none") {
        ModalScript setup({ ModalScript::press(QMessageBox::Ok) });
        w.loadGameFile(situation == "failed puzzle" ? path("missing.vxg") : example);
        // The missing savegame is loaded after the example, so the logo shows while the puzzle
        // path stays set.
        if (situation == "failed savegame")
            w.loadSavegameFile(path("missing.vxs"));
    }
    // The mode is set directly, without any editor action, to reach the editing situation.
    if (situation == "editing")
        w.gameMode = EditorMode;
    // Precondition for that row: the logo is shown, yet the game path is not empty.
    if (situation == "failed savegame")
        QVERIFY(!w.logoWidget->isHidden() && w.kakuro.gamePath[0] != '\0');
    // The snapshot is taken after setup, so the final check requires that neither a refused
    // question nor a cancelled dialog changes anything.
    const WindowState before = stateOf(w);

    // Answers are queued in the order the dialogs appear; for "game loaded, Yes goes on" this is
    // press(Yes) and then cancel(), so seen must hold 2 entries.
    QList<ModalScript::Answer> answers;
    if (asked)
        answers << (answer ? ModalScript::press(QMessageBox::StandardButton(answer))
                           : ModalScript::escape());
    if (goesOn)
        answers << ModalScript::cancel();
    ModalScript script(answers);
    if (command == "newGame")
        w.newGame();
    else
        QVERIFY(!w.open());

    // scriptDone checks that every queued answer was used, and unexpected checks that no extra
    // dialog appeared.
    QVERIFY(script.scriptDone());
    QCOMPARE(script.unexpected(), 0);
    if (asked) {
        // The question is always the first dialog seen, before any file dialog.
        const ModalScript::Seen& question = script.seen[0];
        QCOMPARE(question.title, QString("Warning"));
        QCOMPARE(question.text, command == "newGame" ? GuardNewGame : GuardOpen);
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.defaultButton, QMessageBox::Yes);
        QVERIFY(question.parent == &w);
    }
    // Expected count: 0 for "no game", 1 when the question is refused, and 2 when the question is
    // answered Yes and the dialog is cancelled.
    QCOMPARE(script.seen.size(), (asked ? 1 : 0) + (goesOn ? 1 : 0));
    if (goesOn)
        QVERIFY(script.seen.last().fileDialog);
    QVERIFY(stateOf(w) == before);
}

void FilesTest::fileDialogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    // A prefix of "app/" or "cwd/" followed by the folder; directory.mid(4) drops those four
    // characters.
    QTest::addColumn<QString>("directory"); // under "app" or "cwd"
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("saving");

    QTest::newRow("New Game: puzzles under the executable")
        << "newGame"
        << "Open Kakuro Game File"
        << "app/Puzzles"
        << "Kakuro Brevando Game (*.vxg)" << false;
    QTest::newRow("Open: savegames under the working directory")
        << "open"
        << "Load a Game in Progress"
        << "cwd/Saves"
        << "Kakuro Brevando Savegame (*.vxs)" << false;
    QTest::newRow("Save As: savegames under the executable")
        << "saveAs"
        << "Save File"
        << "app/Saves"
        << "Kakuro Brevando Savegame (*.vxs)" << true;
    QTest::newRow("Save Rundown: text files under the executable")
        << "saveRundown"
        << "Save File"
        << "app/Saves"
        << "Kakuro Brevando Rundown Save File (*.txt)" << true;
}

void FilesTest::fileDialogs()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(QString, directory);
    QFETCH(QString, filter);
    QFETCH(bool, saving);

    // Started from another directory, so that the two kinds of start differ.
    QTemporaryDir elsewhere;
    QVERIFY(QDir(elsewhere.path()).mkpath("Saves"));
    VXWindowPCTester w;
    w.show();
    const QString appDir = QCoreApplication::applicationDirPath();
    // For "cwd/Saves" this is the canonical path of elsewhere followed by "/Saves"; canonicalPath
    // resolves symbolic links in the temporary path, and cleanPath removes doubled separators.
    const QString expected = QDir::cleanPath(
        (directory.startsWith("app") ? appDir : QDir(elsewhere.path()).canonicalPath()) + "/"
        + directory.mid(4));

    // No game is loaded, so there is no guard question and the one cancel answers the only dialog.
    ModalScript script({ ModalScript::cancel() });
    bool result = false;
    // Each command runs with elsewhere as the working directory, so the "app" and "cwd" starting
    // directories differ.
    inDirectory(elsewhere.path(), [&]() {
        if (command == "newGame")
            w.newGame();
        else if (command == "open")
            result = w.open();
        else if (command == "saveAs")
            result = w.saveAs();
        else
            result = w.saveRundown();
    });

    QCOMPARE(script.seen.size(), 1);
    const ModalScript::Seen& dialog = script.seen[0];
    QVERIFY(dialog.fileDialog);
    QCOMPARE(dialog.title, caption);
    QCOMPARE(dialog.directory, expected);
    QCOMPARE(dialog.filters, QStringList { filter });
    QCOMPARE(dialog.acceptMode, saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QVERIFY(dialog.parent == &w);
    // A cancelled dialog leaves every command with a false result and the window without a game.
    QVERIFY(!result);
    QCOMPARE(w.gameMode, 0);
}

void FilesTest::newGameLoadsPuzzle()
{
    VXWindowPCTester w;
    w.show();
    // Selects a square before the load, so the last check can show that loading keeps the
    // selection.
    w.ksqSelected = w.square(20, 20);
    const QString statusBefore = w.statusBar()->currentMessage();

    const QString puzzle = libraryPuzzle("100");
    ModalScript script({ ModalScript::choose(puzzle) });
    // Triggering the action tests the menu connection as well as newGame.
    w.newGameAct->trigger();

    // Only the file dialog appears, since there was no game to guard.
    QCOMPARE(script.texts(), QStringList { "Open Kakuro Game File" });
    QCOMPARE(w.gameMode, int(PlayMode));
    QCOMPARE(w.windowTitle(), "Kakuro Brevando 1.0.1 - " + puzzle);
    QCOMPARE(QByteArray(w.kakuro.gamePath), puzzle.toLocal8Bit());
    QCOMPARE(w.kakuro.width, 22);
    QCOMPARE(w.kakuro.height, 24);
    QCOMPARE(stateOf(w).gameActions, allGameActions(true));
    QVERIFY(w.logoWidget->isHidden());
    QCOMPARE(visibleSquares(w), 22 * 24);
    // Loading shows the new board's field count and leaves the selection.
    QVERIFY(statusBefore != "Fields [0/270]");
    QCOMPARE(w.statusBar()->currentMessage(), QString("Fields [0/270]"));
    QVERIFY(w.ksqSelected == w.square(20, 20));
}

void FilesTest::puzzleLoadFailure_data()
{
    // An empty array means no file is written, so the load meets a missing path.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("no such file") << QByteArray();
    QTest::newRow("two columns") << QByteArray("x\ny\n2\n3\n\n0:0\n0:-\n0:-\n");
    QTest::newRow("forty rows") << QByteArray("x\ny\n3\n40\n\n");
    QTest::newRow("empty file") << QByteArray("\n");
}

void FilesTest::puzzleLoadFailure()
{
    QFETCH(QByteArray, content);
    // Starting from a loaded game shows that a failed load clears it: width 0 and an empty game
    // path afterwards.
    auto w = windowWithExample();
    const QString bad = path("bad.vxg");
    if (!content.isEmpty())
        QVERIFY(writeTextFile(bad, content));

    ModalScript script({ ModalScript::press(QMessageBox::Ok) });
    w->loadGameFile(bad);

    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(script.seen[0].title, QString("Warning"));
    QCOMPARE(script.seen[0].text, PuzzleError);
    QCOMPARE(script.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(w->gameMode, int(NoGameMode));
    QCOMPARE(stateOf(*w).gameActions, allGameActions(false));
    QVERIFY(!w->logoWidget->isHidden());
    QCOMPARE(visibleSquares(*w), 0);
    QCOMPARE(w->windowTitle(), PlainTitle); // the logo shows no game
    QCOMPARE(w->statusBar()->currentMessage(), StartUpLine);
    QCOMPARE(w->kakuro.width, 0);
    QCOMPARE(w->kakuro.gamePath[0], '\0');
}

void FilesTest::openLoadsSavegame()
{
    // The first window writes a savegame with one digit and one hints value changed; it is
    // destroyed at the end of the block.
    const QString savegame = path("game.vxs");
    {
        auto w = windowWithExample();
        w->kakuro.fieldAt(1, 1).digit = 1;
        w->kakuro.fieldAt(2, 2).hints = 0x5;
        ModalScript script({ ModalScript::choose(savegame) });
        QVERIFY(w->saveAs());
    }

    auto w = windowWithExample();
    // A game is already loaded, so Open asks the guard question first; Yes is followed by the
    // choice of the savegame.
    ModalScript script({ ModalScript::press(QMessageBox::Yes), ModalScript::choose(savegame) });
    w->openAct->trigger();

    QCOMPARE(script.texts(), (QStringList { GuardOpen, "Load a Game in Progress" }));
    QCOMPARE(w->gameMode, int(PlayMode));
    // The title names the puzzle, while savePath holds the savegame.
    QCOMPARE(w->windowTitle(), "Kakuro Brevando 1.0.1 - " + example); // the puzzle, not the save
    QCOMPARE(QByteArray(w->kakuro.savePath), savegame.toLocal8Bit());
    // The edited values must come back exactly as they were written.
    QCOMPARE(w->kakuro.fieldAt(1, 1).digit, 1);
    QCOMPARE(w->kakuro.fieldAt(2, 2).hints, 0x5);
    QCOMPARE(stateOf(*w).gameActions, allGameActions(true));
    QVERIFY(w->logoWidget->isHidden());
    QCOMPARE(visibleSquares(*w), 9);
}

void FilesTest::savegameLoadFailure_data()
{
    QTest::addColumn<bool>("exists");
    // In every row the window ends with no game; only the kept board size and game path differ.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("boardKept");
    QTest::newRow("no such savegame: the board is kept") << false << QByteArray() << true;
    QTest::newRow("empty savegame: the board is kept") << true << QByteArray() << true;
    QTest::newRow("its puzzle is missing: the board is emptied")
        << true << QByteArray("/no/such/puzzle.vxg\n3\n3\n004\n000\n\n") << false;
}

void FilesTest::savegameLoadFailure()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, boardKept);
    auto w = windowWithExample();
    const QString bad = path("bad.vxs");
    if (exists)
        QVERIFY(writeTextFile(bad, content));

    ModalScript script({ ModalScript::press(QMessageBox::Ok) });
    // loadSavegameFile must report failure, and the only dialog seen is the savegame error.
    QVERIFY(!w->loadSavegameFile(bad));

    QCOMPARE(script.texts(), QStringList { SavegameError });
    QCOMPARE(script.seen[0].title, QString("Warning"));
    QCOMPARE(w->gameMode, int(NoGameMode));
    QCOMPARE(stateOf(*w).gameActions, allGameActions(false));
    QVERIFY(!w->logoWidget->isHidden());
    QCOMPARE(visibleSquares(*w), 0);
    QCOMPARE(w->windowTitle(), PlainTitle);
    QCOMPARE(w->statusBar()->currentMessage(), StartUpLine);
    // When the board is kept, the example's size of 3 and its path survive behind the logo.
    QCOMPARE(w->kakuro.width, boardKept ? 3 : 0);
    QCOMPARE(QByteArray(w->kakuro.gamePath), boardKept ? example.toLocal8Bit() : QByteArray());
}

// A fault seen: the status line still counted the fields of a larger board
// loaded before.
void FilesTest::statusAndTitleFollowTheLoads()
{
    // Loading the larger board first, then the small one, shows that the field count in the status
    // line is recounted on each load.
    const QString large = path("large.vxg");
    QVERIFY(writeTextFile(large, puzzleText(latinBlockSolution(10))));
    VXWindowPCTester w;
    w.show();
    auto shown = [&w]() {
        return QStringList { w.windowTitle(), w.statusBar()->currentMessage() };
    };
    QCOMPARE(shown(), (QStringList { PlainTitle, StartUpLine }));

    w.loadGameFile(large);
    QCOMPARE(shown(), (QStringList { PlainTitle + " - " + large, "Fields [0/64]" }));
    w.loadGameFile(example);
    QCOMPARE(shown(), (QStringList { PlainTitle + " - " + example, "Fields [0/4]" }));

    // One digit is set before saving, so the savegame loaded later shows up as "Fields [1/4]".
    w.kakuro.fieldAt(2, 2).digit = 1;
    const QString savegame = path("game.vxs");
    {
        ModalScript script({ ModalScript::choose(savegame) });
        QVERIFY(w.saveAs());
    }
    // The large puzzle is loaded before the savegame, so the title and count must switch back to
    // the example's.
    w.loadGameFile(large);
    QVERIFY(w.loadSavegameFile(savegame));
    QCOMPARE(shown(), (QStringList { PlainTitle + " - " + example, "Fields [1/4]" }));

    // A failed load resets both the title and the status line to their start-up values.
    ModalScript script({ ModalScript::press(QMessageBox::Ok) });
    w.loadGameFile(path("missing.vxg"));
    QCOMPARE(shown(), (QStringList { PlainTitle, StartUpLine }));
}

void FilesTest::savegamePathLength_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    // Both files exist, yet a name of five characters is handled like no name at all, while six
    // characters load.
    QTest::newRow("5 characters: taken for no file") << "a.vxs" << false;
    QTest::newRow("6 characters: loaded") << "ab.vxs" << true;
    QTest::newRow("empty, as from a cancelled dialog") << "" << false;
}

void FilesTest::savegamePathLength()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    // Both files get the same content, so only the length of the name differs between the rows.
    const QByteArray savegame = example.toLocal8Bit() + "\n3\n3\n004\n001\n\n0:0:0\n0:1:0\n0:0:0\n";
    QVERIFY(writeTextFile(path("a.vxs"), savegame));
    QVERIFY(writeTextFile(path("ab.vxs"), savegame));

    VXWindowPCTester w;
    w.show();
    const WindowState before = stateOf(w);
    // An empty script: no dialog may appear, whether the load succeeds or is refused.
    ModalScript script;
    bool result = false;
    // The bare name resolves inside the temporary directory while the call runs.
    inDirectory(temp->path(), [&]() { result = w.loadSavegameFile(name); });

    QCOMPARE(result, loaded);
    QCOMPARE(script.seen.size(), 0);
    if (loaded)
        QCOMPARE(w.kakuro.fieldAt(1, 1).digit, 1);
    else
        QVERIFY(stateOf(w) == before);
}

// "&Save..." asks for a name until the game has a savegame, then rewrites it
// silently.
void FilesTest::saveThenSaveAgain()
{
    auto w = windowWithExample();
    // Disabled first, so the later check shows that the save itself enables it.
    w->saveAct->setEnabled(false);
    const QString savegame = path("game.vxs");
    {
        ModalScript script({ ModalScript::choose(savegame) });
        // With no savegame yet, Save asks for a name, and the whole file is then compared byte for
        // byte.
        QVERIFY(w->save());
        QCOMPARE(script.texts(), QStringList { "Save File" });
    }
    QVERIFY(w->saveAct->isEnabled());
    const QByteArray header = example.toLocal8Bit() + "\n3\n3\n004\n000\n\n";
    QCOMPARE(fileContent(savegame), header + "0:0:0\n0:0:0\n0:0:0\n\n0:0:0\n0:0:0\n0:0:0\n");

    w->kakuro.fieldAt(1, 1).digit = 1;
    w->kakuro.fieldAt(1, 1).hints = 1;
    {
        // An empty script: the second Save must write without any dialog.
        ModalScript script;
        w->saveAct->trigger();
        QCOMPARE(script.seen.size(), 0);
    }
    QCOMPARE(fileContent(savegame),
        example.toLocal8Bit() + "\n3\n3\n004\n001\n\n0:0:0\n0:1:0\n0:0:0\n\n0:0:0\n0:1:0\n0:0:0\n");

    // Save As writes elsewhere and Save follows it there.
    const QString other = path("other.vxs");
    {
        ModalScript script({ ModalScript::choose(other) });
        QVERIFY(w->saveAs());
    }
    QCOMPARE(QByteArray(w->kakuro.savePath), other.toLocal8Bit());
    {
        ModalScript script({ ModalScript::cancel() });
        // A cancelled Save As returns false and leaves savePath on the last savegame written.
        QVERIFY(!w->saveAs());
        QCOMPARE(script.seen.size(), 1);
    }
    QCOMPARE(QByteArray(w->kakuro.savePath), other.toLocal8Bit());
}

void FilesTest::rundownAndSave_data()
{
    // savedFirst runs Save As before the rundown; overSavegame writes the rundown onto that same
    // savegame file.
    QTest::addColumn<bool>("savedFirst");
    QTest::addColumn<bool>("overSavegame");
    QTest::addColumn<bool>("saveAsks");
    QTest::newRow("after Save As, Save keeps to the savegame") << true << false << false;
    QTest::newRow("rundown over the savegame itself: Save asks") << true << true << true;
    QTest::newRow("rundown right after a puzzle load: Save asks") << false << false << true;
}

// A rundown is never overwritten by "&Save...": Save keeps to the savegame
// last written or loaded, or asks for a name.
void FilesTest::rundownAndSave()
{
    QFETCH(bool, savedFirst);
    QFETCH(bool, overSavegame);
    QFETCH(bool, saveAsks);
    auto w = windowWithExample();
    const QString savegame = path("game.vxs");
    // When overSavegame is set, the rundown replaces the savegame, which is why its row expects
    // Save to ask.
    const QString rundown = overSavegame ? savegame : path("rundown.txt");
    // The rundown is compared byte for byte against this text in every row.
    const QByteArray rundownText = "3 3\n0 \n1 3 2 0 0\n2 4 2 0 0\n3 0 0 4 2\n6 0 0 3 2\n";

    if (savedFirst) {
        ModalScript script({ ModalScript::choose(savegame) });
        QVERIFY(w->saveAs());
    }
    {
        QList<ModalScript::Answer> answers { ModalScript::choose(rundown) };
        if (overSavegame) // the dialog's own question before replacing a file
            answers << ModalScript::press(QMessageBox::Yes);
        ModalScript script(answers);
        QVERIFY(w->saveRundown());
        // Confirms that the overwrite question was consumed in that row.
        QVERIFY(script.scriptDone());
        QCOMPARE(
            script.seen[0].filters, QStringList { "Kakuro Brevando Rundown Save File (*.txt)" });
    }
    QCOMPARE(fileContent(rundown), rundownText);

    // The edit comes after the rundown, so a silent Save would have to write it into the savegame.
    w->kakuro.fieldAt(2, 1).digit = 3;
    // When Save asks, the cancel makes it fail, and nothing is written.
    ModalScript script({ ModalScript::cancel() });
    const bool saved = w->save();
    QCOMPARE(script.seen.size(), saveAsks ? 1 : 0);
    QCOMPARE(saved, !saveAsks);
    // The rundown stays unchanged in every row, including the one where it occupies the savegame's
    // path.
    QCOMPARE(fileContent(rundown), rundownText);
    if (!saveAsks)
        QVERIFY(fileContent(savegame).contains("\n0:0:3\n"));
}

// Without a puzzle path every writer refuses and creates nothing; the player
// is told.
void FilesTest::refusedSavesWarn()
{
    VXWindowPCTester w;
    w.show();
    // The board is given a size, but no puzzle is loaded, so there is no puzzle path.
    w.kakuro.width = 3;
    w.kakuro.height = 3;
    // Order: the Save As dialog, then its warning, then the rundown dialog and its warning, then
    // the name dialog of Save, which is cancelled.
    ModalScript script({ ModalScript::choose(path("game.vxs")), ModalScript::press(QMessageBox::Ok),
        ModalScript::choose(path("rundown.txt")), ModalScript::press(QMessageBox::Ok),
        ModalScript::cancel() });
    QVERIFY(!w.saveAs());
    QVERIFY(!w.saveRundown());
    QVERIFY(!w.save()); // no savegame yet: it asks for a name
    QCOMPARE(script.texts(),
        (QStringList { "Save File", notSaved(path("game.vxs")), "Save File",
            notSaved(path("rundown.txt")), "Save File" }));
    QCOMPARE(script.unexpected(), 0);
    QVERIFY(!QFile::exists(path("game.vxs")));
    QVERIFY(!QFile::exists(path("rundown.txt")));
    // A refused save must not enable Save.
    QVERIFY(!w.saveAct->isEnabled());
}

void FilesTest::failedSaveWarnsAndChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    // Only the Save row writes a savegame first, because Save writes without a dialog only once
    // one exists.
    QTest::addColumn<bool>("savedBefore"); // the target holds the savegame written before
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("Save As, full disk") << "saveAs"
                                        << "game.vxs" << false << true;
    QTest::newRow("Save As, missing folder") << "saveAs"
                                             << "missing/game.vxs" << false << false;
    QTest::newRow("Save over its savegame, full disk") << "save"
                                                       << "game.vxs" << true << true;
    QTest::newRow("Save Rundown, full disk") << "saveRundown"
                                             << "rundown.txt" << false << true;
    QTest::newRow("Save Rundown, missing folder") << "saveRundown"
                                                  << "missing/rundown.txt" << false << false;
}

// A full disk once left a cut-off file in place of the savegame and reported
// success; a missing folder went unreported.
void FilesTest::failedSaveWarnsAndChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, savedBefore);
    QFETCH(bool, diskFull);
    auto w = windowWithExample();
    const QString target = path(name);
    if (savedBefore) {
        ModalScript script({ ModalScript::choose(target) });
        QVERIFY(w->saveAs());
    }
    // Empty when no file exists yet; compared again after the failure.
    const QByteArray oldContent = fileContent(target);
    w->kakuro.fieldAt(1, 1).digit = 1;
    w->saveAct->setEnabled(false); // so that a wrongly enabled action shows
    const WindowState before = stateOf(*w);

    QList<ModalScript::Answer> answers;
    // Save over an existing savegame asks for no name, so its script holds only the answer to the
    // warning.
    if (command != "save")
        answers << ModalScript::choose(target);
    answers << ModalScript::press(QMessageBox::Ok);
    ModalScript script(answers);
    bool saved = true;
    {
        // Constructed only in full-disk rows; its lifetime covers just the command, ending before
        // the checks read the files.
        std::optional<DiskFull> full;
        if (diskFull)
            full.emplace();
        if (command == "saveAs")
            saved = w->saveAs();
        else if (command == "save")
            saved = w->save();
        else
            saved = w->saveRundown();
    }

    QVERIFY(!saved);
    QVERIFY(script.scriptDone());
    QCOMPARE(script.unexpected(), 0);
    const ModalScript::Seen& warning = script.seen.last();
    QCOMPARE(warning.title, QString("Warning"));
    QCOMPARE(warning.text, notSaved(target));
    QVERIFY(warning.parent == w.get());
    // A failed save must leave the window, the existence of the file and its bytes exactly as they
    // were.
    QVERIFY(stateOf(*w) == before);
    QCOMPARE(QFile::exists(target), savedBefore);
    QCOMPARE(fileContent(target), oldContent);
}

void FilesTest::saveDialogsAddTheirSuffix_data()
{
    QTest::addColumn<bool>("rundown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a savegame name gets .vxs") << false << "game"
                                               << "game.vxs";
    QTest::newRow("a rundown name gets .txt") << true << "rundown"
                                              << "rundown.txt";
    QTest::newRow("a name with a suffix of its own keeps it") << false << "game.sav"
                                                              << "game.sav";
}

// A fault seen: a savegame typed without ".vxs" was written so, and the open
// dialog, which shows ".vxs" files alone, hid it.
void FilesTest::saveDialogsAddTheirSuffix()
{
    QFETCH(bool, rundown);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    auto w = windowWithExample();
    ModalScript script({ ModalScript::choose(path(typed)) });
    // The row picks the command: Save Rundown for rundown rows, Save As otherwise.
    QVERIFY(rundown ? w->saveRundown() : w->saveAs());
    QVERIFY(script.scriptDone());
    // The patterns skip example.vxg, so exactly one written file must match.
    QCOMPARE(QDir(temp->path()).entryList({ "game*", "rundown*" }, QDir::Files),
        QStringList { written });
    // savePath must hold the name with its suffix added, so Save later writes the same file.
    if (!rundown)
        QCOMPARE(QString(w->kakuro.savePath), path(written));
}

void FilesTest::help_data()
{
    // One row per combination tested; opened holds only when there is a handler and the page
    // exists.
    QTest::addColumn<bool>("handler"); // a handler for file URLs is registered
    QTest::addColumn<bool>("pagePresent");
    QTest::newRow("the handler opens the page") << true << true;
    QTest::newRow("no handler: a warning names the page") << false << true;
    QTest::newRow("no page: a warning, the handler is not asked") << true << false;
}

// The desktop is handed a file URL, which every handler understands. A fault
// seen: without a handler, Help did nothing visible.
void FilesTest::help()
{
    QFETCH(bool, handler);
    QFETCH(bool, pagePresent);
    VXWindowPCTester w;
    w.show();
    if (!pagePresent)
        w.appDir = temp->path() + "/";
    const QString page = w.appDir + "Res/Help/index.html";
    // Precondition: the page must exist exactly when the row says it does.
    QCOMPARE(QFile::exists(page), pagePresent);

    UrlCatcher catcher;
    // The registration sends file URLs to the catcher instead of the desktop.
    if (handler)
        QDesktopServices::setUrlHandler("file", &catcher, "openUrl");
    ModalScript script({ ModalScript::press(QMessageBox::Ok) });
    w.helpAct->trigger();
    // Removed right after the action, so no later test sees the handler.
    QDesktopServices::unsetUrlHandler("file");

    const bool opened = handler && pagePresent;
    // For the first row, catcher holds exactly the local-file URL of the page; in the other rows
    // it stays empty.
    QCOMPARE(catcher.urls, opened ? QList<QUrl> { QUrl::fromLocalFile(page) } : QList<QUrl>());
    QCOMPARE(script.seen.size(), opened ? 0 : 1);
    if (!opened) {
        QCOMPARE(script.seen[0].title, QString("Warning"));
        QCOMPARE(script.seen[0].icon, QMessageBox::Warning);
        // The warning names the full page path, for example the temporary directory followed by
        // "Res/Help/index.html".
        QCOMPARE(script.seen[0].text, "The help page could not be opened:\n" + page);
        QVERIFY(script.seen[0].parent == &w);
    }
}

void FilesTest::aboutBox()
{
    VXWindowPCTester w;
    w.show();
    ModalScript script({ ModalScript::press(QMessageBox::Ok) });
    w.aboutAct->trigger();

    QCOMPARE(script.seen.size(), 1);
    const ModalScript::Seen& box = script.seen[0];
    QCOMPARE(box.title, QString("About"));
    // Only the first of the three lines is compared; the other two are counted but not checked.
    const QStringList lines = box.text.split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString("Kakuro Brevando 1.0.1"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because both
// Q_OBJECT classes are defined in this file.
QTEST_MAIN(FilesTest)
#include "FilesTest.moc"

/*
 * Checks VXLogWidgetPC: the two lines its view opens with, which message priorities each log level
 * lets through, the red colour of priority 3 lines, the lines it appends to Logs/current.log, the
 * time stamp from its date-time format, what resetLog clears, and the 5-pixel margin its text view
 * keeps on resize. Each test that logs calls freshLogsDirectory first, so the log file starts
 * absent. The tests then compare the view's plain text with the file read back by readLogFile.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "VXLogWidgetPC.h"

// Runs in a working directory of its own, where each test that logs makes or
// removes the "Logs" directory that the log file needs.
namespace {

// Relative to the working directory, as each test expects the widget to write it.
const QString LogFile = "Logs/current.log";

// A missing file reads as an empty string, so tests use QFile::exists when they must tell absence
// from emptiness.
QString readLogFile()
{
    QFile file(LogFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void freshLogsDirectory()
{
    // Removing the whole directory drops any log file left by an earlier test before the new one
    // is made.
    QDir("Logs").removeRecursively();
    QVERIFY(QDir().mkdir("Logs"));
}

// The text colour of each line of the view.
QList<QColor> lineColors(QTextEdit* view)
{
    QList<QColor> colors;
    // One block per line of the view; the empty block after the last newline is skipped.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        // Only a line's first fragment is read, so each line is taken as having one colour.
        colors << block.begin().fragment().charFormat().foreground().color();
    }
    return colors;
}

} // namespace

class LogWidgetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithTwoLines();
    void levelsAndPriorities_data();
    void levelsAndPriorities();
    void levelOutsideRangeAddsNoLineAndSilencesAll();
    void criticalLinesAreRed();
    void fileIsAppended();
    void noFileWithoutLogsDirectory();
    void timeStampInFront();
    void resetLogEmptiesViewOnly();
    void textViewKeepsMargin();
};

void LogWidgetTest::startsWithTwoLines()
{
    freshLogsDirectory();
    // Level 0 and an empty format, so no time stamp comes in front of the lines.
    VXLogWidgetPC log(nullptr, 0, "");
    QCOMPARE(log.textEdit->toPlainText(),
        QString(" Log Widget 0.2 - Initialized\n Log Level set to: all Messages\n"));
    QVERIFY(log.textEdit->parent() == &log);
    QVERIFY(!log.textEdit->isReadOnly());
    // The two opening lines go to the view only and create no file.
    QVERIFY(!QFile::exists(LogFile));
}

void LogWidgetTest::levelsAndPriorities_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("levelLine");
    // Level 2, for example, keeps priorities 2 and 3 and drops 0 and 1.
    QTest::addColumn<QList<int>>("written"); // of the priorities 0, 1, 2, 3

    QTest::newRow("level 0 writes all")
        << 0 << " Log Level set to: all Messages" << QList<int> { 0, 1, 2, 3 };
    QTest::newRow("level 1") << 1 << " Log Level set to: Medium prioritized Messages"
                             << QList<int> { 1, 2, 3 };
    QTest::newRow("level 2 drops 0 and 1")
        << 2 << " Log Level set to: High prioritized Messages" << QList<int> { 2, 3 };
    QTest::newRow("level 3") << 3 << " Log Level set to: Critical only" << QList<int> { 3 };
}

void LogWidgetTest::levelsAndPriorities()
{
    QFETCH(int, level);
    QFETCH(QString, levelLine);
    QFETCH(QList<int>, written);

    freshLogsDirectory();
    VXLogWidgetPC log(nullptr, 0, "");
    log.setLogLevel(level);
    QCOMPARE(log.logLevel, level);
    for (int priority = 0; priority <= 3; ++priority)
        log.logMessage(QString("message of priority %1").arg(priority), priority);

    QString lines;
    for (int priority : written)
        lines += QString(" message of priority %1\n").arg(priority);
    // The level line follows the two opening lines in the view.
    QCOMPARE(log.textEdit->toPlainText(),
        " Log Widget 0.2 - Initialized\n Log Level set to: all Messages\n" + levelLine + "\n"
            + lines);
    // The file gets only the messages that passed, never the opening or level lines.
    QCOMPARE(readLogFile(), lines);
}

void LogWidgetTest::levelOutsideRangeAddsNoLineAndSilencesAll()
{
    freshLogsDirectory();
    VXLogWidgetPC log(nullptr, 0, "");
    const QString before = log.textEdit->toPlainText();
    // Level 5 is above every priority used, so nothing passes; no level line is added and no file
    // is made.
    log.setLogLevel(5);
    QCOMPARE(log.logLevel, 5);
    for (int priority = 0; priority <= 3; ++priority)
        log.logMessage("dropped", priority);
    QCOMPARE(log.textEdit->toPlainText(), before);
    QVERIFY(!QFile::exists(LogFile));

    // A negative level adds no line either, and lets every message through.
    log.setLogLevel(-1);
    log.logMessage("kept", 0);
    QCOMPARE(log.textEdit->toPlainText(), before + " kept\n");
}

void LogWidgetTest::criticalLinesAreRed()
{
    freshLogsDirectory();
    VXLogWidgetPC log(nullptr, 0, "");
    log.logMessage("plain", 0);
    log.logMessage("critical", 3);
    log.logMessage("after", 2);
    QCOMPARE(lineColors(log.textEdit),
        (QList<QColor> { Qt::black, Qt::black, Qt::black, Qt::red, Qt::black }));
    QCOMPARE(readLogFile(), QString(" plain\n critical\n after\n"));
}

void LogWidgetTest::fileIsAppended()
{
    freshLogsDirectory();
    {
        QFile earlier(LogFile);
        // The inner scope closes this file before the widget opens it, so the earlier line is on
        // disk.
        QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Text));
        earlier.write("from an earlier run\n");
    }
    VXLogWidgetPC log(nullptr, 0, "");
    log.logMessage("first", 0);
    // The earlier content stays in front: the widget appends.
    QCOMPARE(readLogFile(), QString("from an earlier run\n first\n"));
    // Each line is on disk as soon as it is logged.
    log.logMessage("second", 1);
    QCOMPARE(readLogFile(), QString("from an earlier run\n first\n second\n"));
}

void LogWidgetTest::noFileWithoutLogsDirectory()
{
    // No mkdir here: the widget must neither create the directory nor fail.
    QDir("Logs").removeRecursively();
    VXLogWidgetPC log(nullptr, 0, "");
    log.logMessage("only in the view", 0);
    QVERIFY(log.textEdit->toPlainText().endsWith(" only in the view\n"));
    QVERIFY(!QFile::exists(LogFile));
    QVERIFY(!QDir("Logs").exists());

    // The next message tries the file again.
    QVERIFY(QDir().mkdir("Logs"));
    log.logMessage("now on disk", 0);
    QCOMPARE(readLogFile(), QString(" now on disk\n"));
}

void LogWidgetTest::timeStampInFront()
{
    freshLogsDirectory();
    // With "hh:mm:ss" a line reads, for example, "12:34:56 stamped", the stamp before the
    // message's leading space.
    VXLogWidgetPC log(nullptr, 0, "hh:mm:ss");
    QCOMPARE(log.dateTimeFormat, QString("hh:mm:ss"));
    log.logMessage("stamped", 0);
    const QRegularExpression stamped("^\\d\\d:\\d\\d:\\d\\d stamped$");
    const QStringList lines = log.textEdit->toPlainText().split('\n', Qt::SkipEmptyParts);
    // Two opening lines and the message; SkipEmptyParts drops the empty part after the last
    // newline.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d Log Widget 0.2")),
        qPrintable(lines[0]));
    QVERIFY2(stamped.match(lines[2]).hasMatch(), qPrintable(lines[2]));
    QVERIFY(stamped.match(readLogFile().trimmed()).hasMatch());

    // The new format holds from the next message on, giving a four-digit year in front.
    log.setDateTimeFormat("yyyy");
    log.logMessage("year", 0);
    QVERIFY(log.textEdit->toPlainText().endsWith(
        QString::number(QDate::currentDate().year()) + " year\n"));
}

void LogWidgetTest::resetLogEmptiesViewOnly()
{
    freshLogsDirectory();
    // Level 2 here, so the priority 3 message passes.
    VXLogWidgetPC log(nullptr, 2, "");
    log.logMessage("kept on disk", 3);
    log.resetLog();
    // Only the first opening line comes back: the level line does not, while logLevel and the file
    // stay as they were.
    QCOMPARE(log.textEdit->toPlainText(), QString(" Log Widget 0.2 - Initialized\n"));
    QCOMPARE(log.logLevel, 2);
    QCOMPARE(readLogFile(), QString(" kept on disk\n"));
}

void LogWidgetTest::textViewKeepsMargin()
{
    VXLogWidgetPC log(nullptr, 0, "");
    log.resize(400, 300);
    // Sent by hand, because a widget that is not shown gets no resize event from resize alone.
    QResizeEvent resize(QSize(400, 300), QSize());
    QApplication::sendEvent(&log, &resize);
    // A 5-pixel margin on each side: 400 - 10 = 390 wide, and right() = 5 + 390 - 1 = 394.
    QCOMPARE(log.textEdit->geometry(), QRect(5, 5, 390, 290));
    QCOMPARE(log.textEdit->geometry().right(), 400 - 6);
    QCOMPARE(log.textEdit->geometry().bottom(), 300 - 6);

    log.show();
    log.resize(250, 120);
    // Now shown, the resize event comes through the event loop, so QTRY_COMPARE waits: 250 - 10 =
    // 240, 120 - 10 = 110.
    QTRY_COMPARE(log.textEdit->geometry(), QRect(5, 5, 240, 110));
}

QTEST_MAIN(LogWidgetTest)
#include "LogWidgetTest.moc"

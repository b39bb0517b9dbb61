/*
 * Clicks the game window's save and load controls, Label7 and Label5, then checks the state, the
 * status line, the log and the disk. Both tests build a GameFixture with its own folder and let
 * startPlaying give it telling values. One saves, spoils the state and loads it back. The other
 * runs from a table: it puts an obstacle at a path, clicks, and expects a message, a logged
 * reason, and a game and disk left as they were.
 */
#include "map/map_surface.h"
#include "save/save_file.h"
#include "tests/game_printing.h"
#include "tests/ordinary_user.h"
#include "tests/pipe_watchdog.h"
#include "tests/widget_doubles.h"
#include "ui/sprites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <optional>
#include <vector>

#include <sys/stat.h>

using namespace tessara;
using tessara::test::GameFixture;
using tessara::test::OrdinaryUser;
using tessara::test::PipeWatchdog;
using tessara::test::savedPart;

namespace {

// A game running past its funding step, with something built and the pointer and the
// palette somewhere of their own. False when the funding step never ran.
[[nodiscard]] bool startPlaying(GameFixture& game)
{
    if (!tessara::test::startFundedGame(game))
        return false;
    game.state.cityMap[std::size_t(cellIndex(7, 4))] = 1;
    game.state.month = 6;
    game.state.monthName = "June";
    game.state.year = 2009;
    game.state.population = 123;
    game.state.money = -96;
    game.state.serviceCount = 2;
    game.state.lastYearIncome = -40;
    // The failure test expects 8 here still after the click; the load test changes it to 12 before
    // loading and expects 12 to stay.
    game.state.selectedTile = 8;
    game.state.cursorCol = 30;
    game.state.cursorRow = 20;
    return true;
}

void click(GameFixture& game, const char* label)
{
    QTest::mouseClick(game.child(label), Qt::LeftButton);
}

// Every message logged while it lives, as "category level: text".
class LogRecorder {
public:
    // The handler goes in from the initialiser list. s_recorder is one pointer for the whole
    // class, so no two recorders may live at once: the second's destructor would clear the pointer
    // under the first.
    LogRecorder()
        : m_previous(install(this))
    {}
    ~LogRecorder()
    {
        // The old handler returns before the pointer is cleared, because record() uses s_recorder
        // without a null check.
        qInstallMessageHandler(m_previous);
        s_recorder = nullptr;
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    QStringList lines;

private:
    static QtMessageHandler install(LogRecorder* recorder)
    {
        s_recorder = recorder;
        return qInstallMessageHandler(record);
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Indexed by QtMsgType, whose values run debug 0, warning 1, critical 2, fatal 3, info 4,
        // which is why info comes last.
        static const char* const levels[] = {"debug", "warning", "critical", "fatal", "info"};
        s_recorder->lines << QStringLiteral("%1 %2: %3")
                                 .arg(QString::fromLatin1(context.category),
                                      QString::fromLatin1(levels[type]), text);
    }

    static inline LogRecorder* s_recorder = nullptr;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

class Form1SaveTest : public QObject {
    Q_OBJECT
private slots:
    void loadRestoresTheGameButNotThePointerOrPalette();
    void failureShowsItsMessageAndKeepsTheGame_data();
    void failureShowsItsMessageAndKeepsTheGame();
};

void Form1SaveTest::loadRestoresTheGameButNotThePointerOrPalette()
{
    GameFixture game;
    QVERIFY(startPlaying(game));
    const SavedGame saved = game.state;

    click(game, "Label7");
    auto* status = game.child<QLabel>("STATUSBAR");
    QVERIFY(!status->isVisible()); // a save that works says nothing
    QFile file(QDir(game.folder.path()).filePath("SaveData/save.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), writeSave(game.state));

    // Spoils values that the save holds, so a load that did nothing would fail the comparison with
    // saved below. The tile and the cursor must instead keep these new values, 12, 3 and 1, and
    // not return to 8, 30 and 20.
    game.state.cityMap.fill(0);
    game.state.population = 0;
    game.state.month = 2;
    game.state.money = 5;
    game.state.selectedTile = 12;
    game.state.cursorCol = 3;
    game.state.cursorRow = 1;
    click(game, "Label5");

    QVERIFY(!status->isVisible());
    QCOMPARE(savedPart(game.state), saved);
    QCOMPARE(game.state.selectedTile, TileCode(12));
    QCOMPARE(game.state.cursorCol, 3);
    QCOMPARE(game.state.cursorRow, std::int16_t(1));
    QCOMPARE(game.child<QLabel>("PopC")->text(), QString("123"));
    // The loaded park is painted at once.
    const QImage map = game.child<MapSurface>("PB")->picture();
    QCOMPARE(map.copy(7 * kCellPixels, 4 * kCellPixels, 13, 13), Sprites().picture("Pp(0)"));
}

enum class Made { Nothing, BrokenFile, Pipe, ReadOnlySave, Month13 };
Q_DECLARE_METATYPE(Made)

void Form1SaveTest::failureShowsItsMessageAndKeepsTheGame_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("path"); // made before the command
    QTest::addColumn<Made>("made");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason"); // logged after the message, the path before it

    const QString cannotSave = "The game could not be saved!";
    const QString cannotLoad = "The saved game could not be loaded!";
    QTest::newRow("save into a SaveData that is a file")
        << "Label7"
        << "SaveData" << Made::BrokenFile << cannotSave << "SaveData: Not a directory";
    QTest::newRow("load without a save") << "Label5"
                                         << "SaveData/save.dat" << Made::Nothing << cannotLoad
                                         << "SaveData/save.dat: No such file or directory";
    QTest::newRow("load of a broken save")
        << "Label5"
        << "SaveData/save.dat" << Made::BrokenFile << cannotLoad
        << "SaveData/save.dat: not a well-formed save at line 2: the file ends before it";
    // The number is the line where the month stands in a written save, so adding or removing lines
    // before it changes this row.
    QTest::newRow("load of a month above 12")
        << "Label5"
        << "SaveData/save.dat" << Made::Month13 << cannotLoad
        << "SaveData/save.dat: not a well-formed save at line 1361: a month above 12";
    QTest::newRow("save over a named pipe") << "Label7"
                                            << "SaveData/save.dat" << Made::Pipe << cannotSave
                                            << "SaveData/save.dat: not a regular file";
    QTest::newRow("load of a named pipe") << "Label5"
                                          << "SaveData/save.dat" << Made::Pipe << cannotLoad
                                          << "SaveData/save.dat: not a regular file: a named pipe";
    QTest::newRow("save over a read-only save")
        << "Label7"
        << "SaveData/save.dat" << Made::ReadOnlySave << cannotSave
        << "SaveData/save.dat: Permission denied";
}

void Form1SaveTest::failureShowsItsMessageAndKeepsTheGame()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    QFETCH(Made, made);
    QFETCH(QString, message);
    QFETCH(QString, reason);

    GameFixture game;
    QVERIFY(startPlaying(game));
    const QDir folder(game.folder.path());
    const QByteArray file = QFile::encodeName(folder.filePath(path));
    // The path SaveData has "." as its parent, which exists already; for SaveData/save.dat this
    // makes the directory.
    if (made != Made::Nothing)
        QVERIFY(folder.mkpath(QFileInfo(path).path()));
    // Stays empty for Nothing and Pipe, and so also tells the steps below whether there is a file
    // to write and later to compare.
    QByteArray bytes;
    switch (made) {
    case Made::Nothing:
        break;
    case Made::Pipe:
        QCOMPARE(::mkfifo(file.constData(), 0600), 0);
        break;
    case Made::BrokenFile:
        bytes = " 1 \r\n";
        break;
    case Made::ReadOnlySave:
        bytes = QByteArray::fromStdString(writeSave(SavedGame{}));
        break;
    case Made::Month13: {
        SavedGame saved;
        saved.month = 13;
        bytes = QByteArray::fromStdString(writeSave(saved));
        break;
    }
    }
    if (!bytes.isEmpty()) {
        // Leaving this block closes the file, which flushes the bytes to disk before the click.
        QFile out(folder.filePath(path));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Root may write to a file whatever its permission bits say, so the read-only row has to run
    // as an ordinary user. Permissions and ownership are settled before the switch.
    std::optional<OrdinaryUser> player;
    if (made == Made::ReadOnlySave) {
        QVERIFY(QFile::setPermissions(folder.filePath(path),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        for (const QString& name : {QString(), QString("SaveData"), path})
            OrdinaryUser::giveToPlayer(QFile::encodeName(folder.filePath(name)).toStdString());
        player.emplace();
        QVERIFY(player->ordinary());
    }
    const SavedGame before = game.state;

    // Starts after the setup, since the comparison below allows exactly one logged line.
    LogRecorder log;
    {
        // Opening a pipe to read normally blocks until a writer comes, and the click runs in this
        // thread, so without the watchdog a game that waited there would hang the test.
        std::optional<PipeWatchdog> watchdog;
        if (made == Made::Pipe)
            watchdog.emplace(file.toStdString());
        click(game, command.toLatin1().constData());
        QVERIFY2(!watchdog || !watchdog->fired(), "the game waited for a writer on the pipe");
    }
    player.reset();

    auto* status = game.child<QLabel>("STATUSBAR");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), message);
    // The status line's words, then where and why, under the save's own category.
    QCOMPARE(log.lines,
             QStringList{"tessara.save warning: " + message + " " +
                         QFile::decodeName(QFile::encodeName(folder.path())) + "/" + reason});
    QCOMPARE(savedPart(game.state), before);
    QCOMPARE(game.state.selectedTile, TileCode(8));
    // startPlaying sets the population to 123 without touching the label, so the label stays empty
    // unless something redraws it, as a load that works does.
    QCOMPARE(game.child<QLabel>("PopC")->text(), QString());
    if (made == Made::Pipe) {
        // lstat looks at the name without opening it, so it does not wait for a writer, and it
        // shows whether the pipe was replaced by a regular file.
        struct stat info = {};
        QCOMPARE(::lstat(file.constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
    if (!bytes.isEmpty()) {
        QFile kept(folder.filePath(path));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
    }
}

QTEST_MAIN(Form1SaveTest)
#include "test_form1_save.moc"

#include "map/map_surface.h"
#include "save/save_file.h"
#include "tests/game_printing.h"
#include "tests/pipe_watchdog.h"
#include "tests/widget_doubles.h"
#include "ui/sprites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace tessara;
using tessara::test::GameFixture;
using tessara::test::PipeWatchdog;
using tessara::test::savedPart;

namespace {

// A game running past its funding step, with something built and the pointer and the
// palette somewhere of their own.
void startPlaying(GameFixture& game)
{
    game.form.loadStep();
    QTRY_VERIFY(game.state.money);
    game.state.cityMap[std::size_t(cellIndex(7, 4))] = 1;
    game.state.month = 6;
    game.state.monthName = "June";
    game.state.year = 2009;
    game.state.population = 123;
    game.state.money = -96;
    game.state.serviceCount = 2;
    game.state.lastYearIncome = -40;
    game.state.selectedTile = 8;
    game.state.cursorCol = 30;
    game.state.cursorRow = 20;
}

void click(GameFixture& game, const char* label)
{
    QTest::mouseClick(game.child(label), Qt::LeftButton);
}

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
    startPlaying(game);
    const SavedGame saved = game.state;

    click(game, "Label7");
    auto* status = game.child<QLabel>("STATUSBAR");
    QVERIFY(!status->isVisible()); // a save that works says nothing
    QFile file(QDir(game.folder.path()).filePath("SaveData/save.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), writeSave(game.state));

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

void Form1SaveTest::failureShowsItsMessageAndKeepsTheGame_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("path"); // made before the command; empty: nothing
    QTest::addColumn<bool>("pipe");    // a named pipe there, else a broken file
    QTest::addColumn<QString>("message");

    const QString cannotSave = "The game could not be saved!";
    const QString cannotLoad = "The saved game could not be loaded!";
    QTest::newRow("save into a SaveData that is a file") << "Label7"
                                                         << "SaveData" << false << cannotSave;
    QTest::newRow("load without a save") << "Label5" << QString() << false << cannotLoad;
    QTest::newRow("load of a broken save") << "Label5"
                                           << "SaveData/save.dat" << false << cannotLoad;
    QTest::newRow("save over a named pipe") << "Label7"
                                            << "SaveData/save.dat" << true << cannotSave;
    QTest::newRow("load of a named pipe") << "Label5"
                                          << "SaveData/save.dat" << true << cannotLoad;
}

void Form1SaveTest::failureShowsItsMessageAndKeepsTheGame()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    QFETCH(bool, pipe);
    QFETCH(QString, message);

    GameFixture game;
    startPlaying(game);
    const QDir folder(game.folder.path());
    const QByteArray made = QFile::encodeName(folder.filePath(path));
    if (!path.isEmpty()) {
        QVERIFY(folder.mkpath(QFileInfo(path).path()));
        if (pipe) {
            QCOMPARE(::mkfifo(made.constData(), 0600), 0);
        } else {
            QFile file(folder.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(" 1 \r\n");
        }
    }
    const SavedGame before = game.state;

    {
        std::optional<PipeWatchdog> watchdog;
        if (pipe)
            watchdog.emplace(made.toStdString());
        click(game, command.toLatin1().constData());
        QVERIFY2(!watchdog || !watchdog->fired(), "the game waited for a writer on the pipe");
    }

    auto* status = game.child<QLabel>("STATUSBAR");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), message);
    QCOMPARE(savedPart(game.state), before);
    QCOMPARE(game.state.selectedTile, TileCode(8));
    QCOMPARE(game.child<QLabel>("PopC")->text(), QString());
    if (pipe) {
        struct stat info {};
        QCOMPARE(::lstat(made.constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }
}

QTEST_MAIN(Form1SaveTest)
#include "test_form1_save.moc"

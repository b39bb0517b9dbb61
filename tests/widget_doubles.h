#pragma once

// Stand-ins for the windows' outside world, shared by the widget tests.

#include "core/game_state.h"
#include "save/save_slot.h"
#include "sound/sound_player.h"
#include "tests/test_doubles.h"
#include "ui/form1.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace tessara::test {

// Logs every call in order; stands in for the audio device.
class RecordingAudio final : public AudioOutput {
public:
    void play(const SoundClip& sound) override
    {
        calls << QStringLiteral("play ") + QString::fromStdString(sound->name);
    }
    void stop() override { calls << QStringLiteral("stop"); }

    QStringList calls;
};

// The main window's timers for a test, in the order of the game's own: the funding step,
// the status line's hiding and the population loss short enough to see them fire; the
// month step and the traffic sound a minute, so neither comes unless the test asks.
inline constexpr TimerIntervals kQuickTimers{.month = 60000,
                                             .funding = 1,
                                             .trafficFirst = 60000,
                                             .trafficRepeat = 60000,
                                             .status = 5,
                                             .populationLoss = 5};

// Runs the event loop until `done` holds when the loop goes idle, so the labels have been
// refreshed after whatever made it hold, as the game's own loop refreshes them; QTest::qWait
// and the QTRY_ macros never let the loop block, so they never refresh the labels. The
// limit is one only a broken game reaches. Returns whether `done` held.
template <typename Condition>
[[nodiscard]] bool runEventLoopUntil(Condition done, int limitMilliseconds = 30000)
{
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&] {
                         if (done())
                             loop.quit();
                     });
    QTimer::singleShot(limitMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Runs the event loop until it has handled what is pending and goes idle once.
inline void runEventLoopUntilIdle()
{
    [[maybe_unused]] const bool idle = runEventLoopUntil([] { return true; });
}

// Ticks a timer as its interval running out would: a one-shot stops first. A test that
// steps the game this way gets exactly the steps it asks for, however loaded the machine;
// a short interval would give as many as the event loop happened to let through.
[[nodiscard]] inline bool tick(QTimer* timer)
{
    if (timer->isSingleShot())
        timer->stop();
    return QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// A program folder of its own, holding copies of the sounds built beside the tests.
inline std::filesystem::path programFolderIn(const QTemporaryDir& folder)
{
    const QDir built(QCoreApplication::applicationDirPath() + QStringLiteral("/Sound"));
    QDir(folder.path()).mkdir(QStringLiteral("Sound"));
    for (const QString& name : built.entryList({QStringLiteral("*.wav")}, QDir::Files))
        QFile::copy(built.filePath(name), folder.path() + QStringLiteral("/Sound/") + name);
    return QFile::encodeName(folder.path()).toStdString();
}

// A main window over its own state, program folder, draws and audio.
struct GameFixture {
    explicit GameFixture(const TimerIntervals& timers = kQuickTimers)
        : form(state, GameServices{program / "Sound", program / "SaveData", random, audio, timers})
    {}

    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return form.findChild<T*>(QString::fromLatin1(name), Qt::FindChildrenRecursively);
    }

    QTemporaryDir folder;
    std::filesystem::path program = programFolderIn(folder); // Sound/, and SaveData/ once saved
    GameState state;
    ScriptedRandom random;
    RecordingAudio audio;
    Form1 form;
};

// Opens the game's window and runs the event loop past the funding step, which the quick
// timers bring a moment later; the calendar stays stopped until the test runs it. False,
// with a warning, when the funding step never came: a test cannot go on from there.
[[nodiscard]] inline bool startFundedGame(GameFixture& game)
{
    game.form.loadStep();
    if (runEventLoopUntil([&] { return game.state.money.has_value(); }))
        return true;
    qWarning("the funding step never ran");
    return false;
}

// As startFundedGame, and the window active too, as a desktop makes a window it opens, so
// that the keyboard reaches it.
[[nodiscard]] inline bool startActiveGame(GameFixture& game)
{
    if (!startFundedGame(game))
        return false;
    if (QTest::qWaitForWindowActive(&game.form, 30000))
        return true;
    qWarning("the main window never became active");
    return false;
}

// Which of the main window's three commands a test's steps ran.
enum class Command {
    None,
    Load,
    Save,
    Exit,
    Unclear, // more than one ran, or the saved game can no longer be read
};

// Names the command in a failed comparison.
inline char* toString(Command command)
{
    constexpr const char* names[] = {"None", "Load", "Save", "Exit", "Unclear"};
    return qstrdup(names[int(command)]);
}

// Tells which command ran by what each leaves: as the witness is made, a saved game of 2031
// goes on disk beside the running game of 2005, so a save puts 2005 on disk, a load brings
// 2031 back and an exit ends the game. The fixture must outlive it.
class CommandWitness {
public:
    explicit CommandWitness(GameFixture& game)
        : m_game(game)
        , m_ended(&game.form, &Form1::gameEnded)
    {
        GameState saved;
        saved.money = 777;
        saved.year = 2031;
        saved.month = 3;
        saved.monthName = "March";
        m_ready = bool(saveGame(game.program / "SaveData", saved));
    }

    // Whether the game of 2031 went on disk: without it no command can be told.
    [[nodiscard]] bool ready() const { return m_ready; }

    Command ran() const
    {
        GameState onDisk;
        if (!loadGame(m_game.program / "SaveData", onDisk))
            return Command::Unclear;
        const bool saved = onDisk.year == 2005;
        const bool loaded = m_game.state.year == 2031;
        const auto exits = m_ended.count();
        if (int(saved) + int(loaded) + exits > 1)
            return Command::Unclear;
        return saved    ? Command::Save
               : loaded ? Command::Load
               : exits  ? Command::Exit
                        : Command::None;
    }

private:
    const GameFixture& m_game;
    QSignalSpy m_ended;
    bool m_ready = false;
};

} // namespace tessara::test

Q_DECLARE_METATYPE(tessara::test::Command)

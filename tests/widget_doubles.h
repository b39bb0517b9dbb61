#pragma once

// Stand-ins for the windows' outside world, shared by the widget tests.

#include "core/game_state.h"
#include "tests/test_doubles.h"
#include "ui/form1.h"
#include "ui/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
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

// Runs the event loop for a while, letting it go idle (and so refresh the labels) as the
// game's own loop does; QTest::qWait never lets it block.
inline void runEventLoop(int milliseconds = 20)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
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

} // namespace tessara::test

#include "sound/alert_tone.h"
#include "sound/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <map>

#include <sys/stat.h>

using namespace tessara;

namespace {

// The line the player tells for a file it cannot play, the folder left out.
QString told(const char* file, const char* why)
{
    return QStringLiteral("told %1: %2; the alert tone plays instead")
        .arg(QLatin1String(file), QLatin1String(why));
}

// Logs every call in order; stands in for the audio device.
class RecordingOutput final : public AudioOutput {
public:
    void play(const SoundClip& sound) override
    {
        calls << QStringLiteral("play ") + QString::fromStdString(sound->name);
    }
    void stop() override { calls << QStringLiteral("stop"); }

    QStringList calls;
};

// What a WAV file says about itself, read chunk by chunk.
struct WavInfo {
    bool valid = false;
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray data;
};

// The little-endian number of `width` bytes (at most 4) at `at`, which the caller has
// checked lie inside `bytes`. Read byte by byte: through a pointer into the array GCC's
// sanitizer build cannot see the caller's check and warns of a read past an empty array.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

WavInfo readWav(const QByteArray& bytes)
{
    WavInfo info;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return info;
    }
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = littleEndian(bytes, at + 4, 4);
        const qsizetype body = at + 8;
        if (at + 8 + qsizetype(size) > bytes.size()) {
            return info;
        }
        if (id == "fmt " && size >= 16) {
            info.format = int(littleEndian(bytes, body, 2));
            info.channels = int(littleEndian(bytes, body + 2, 2));
            info.sampleRate = int(littleEndian(bytes, body + 4, 4));
            info.bitsPerSample = int(littleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            info.data = bytes.mid(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    info.valid = haveFormat && !info.data.isEmpty();
    return info;
}

int sampleAt(const QByteArray& data, qsizetype index)
{
    return qint16(littleEndian(data, 2 * index, 2));
}

// Writes bytes into a new file at path. False when it could not.
[[nodiscard]] bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

enum class Action { Load, Play, Remove };

// A step of a row: what is done with one file of the temporary folder.
struct Step {
    Action action = Action::Load;
    const char* file = "";
};

} // namespace

Q_DECLARE_METATYPE(Step)

class TestSoundPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsOneSoundAtATimeAndFallsBackToTheAlert_data();
    void playsOneSoundAtATimeAndFallsBackToTheAlert();
    void shippedSoundsAreSensibleWavFiles_data();
    void shippedSoundsAreSensibleWavFiles();

private:
    QTemporaryDir m_dir;
};

void TestSoundPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Two playable files, plus the ways a file can fail to be one. Permissions
    // would prove nothing here: the tests may run as root.
    const QString generated = QCoreApplication::applicationDirPath() + "/Sound/";
    QVERIFY(QFile::copy(generated + "Beep.wav", m_dir.filePath("a.wav")));
    QVERIFY(QFile::copy(generated + "Traffic.wav", m_dir.filePath("b.wav")));
    QVERIFY(writeFile(m_dir.filePath("empty.wav"), {}));
    QVERIFY(writeFile(m_dir.filePath("garbage.wav"), "RIFFxxxxAVI LIST this is no sound at all"));
    // Beep.wav less its last 1000 bytes: the header still promises them.
    QFile beep(generated + "Beep.wav");
    QVERIFY(beep.open(QIODevice::ReadOnly));
    const QByteArray whole = beep.readAll();
    QVERIFY(writeFile(m_dir.filePath("cut.wav"), whole.left(whole.size() - 1000)));
    // A well-formed WAV file of 5 MiB of silence: more than the player takes.
    QByteArray huge = whole.left(44);
    const quint32 dataBytes = 5u << 20;
    qToLittleEndian<quint32>(36 + dataBytes, huge.data() + 4);
    qToLittleEndian<quint32>(dataBytes, huge.data() + 40);
    huge.append(QByteArray(dataBytes, '\0'));
    QVERIFY(writeFile(m_dir.filePath("huge.wav"), huge));
}

void TestSoundPlayer::playsOneSoundAtATimeAndFallsBackToTheAlert_data()
{
    // Steps: load has the player read a file of the temporary folder, play plays what that
    // file's load gave, remove deletes the file. Expected: the output's calls.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("expected");

    using enum Action;
    QTest::newRow("a WAV file plays itself")
        << QList<Step>{{Load, "a.wav"}, {Play, "a.wav"}} << QStringList{"stop", "play a.wav"};
    QTest::newRow("a second sound cuts off the first")
        << QList<Step>{{Load, "a.wav"},
                       {Load, "b.wav"},
                       {Play, "a.wav"},
                       {Play, "b.wav"},
                       {Play, "a.wav"}}
        << QStringList{"stop", "play a.wav", "stop", "play b.wav", "stop", "play a.wav"};
    QTest::newRow("a sound is read once: it plays after its file is gone")
        << QList<Step>{{Load, "a.wav"}, {Remove, "a.wav"}, {Play, "a.wav"}, {Play, "a.wav"}}
        << QStringList{"stop", "play a.wav", "stop", "play a.wav"};
    QTest::newRow("a missing file plays the alert")
        << QList<Step>{{Load, "missing.wav"}, {Play, "missing.wav"}}
        << QStringList{told("missing.wav", "No such file or directory"), "stop", "play alert.wav"};
    QTest::newRow("a directory plays the alert")
        << QList<Step>{{Load, "folder.wav"}, {Play, "folder.wav"}}
        << QStringList{told("folder.wav", "not a regular file: a folder"), "stop",
                       "play alert.wav"};
    QTest::newRow("a named pipe plays the alert without waiting on it")
        << QList<Step>{{Load, "pipe.wav"}, {Play, "pipe.wav"}}
        << QStringList{told("pipe.wav", "not a regular file: a named pipe"), "stop",
                       "play alert.wav"};
    QTest::newRow("an empty file plays the alert")
        << QList<Step>{{Load, "empty.wav"}, {Play, "empty.wav"}}
        << QStringList{told("empty.wav", "not a WAV file the game plays: cut short, or not of "
                                         "uncompressed PCM or 32-bit float samples"),
                       "stop", "play alert.wav"};
    QTest::newRow("a file that is no WAV plays the alert")
        << QList<Step>{{Load, "garbage.wav"}, {Play, "garbage.wav"}}
        << QStringList{told("garbage.wav", "not a WAV file the game plays: cut short, or not of "
                                           "uncompressed PCM or 32-bit float samples"),
                       "stop", "play alert.wav"};
    QTest::newRow("a file cut short plays the alert")
        << QList<Step>{{Load, "cut.wav"}, {Play, "cut.wav"}}
        << QStringList{told("cut.wav", "not a WAV file the game plays: cut short, or not of "
                                       "uncompressed PCM or 32-bit float samples"),
                       "stop", "play alert.wav"};
    QTest::newRow("a file too large plays the alert")
        << QList<Step>{{Load, "huge.wav"}, {Play, "huge.wav"}}
        << QStringList{told("huge.wav", "larger than 4194304 bytes (5242924)"), "stop",
                       "play alert.wav"};
    QTest::newRow("the alert cuts off a sound and is cut off in turn")
        << QList<Step>{{Load, "a.wav"},
                       {Load, "cut.wav"},
                       {Play, "a.wav"},
                       {Play, "cut.wav"},
                       {Play, "a.wav"}}
        << QStringList{told("cut.wav", "not a WAV file the game plays: cut short, or not of "
                                       "uncompressed PCM or 32-bit float samples"),
                       "stop",
                       "play a.wav",
                       "stop",
                       "play alert.wav",
                       "stop",
                       "play a.wav"};
}

void TestSoundPlayer::playsOneSoundAtATimeAndFallsBackToTheAlert()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, expected);

    // Each row may delete files: it works on copies of its own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QVERIFY(QFile::copy(m_dir.filePath(name), folder.filePath(name)));
    QVERIFY(QDir(folder.path()).mkdir("folder.wav"));
    // A named pipe nobody writes to: reading it would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("pipe.wav")).constData(), 0600), 0);

    RecordingOutput output;
    const QString folderPrefix = folder.path() + "/";
    SoundPlayer player(output, [&](const std::string& problem) {
        output.calls << "told " + QString::fromStdString(problem).remove(folderPrefix);
    });
    std::map<QString, SoundClip> loaded;
    for (const Step& step : steps) {
        const QString name = QString::fromLatin1(step.file);
        const std::filesystem::path path = QFile::encodeName(folder.filePath(name)).toStdString();
        switch (step.action) {
        case Action::Load:
            loaded[name] = player.load(path);
            break;
        case Action::Play:
            player.play(loaded.at(name));
            break;
        case Action::Remove:
            QVERIFY(QFile::remove(folder.filePath(name)));
            break;
        }
    }
    QCOMPARE(output.calls, expected);
}

void TestSoundPlayer::shippedSoundsAreSensibleWavFiles_data()
{
    QTest::addColumn<QString>("path");    // empty: the alert tone's bytes compiled in
    QTest::addColumn<double>("shortest"); // seconds
    QTest::addColumn<double>("longest");

    const QString beside = QCoreApplication::applicationDirPath() + "/Sound/";
    QTest::newRow("Beep beside the program") << beside + "Beep.wav" << 0.12 << 0.2;
    QTest::newRow("Traffic beside the program") << beside + "Traffic.wav" << 4.0 << 6.0;
    QTest::newRow("alert built into the program") << QString() << 0.2 << 0.3;
}

void TestSoundPlayer::shippedSoundsAreSensibleWavFiles()
{
    QFETCH(QString, path);
    QFETCH(double, shortest);
    QFETCH(double, longest);

    QByteArray bytes;
    if (path.isEmpty()) {
        const std::span<const std::uint8_t> alert = alertToneWav();
        bytes = QByteArray(reinterpret_cast<const char*>(alert.data()), qsizetype(alert.size()));
    } else {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        bytes = file.readAll();
    }
    const WavInfo wav = readWav(bytes);
    QVERIFY(wav.valid);
    QCOMPARE(wav.format, 1); // PCM
    QCOMPARE(wav.channels, 1);
    QCOMPARE(wav.bitsPerSample, 16);
    QCOMPARE(wav.sampleRate, 22050);

    const qsizetype samples = wav.data.size() / 2;
    const double seconds = double(samples) / wav.sampleRate;
    QVERIFY2(seconds >= shortest && seconds <= longest, qPrintable(QString::number(seconds)));

    int peak = 0;
    for (qsizetype i = 0; i < samples; ++i) {
        peak = std::max(peak, std::abs(sampleAt(wav.data, i)));
    }
    // Clearly audible, and short of full scale, so nothing clips.
    QVERIFY2(peak > 8000 && peak < 32000, qPrintable(QString::number(peak)));
    // Starts and ends on silence, so cutting one off or starting one never clicks.
    QVERIFY(std::abs(sampleAt(wav.data, 0)) < 300);
    QVERIFY(std::abs(sampleAt(wav.data, samples - 1)) < 300);
}

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "test_sound_player.moc"

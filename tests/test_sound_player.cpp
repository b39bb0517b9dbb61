#include "ui/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

using namespace tessara;

namespace {

// Logs every call in order; stands in for the audio device.
class RecordingOutput final : public AudioOutput {
public:
    void play(const QUrl& source) override { calls << QStringLiteral("play ") + source.toString(); }
    void stop() override { calls << QStringLiteral("stop"); }

    // What the audio layer would do when a load fails in the background.
    void failLoading(const QUrl& source) const { reportLoadFailed(source); }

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
        const auto size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char* body = bytes.constData() + at + 8;
        if (at + 8 + qsizetype(size) > bytes.size()) {
            return info;
        }
        if (id == "fmt " && size >= 16) {
            info.format = qFromLittleEndian<quint16>(body);
            info.channels = qFromLittleEndian<quint16>(body + 2);
            info.sampleRate = int(qFromLittleEndian<quint32>(body + 4));
            info.bitsPerSample = qFromLittleEndian<quint16>(body + 14);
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
    return qFromLittleEndian<qint16>(data.constData() + 2 * index);
}

} // namespace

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
    QVERIFY(QDir(m_dir.path()).mkdir("folder.wav"));
    QFile empty(m_dir.filePath("empty.wav"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile garbage(m_dir.filePath("garbage.wav"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("RIFFxxxxAVI LIST this is no sound at all");
    garbage.close();
}

void TestSoundPlayer::playsOneSoundAtATimeAndFallsBackToTheAlert_data()
{
    // Steps: "play NAME" asks the player for a file of the temporary folder;
    // "fail NAME" has the output report, later, that NAME did not load.
    // Expected: the output's calls, with A, B and ALERT for the sources.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a WAV file plays itself")
        << QStringList{"play a.wav"} << QStringList{"stop", "play A"};
    QTest::newRow("a second sound cuts off the first")
        << QStringList{"play a.wav", "play b.wav", "play a.wav"}
        << QStringList{"stop", "play A", "stop", "play B", "stop", "play A"};
    QTest::newRow("a missing file plays the alert")
        << QStringList{"play missing.wav"} << QStringList{"stop", "play ALERT"};
    QTest::newRow("a directory plays the alert")
        << QStringList{"play folder.wav"} << QStringList{"stop", "play ALERT"};
    QTest::newRow("an empty file plays the alert")
        << QStringList{"play empty.wav"} << QStringList{"stop", "play ALERT"};
    QTest::newRow("a file that is no WAV plays the alert")
        << QStringList{"play garbage.wav"} << QStringList{"stop", "play ALERT"};
    QTest::newRow("a file that fails to load plays the alert")
        << QStringList{"play a.wav", "fail a.wav"}
        << QStringList{"stop", "play A", "stop", "play ALERT"};
    QTest::newRow("an alert that fails to load is not retried")
        << QStringList{"play missing.wav", "fail ALERT"} << QStringList{"stop", "play ALERT"};
    QTest::newRow("a late failure of a sound cut off leaves the new one alone")
        << QStringList{"play a.wav", "play b.wav", "fail a.wav"}
        << QStringList{"stop", "play A", "stop", "play B"};
}

void TestSoundPlayer::playsOneSoundAtATimeAndFallsBackToTheAlert()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    const auto urlOf = [this](const QString& name) {
        return name == "ALERT" ? SoundPlayer::alertTone()
                               : QUrl::fromLocalFile(m_dir.filePath(name));
    };
    RecordingOutput output;
    {
        SoundPlayer player(output);
        for (const QString& step : steps) {
            const QString name = step.section(' ', 1);
            if (step.startsWith("play ")) {
                player.play(m_dir.filePath(name));
            } else {
                output.failLoading(urlOf(name));
            }
        }
    }
    // Once the player is gone, a failure must no longer reach it.
    output.failLoading(urlOf("a.wav"));

    QStringList shown = output.calls;
    shown.replaceInStrings(urlOf("a.wav").toString(), "A");
    shown.replaceInStrings(urlOf("b.wav").toString(), "B");
    shown.replaceInStrings(SoundPlayer::alertTone().toString(), "ALERT");
    QCOMPARE(shown, expected);
}

void TestSoundPlayer::shippedSoundsAreSensibleWavFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("shortest"); // seconds
    QTest::addColumn<double>("longest");

    const QString beside = QCoreApplication::applicationDirPath() + "/Sound/";
    QTest::newRow("Beep beside the program") << beside + "Beep.wav" << 0.12 << 0.2;
    QTest::newRow("Traffic beside the program") << beside + "Traffic.wav" << 4.0 << 6.0;
    QTest::newRow("alert built into the program") << ":/sounds/alert.wav" << 0.2 << 0.3;
}

void TestSoundPlayer::shippedSoundsAreSensibleWavFiles()
{
    QFETCH(QString, path);
    QFETCH(double, shortest);
    QFETCH(double, longest);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const WavInfo wav = readWav(file.readAll());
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

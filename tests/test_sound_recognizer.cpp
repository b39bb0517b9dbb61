// The end-to-end suite's ear (tests/e2e/hearing) over recordings made here from the game's
// own sounds: the clips the game plays, cut off and followed the way its one voice does,
// resampled to the suite's 8 kHz as the sound server does, started anywhere in a frame.

#include "tests/e2e/hearing/sound_recognizer.h"
#include "ui/sound_player.h"
#include "ui/wav_sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>
#include <vector>

using namespace tessara;
using namespace tessara::hearing;

namespace {

// Mono samples in [-1, 1] at their own rate.
struct Clip {
    double rate = 0.0;
    std::vector<double> samples;
};

Clip clipOf(const PcmSound& pcm)
{
    Clip clip;
    clip.rate = pcm.rate;
    for (std::size_t at = 0; at + 1 < pcm.samples.size(); at += 2) {
        const auto value = std::int16_t(std::uint16_t(pcm.samples[at] | pcm.samples[at + 1] << 8));
        clip.samples.push_back(value / 32768.0);
    }
    return clip;
}

class SilentOutput final : public AudioOutput {
public:
    void play(const SoundClip&) override {}
    void stop() override {}
};

// What the game can play, read and decoded as it does: its two files, the alert tone
// built into it, and the 10 s tone at the beep's pitch that a test puts in Beep.wav's
// place. The files are 16-bit mono.
const std::map<QString, Clip>& clips()
{
    static const std::map<QString, Clip> all = [] {
        std::map<QString, Clip> made;
        const QString folder = QCoreApplication::applicationDirPath() + "/Sound/";
        for (const char* name : {"Beep", "Traffic"}) {
            QFile file(folder + name + ".wav");
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            const auto pcm =
                decodeWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size())));
            if (!pcm || pcm->format != SampleFormat::S16LE || pcm->channels != 1)
                qFatal("%s is not 16-bit mono", qPrintable(file.fileName()));
            made[QString::fromLatin1(name).toLower()] = clipOf(*pcm);
        }
        SilentOutput output;
        made["alert"] = clipOf(SoundPlayer(output).alertTone()->pcm);

        Clip tone{22050.0, std::vector<double>(22050 * 10)};
        const double fade = 0.005 * tone.rate;
        for (std::size_t i = 0; i < tone.samples.size(); ++i) {
            const double edge =
                std::min({1.0, double(i) / fade, double(tone.samples.size() - i) / fade});
            tone.samples[i] =
                0.6 * edge * std::sin(2.0 * std::numbers::pi * 1046.0 * i / tone.rate);
        }
        made["tone"] = tone;

        // Not the game's: noise and a tone of another pitch, which must be neither.
        Clip noise{22050.0, std::vector<double>(22050)};
        std::mt19937 engine(7);
        for (double& sample : noise.samples)
            sample = 0.5 * (double(engine() >> 8) / 8388608.0 - 1.0);
        made["noise"] = noise;
        Clip a4{22050.0, std::vector<double>(22050)};
        for (std::size_t i = 0; i < a4.samples.size(); ++i)
            a4.samples[i] = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / a4.rate);
        made["a440"] = a4;
        return made;
    }();
    return all;
}

// What the speakers carry when the game's one voice plays clips one after another, each
// cutting off the one before: "traffic@0.2 beep@1.05" plays the traffic sound at 0.2 s and
// the beep at 1.05 s in its place. "beep@1.05+20" leaves 20 ms of silence before the beep,
// as a stream that runs dry between the cut and the new sound does. At the clips' rate.
std::vector<double> perform(const QString& plays, double rate, double seconds)
{
    std::vector<double> out(std::size_t(seconds * rate));
    for (const QString& play : plays.split(' ', Qt::SkipEmptyParts)) {
        const QString name = play.section('@', 0, 0);
        const QString when = play.section('@', 1);
        const double at = when.section('+', 0, 0).toDouble();
        const double gap = when.section('+', 1).toDouble() / 1000.0;
        const Clip& clip = clips().at(name);
        const auto cut = std::size_t(std::lround(at * rate));
        std::fill(out.begin() + std::ptrdiff_t(std::min(cut, out.size())), out.end(), 0.0);
        const auto start = cut + std::size_t(std::lround(gap * rate));
        for (std::size_t i = 0; i < clip.samples.size() && start + i < out.size(); ++i)
            out[start + i] = clip.samples[i];
    }
    return out;
}

// The server's resampling to the recording's 8 kHz: a low-pass a little under the new
// Nyquist frequency (a Blackman-windowed sinc), then 16-bit samples. lead zero samples
// come first, so the recording's frames fall anywhere in the sound.
std::vector<std::int16_t> record(const std::vector<double>& in, double rate, int lead)
{
    constexpr double kCutoff = 3600.0;
    constexpr double kHalfWidth = 0.003; // s
    // The filter at every 1/256 of an input sample, looked up rather than worked out.
    constexpr int kSteps = 256;
    const auto reach = int(std::ceil(kHalfWidth * rate));
    std::vector<double> filter(std::size_t(2 * reach * kSteps + 1));
    for (std::size_t i = 0; i < filter.size(); ++i) {
        const double t = (double(i) / kSteps - reach) / rate;
        if (std::abs(t) >= kHalfWidth)
            continue;
        const double x = 2.0 * kCutoff * t;
        const double sinc =
            x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * t / kHalfWidth) +
                              0.08 * std::cos(2.0 * std::numbers::pi * t / kHalfWidth);
        filter[i] = 2.0 * kCutoff / rate * sinc * window;
    }

    const double step = rate / kRecordingRate;
    const auto count = std::size_t(double(in.size()) / step);
    std::vector<std::int16_t> out(std::size_t(lead), 0);
    for (std::size_t n = 0; n < count; ++n) {
        const double centre = double(n) * step;
        double sum = 0.0;
        for (int k = int(centre) - reach + 1; k <= int(centre) + reach; ++k) {
            if (k < 0 || k >= int(in.size()))
                continue;
            const auto at = std::lround((double(k) - centre + reach) * kSteps);
            sum += in[std::size_t(k)] * filter[std::size_t(at)];
        }
        out.push_back(std::int16_t(std::lround(std::clamp(sum * 32767.0, -32768.0, 32767.0))));
    }
    return out;
}

// "kind@start+length" of each sound heard, in ms.
QStringList heard(const std::vector<std::int16_t>& recording)
{
    QStringList sounds;
    for (const HeardSound& sound : recognizeSounds(recording))
        sounds << QStringLiteral("%1@%2+%3")
                      .arg(QString::fromLatin1(kindName(sound.kind).data(),
                                               qsizetype(kindName(sound.kind).size())))
                      .arg(sound.startMs)
                      .arg(sound.lengthMs);
    return sounds;
}

// Whether what was heard is what was expected, each start and length within the
// tolerance: a 10 ms frame either way, and the resampling's edges.
bool matches(const QStringList& seen, const QStringList& expected)
{
    constexpr int kToleranceMs = 20;
    if (seen.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const auto split = [](const QString& sound) {
            return std::tuple(sound.section('@', 0, 0),
                              sound.section('@', 1).section('+', 0, 0).toInt(),
                              sound.section('+', 1).toInt());
        };
        const auto [kind, start, length] = split(seen[i]);
        const auto [wantKind, wantStart, wantLength] = split(expected[i]);
        if (kind != wantKind || std::abs(start - wantStart) > kToleranceMs ||
            std::abs(length - wantLength) > kToleranceMs)
            return false;
    }
    return true;
}

} // namespace

class TestSoundRecognizer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The sounds as the build makes them: what the rows below take for their lengths,
        // all at one rate, as perform() mixes them.
        for (const auto& [name, clip] : clips())
            QCOMPARE(clip.rate, 22050.0);
        QCOMPARE(clips().at("beep").samples.size(), std::size_t(3528));      // 160 ms
        QCOMPARE(clips().at("alert").samples.size(), std::size_t(5513));     // 250 ms
        QCOMPARE(clips().at("traffic").samples.size(), std::size_t(110250)); // 5 s
    }

    void tellsTheSoundsApart_data()
    {
        QTest::addColumn<QString>("plays");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("lead");
        QTest::addColumn<QStringList>("expected");

        // One sound alone, from its first audible frame to its last. The traffic sound
        // fades in and out, so its first and last 10 ms or so are below hearing.
        QTest::newRow("beep") << "beep@0.2" << 1.0 << 0 << QStringList{"beep@200+160"};
        QTest::newRow("alert") << "alert@0.2" << 1.0 << 0 << QStringList{"alert@200+250"};
        QTest::newRow("traffic") << "traffic@0.2" << 6.0 << 0 << QStringList{"traffic@210+4980"};
        QTest::newRow("long tone") << "tone@0.2" << 11.0 << 0 << QStringList{"tone@200+10000"};
        QTest::newRow("nothing") << "" << 2.0 << 0 << QStringList{};
        QTest::newRow("ten beeps 0.4 s apart")
            << "beep@0.2 beep@0.6 beep@1.0 beep@1.4 beep@1.8 beep@2.2 beep@2.6 beep@3.0 beep@3.4 "
               "beep@3.8"
            << 4.5 << 0
            << QStringList{"beep@200+160",  "beep@600+160",  "beep@1000+160", "beep@1400+160",
                           "beep@1800+160", "beep@2200+160", "beep@2600+160", "beep@3000+160",
                           "beep@3400+160", "beep@3800+160"};

        // A purchase during the traffic sound: the beep in its place, wherever the cut
        // falls in the sound, in a 10 ms frame of the recording, and wherever the
        // recording started. The traffic sound is a rumble with cars, tyres and at 2.85 s
        // a horn; at 4.5 s it is fading out.
        for (double into : {0.4, 0.8, 1.5, 2.9, 3.2, 4.5}) {
            const int cutMs = 200 + int(std::lround(into * 1000));
            QTest::addRow("beep cuts the traffic sound %.1f s into it", into)
                << QStringLiteral("traffic@0.2 beep@%1").arg(0.2 + into) << 6.0 << 0
                << QStringList{QStringLiteral("traffic@210+%1").arg(cutMs - 210),
                               QStringLiteral("beep@%1+160").arg(cutMs)};
        }
        for (int lead : {0, 29, 61}) {
            for (int eighth = 0; eighth < 8; ++eighth) {
                const double cut = 1.2 + eighth * 0.00125;
                const int leadMs = lead / 8;
                QTest::addRow("beep starts %d/8 into a traffic frame, recording from %d", eighth,
                              lead)
                    << QStringLiteral("traffic@0.2 beep@%1").arg(cut, 0, 'f', 5) << 2.0 << lead
                    << QStringList{QStringLiteral("traffic@%1+%2").arg(210 + leadMs).arg(1000 - 10),
                                   QStringLiteral("beep@%1+160").arg(1200 + leadMs)};
            }
        }
        // The stream may run dry for a moment between the cut and the beep.
        for (int gap : {5, 20}) {
            QTest::addRow("beep %d ms after the traffic sound is cut", gap)
                << QStringLiteral("traffic@0.2 beep@1.2+%1").arg(gap) << 2.0 << 0
                << QStringList{"traffic@210+990", QStringLiteral("beep@%1+160").arg(1200 + gap)};
        }
        QTest::newRow("alert cuts the traffic sound")
            << "traffic@0.2 alert@1.2" << 2.0 << 0
            << QStringList{"traffic@210+990", "alert@1200+250"};

        // The traffic sound coming while a beep or a long tone still plays: it fades in
        // from the cut.
        QTest::newRow("traffic sound cuts a beep")
            << "beep@0.2 traffic@0.29" << 6.0 << 0
            << QStringList{"beep@200+90", "traffic@290+4980"};
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double cut = 3.2 + eighth * 0.00125;
            QTest::addRow("traffic sound cuts a long tone %d/8 into a frame", eighth)
                << QStringLiteral("tone@0.2 traffic@%1").arg(cut, 0, 'f', 5) << 9.0 << 0
                << QStringList{"tone@200+3000", "traffic@3200+4970"};
        }

        // A beep cutting off a beep, just after it ended or well into it.
        for (int apart : {170, 160, 120, 80, 50}) {
            for (int eighth : {0, 3, 6}) {
                const double second = 0.2 + apart / 1000.0 + eighth * 0.00125;
                QTest::addRow("two beeps %d ms and %d/8 of a frame apart", apart, eighth)
                    << QStringLiteral("beep@0.2 beep@%1").arg(second, 0, 'f', 5) << 1.0 << 0
                    << QStringList{QStringLiteral("beep@200+%1").arg(std::min(apart, 160)),
                                   QStringLiteral("beep@%1+160").arg(200 + apart)};
            }
        }

        // What the game never plays is no sound of the game's.
        QTest::newRow("noise") << "noise@0.2" << 2.0 << 0 << QStringList{"other@200+1000"};
        QTest::newRow("a tone of another pitch")
            << "a440@0.2" << 2.0 << 0 << QStringList{"other@200+1000"};
    }

    void tellsTheSoundsApart()
    {
        QFETCH(QString, plays);
        QFETCH(double, seconds);
        QFETCH(int, lead);
        QFETCH(QStringList, expected);
        const double rate = clips().at("beep").rate;
        const QStringList seen = heard(record(perform(plays, rate, seconds), rate, lead));
        if (!matches(seen, expected))
            QFAIL(qPrintable(QStringLiteral("heard %1, expected %2 (each within 20 ms)")
                                 .arg(seen.join(' '), expected.join(' '))));
    }
};

QTEST_GUILESS_MAIN(TestSoundRecognizer)
#include "test_sound_recognizer.moc"

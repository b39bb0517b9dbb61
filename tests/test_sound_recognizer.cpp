// The end-to-end suite's ear (tests/e2e/hearing) over recordings made here from the game's
// own sounds: the clips the game plays, cut off and followed the way its one voice does,
// resampled to the suite's 8 kHz as the sound server does, started anywhere in a frame.

#include "sound/sound_player.h"
#include "sound/wav_sound.h"
#include "tests/e2e/hearing/sound_recognizer.h"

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

// What a recording is made from: the game's sounds, and two that are not the game's.
enum class Source { Beep, Traffic, Alert, Tone, Noise, A440 };

class SilentOutput final : public AudioOutput {
public:
    void play(const SoundClip&) override {}
    void stop() override {}
};

// What the game can play, read and decoded as it does: its two files, the alert tone
// built into it, and the 10 s tone at the beep's pitch that a test puts in Beep.wav's
// place. The files are 16-bit mono.
const std::map<Source, Clip>& clips()
{
    static const std::map<Source, Clip> all = [] {
        std::map<Source, Clip> made;
        const QString folder = QCoreApplication::applicationDirPath() + "/Sound/";
        for (const auto& [source, name] :
             {std::pair(Source::Beep, "Beep.wav"), std::pair(Source::Traffic, "Traffic.wav")}) {
            QFile file(folder + name);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            const auto pcm =
                decodeWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size())));
            if (!pcm || pcm->format != SampleFormat::S16LE || pcm->channels != 1)
                qFatal("%s is not 16-bit mono", qPrintable(file.fileName()));
            made[source] = clipOf(*pcm);
        }
        SilentOutput output;
        made[Source::Alert] = clipOf(SoundPlayer(output).alertTone()->pcm);

        Clip tone{22050.0, std::vector<double>(22050 * 10)};
        const double fade = 0.005 * tone.rate;
        for (std::size_t i = 0; i < tone.samples.size(); ++i) {
            const double edge =
                std::min({1.0, double(i) / fade, double(tone.samples.size() - i) / fade});
            tone.samples[i] =
                0.6 * edge * std::sin(2.0 * std::numbers::pi * 1046.0 * i / tone.rate);
        }
        made[Source::Tone] = tone;

        // Not the game's: noise and a tone of another pitch, which must be neither.
        Clip noise{22050.0, std::vector<double>(22050)};
        std::mt19937 engine(7);
        for (double& sample : noise.samples)
            sample = 0.5 * (double(engine() >> 8) / 8388608.0 - 1.0);
        made[Source::Noise] = noise;
        Clip a4{22050.0, std::vector<double>(22050)};
        for (std::size_t i = 0; i < a4.samples.size(); ++i)
            a4.samples[i] = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / a4.rate);
        made[Source::A440] = a4;
        return made;
    }();
    return all;
}

// One clip started at `at` seconds in place of what plays, `gapMs` of silence after the cut
// (as a stream that runs dry between the cut and the new sound gives).
struct Play {
    Source source = Source::Beep;
    double at = 0.0;
    int gapMs = 0;
};

// What the speakers carry when the game's one voice plays clips one after another, each
// cutting off the one before. At the clips' rate.
std::vector<double> perform(const QList<Play>& plays, double rate, double seconds)
{
    std::vector<double> out(std::size_t(seconds * rate));
    for (const Play& play : plays) {
        const Clip& clip = clips().at(play.source);
        const auto cut = std::size_t(std::lround(play.at * rate));
        std::fill(out.begin() + std::ptrdiff_t(std::min(cut, out.size())), out.end(), 0.0);
        const auto start = cut + std::size_t(std::lround(play.gapMs / 1000.0 * rate));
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

// A sound heard, or expected to be: its kind, start and length in ms.
struct Heard {
    SoundKind kind = SoundKind::Other;
    int startMs = 0;
    int lengthMs = 0;
};

QList<Heard> heard(const std::vector<std::int16_t>& recording)
{
    QList<Heard> sounds;
    for (const HeardSound& sound : recognizeSounds(recording))
        sounds << Heard{sound.kind, sound.startMs, sound.lengthMs};
    return sounds;
}

// "kind@start+length" of each sound, for a failure's message.
QString described(const QList<Heard>& sounds)
{
    QStringList parts;
    for (const Heard& sound : sounds) {
        const std::string_view name = kindName(sound.kind);
        parts << QStringLiteral("%1@%2+%3")
                     .arg(QString::fromLatin1(name.data(), qsizetype(name.size())))
                     .arg(sound.startMs)
                     .arg(sound.lengthMs);
    }
    return parts.join(' ');
}

// Whether what was heard is what was expected, each start and length within the
// tolerance: a 10 ms frame either way, and the resampling's edges.
bool matches(const QList<Heard>& seen, const QList<Heard>& expected)
{
    constexpr int kToleranceMs = 20;
    if (seen.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < seen.size(); ++i) {
        if (seen[i].kind != expected[i].kind ||
            std::abs(seen[i].startMs - expected[i].startMs) > kToleranceMs ||
            std::abs(seen[i].lengthMs - expected[i].lengthMs) > kToleranceMs)
            return false;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Play)
Q_DECLARE_METATYPE(Heard)

class TestSoundRecognizer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The sounds as the build makes them: what the rows below take for their lengths,
        // all at one rate, as perform() mixes them.
        for (const auto& [name, clip] : clips())
            QCOMPARE(clip.rate, 22050.0);
        QCOMPARE(clips().at(Source::Beep).samples.size(), std::size_t(3528));      // 160 ms
        QCOMPARE(clips().at(Source::Alert).samples.size(), std::size_t(5513));     // 250 ms
        QCOMPARE(clips().at(Source::Traffic).samples.size(), std::size_t(110250)); // 5 s
    }

    void tellsTheSoundsApart_data()
    {
        QTest::addColumn<QList<Play>>("plays");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("lead");
        QTest::addColumn<QList<Heard>>("expected");

        using enum Source;
        constexpr SoundKind kBeep = SoundKind::Beep, kAlert = SoundKind::Alert,
                            kTraffic = SoundKind::Traffic, kTone = SoundKind::Tone,
                            kOther = SoundKind::Other;

        // One sound alone, from its first audible frame to its last. The traffic sound
        // fades in and out, so its first and last 10 ms or so are below hearing.
        QTest::newRow("beep") << QList<Play>{{Beep, 0.2}} << 1.0 << 0
                              << QList<Heard>{{kBeep, 200, 160}};
        QTest::newRow("alert") << QList<Play>{{Alert, 0.2}} << 1.0 << 0
                               << QList<Heard>{{kAlert, 200, 250}};
        QTest::newRow("traffic") << QList<Play>{{Traffic, 0.2}} << 6.0 << 0
                                 << QList<Heard>{{kTraffic, 210, 4980}};
        QTest::newRow("long tone")
            << QList<Play>{{Tone, 0.2}} << 11.0 << 0 << QList<Heard>{{kTone, 200, 10000}};
        QTest::newRow("nothing") << QList<Play>{} << 2.0 << 0 << QList<Heard>{};
        QList<Play> tenBeeps;
        QList<Heard> tenHeard;
        for (int beep = 0; beep < 10; ++beep) {
            tenBeeps << Play{Beep, 0.2 + 0.4 * beep};
            tenHeard << Heard{kBeep, 200 + 400 * beep, 160};
        }
        QTest::newRow("ten beeps 0.4 s apart") << tenBeeps << 4.5 << 0 << tenHeard;

        // A purchase during the traffic sound: the beep in its place, wherever the cut
        // falls in the sound, in a 10 ms frame of the recording, and wherever the
        // recording started. The traffic sound is a rumble with cars, tyres and at 2.85 s
        // a horn; at 4.5 s it is fading out.
        for (double into : {0.4, 0.8, 1.5, 2.9, 3.2, 4.5}) {
            const int cutMs = 200 + int(std::lround(into * 1000));
            QTest::addRow("beep cuts the traffic sound %.1f s into it", into)
                << QList<Play>{{Traffic, 0.2}, {Beep, 0.2 + into}} << 6.0 << 0
                << QList<Heard>{{kTraffic, 210, cutMs - 210}, {kBeep, cutMs, 160}};
        }
        for (int lead : {0, 29, 61}) {
            for (int eighth = 0; eighth < 8; ++eighth) {
                const double cut = 1.2 + eighth * 0.00125;
                const int leadMs = lead / 8;
                QTest::addRow("beep starts %d/8 into a traffic frame, recording from %d", eighth,
                              lead)
                    << QList<Play>{{Traffic, 0.2}, {Beep, cut}} << 2.0 << lead
                    << QList<Heard>{{kTraffic, 210 + leadMs, 1000 - 10},
                                    {kBeep, 1200 + leadMs, 160}};
            }
        }
        // The stream may run dry for a moment between the cut and the beep.
        for (int gap : {5, 20}) {
            QTest::addRow("beep %d ms after the traffic sound is cut", gap)
                << QList<Play>{{Traffic, 0.2}, {Beep, 1.2, gap}} << 2.0 << 0
                << QList<Heard>{{kTraffic, 210, 990}, {kBeep, 1200 + gap, 160}};
        }
        QTest::newRow("alert cuts the traffic sound")
            << QList<Play>{{Traffic, 0.2}, {Alert, 1.2}} << 2.0 << 0
            << QList<Heard>{{kTraffic, 210, 990}, {kAlert, 1200, 250}};

        // The traffic sound coming while a beep or a long tone still plays: it fades in
        // from the cut.
        QTest::newRow("traffic sound cuts a beep")
            << QList<Play>{{Beep, 0.2}, {Traffic, 0.29}} << 6.0 << 0
            << QList<Heard>{{kBeep, 200, 90}, {kTraffic, 290, 4980}};
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double cut = 3.2 + eighth * 0.00125;
            QTest::addRow("traffic sound cuts a long tone %d/8 into a frame", eighth)
                << QList<Play>{{Tone, 0.2}, {Traffic, cut}} << 9.0 << 0
                << QList<Heard>{{kTone, 200, 3000}, {kTraffic, 3200, 4970}};
        }

        // A beep cutting off a beep, just after it ended or well into it.
        for (int apart : {170, 160, 120, 80, 50}) {
            for (int eighth : {0, 3, 6}) {
                const double second = 0.2 + apart / 1000.0 + eighth * 0.00125;
                QTest::addRow("two beeps %d ms and %d/8 of a frame apart", apart, eighth)
                    << QList<Play>{{Beep, 0.2}, {Beep, second}} << 1.0 << 0
                    << QList<Heard>{{kBeep, 200, std::min(apart, 160)}, {kBeep, 200 + apart, 160}};
            }
        }

        // What the game never plays is no sound of the game's.
        QTest::newRow("noise") << QList<Play>{{Noise, 0.2}} << 2.0 << 0
                               << QList<Heard>{{kOther, 200, 1000}};
        QTest::newRow("a tone of another pitch")
            << QList<Play>{{A440, 0.2}} << 2.0 << 0 << QList<Heard>{{kOther, 200, 1000}};
    }

    void tellsTheSoundsApart()
    {
        QFETCH(QList<Play>, plays);
        QFETCH(double, seconds);
        QFETCH(int, lead);
        QFETCH(QList<Heard>, expected);
        const double rate = clips().at(Source::Beep).rate;
        const QList<Heard> seen = heard(record(perform(plays, rate, seconds), rate, lead));
        if (!matches(seen, expected))
            QFAIL(qPrintable(QStringLiteral("heard %1, expected %2 (each within 20 ms)")
                                 .arg(described(seen), described(expected))));
    }
};

QTEST_GUILESS_MAIN(TestSoundRecognizer)
#include "test_sound_recognizer.moc"

#include "sound_recognizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace tessara::hearing {

namespace {

// Quieter frames are silence: a null sink's monitor gives true zeros, and the server's
// resampling leaves a few units around the edges of a sound.
constexpr int kPresent = 16;
// Quieter frames hold too little to say what they are: they go with the sound beside them.
constexpr int kClassifiable = 48;
// A sound must reach 1/30 of full scale somewhere to count; its pitch comes from such frames.
constexpr int kLoud = 1092;
// Frames of silence that end a sound.
constexpr int kEndingSilence = 3;
// Fewer frames of one pitch amid others are where two sounds meet or a stray, not a sound.
constexpr int kShortestRun = 3;
// A frame is of a pitch when at least this share of its energy lies at that pitch's
// frequencies: the beep and the alert give 0.9 and more, the traffic sound never 0.3.
constexpr double kPitchShare = 0.6;
// The beep's energy falls by a quarter each frame; a new beep sets in at more than twice
// the frame before, from the third frame of the first (the first frame may hold only
// the start of its attack).
constexpr double kOnsetRise = 2.0;
constexpr int kFirstOnsetFrame = 2;

// The beep's note and overtones; the alert's two notes with their octaves.
constexpr std::array kBeepHz = {1046.5, 2093.0, 3139.5};
constexpr std::array kHighHz = {880.0, 1760.0};
constexpr std::array kLowHz = {660.0, 1320.0};
// The traffic sound is a rumble: most of its energy lies below 250 Hz (the frame's lowest
// three bins, 0, 100 and 200 Hz), and no one bin holds nearly all of it as a tone's does.
constexpr int kBassBins = 3;
constexpr double kTrafficBass = 0.35;
constexpr double kToneBin = 0.85;

constexpr int kBins = kFrameSamples / 2 + 1;

constexpr int kShortestBeepMs = 40;
constexpr int kLongestBeepMs = 250;
constexpr int kLongestAlertMs = 350;
constexpr int kShortestTrafficMs = 200;

enum class Pitch { Quiet, Beep, High, Low, Noise };

struct Frame {
    int peak = 0;
    int crossings = 0;
    double beepEnergy = 0.0; // at the beep's frequencies, in squared sample units
    double bass = 0.0;       // share of the energy below 250 Hz
    double topBin = 0.0;     // the largest share in one bin of the frame's spectrum
    Pitch pitch = Pitch::Quiet;
};

// Cosine and sine of one frequency over a frame.
struct Probe {
    std::array<double, kFrameSamples> cosine{};
    std::array<double, kFrameSamples> sine{};
    double scale = 2.0; // power of a bin from |X|^2 / N: halved at 0 Hz and at Nyquist
};

Probe probeAt(double hz)
{
    Probe probe;
    for (int n = 0; n < kFrameSamples; ++n) {
        const double angle = 2.0 * std::numbers::pi * hz * n / kRecordingRate;
        probe.cosine[std::size_t(n)] = std::cos(angle);
        probe.sine[std::size_t(n)] = std::sin(angle);
    }
    return probe;
}

// The energy of the frame at the probe's frequency, in squared sample units summed over
// the frame: a steady sine there gives its whole energy.
double powerAt(std::span<const std::int16_t> frame, const Probe& probe)
{
    double re = 0.0;
    double im = 0.0;
    for (std::size_t n = 0; n < frame.size(); ++n) {
        re += frame[n] * probe.cosine[n];
        im += frame[n] * probe.sine[n];
    }
    return probe.scale * (re * re + im * im) / kFrameSamples;
}

class Analyser {
public:
    Analyser()
    {
        for (double hz : kBeepHz)
            m_beep.push_back(probeAt(hz));
        for (double hz : kHighHz)
            m_high.push_back(probeAt(hz));
        for (double hz : kLowHz)
            m_low.push_back(probeAt(hz));
        for (int bin = 0; bin < kBins; ++bin) {
            m_bins.push_back(probeAt(double(bin) * kRecordingRate / kFrameSamples));
            if (bin == 0 || bin == kBins - 1)
                m_bins.back().scale = 1.0;
        }
    }

    Frame analyse(std::span<const std::int16_t> samples) const
    {
        Frame frame;
        double energy = 0.0;
        for (std::size_t n = 0; n < samples.size(); ++n) {
            const int value = samples[n];
            frame.peak = std::max(frame.peak, std::abs(value));
            energy += double(value) * value;
            if (n > 0 && (value < 0) != (samples[n - 1] < 0))
                ++frame.crossings;
        }
        if (frame.peak < kPresent)
            return frame;
        frame.beepEnergy = sum(samples, m_beep);
        const double high = sum(samples, m_high);
        const double low = sum(samples, m_low);
        double bass = 0.0;
        for (int bin = 0; bin < kBins; ++bin) {
            const double power = powerAt(samples, m_bins[std::size_t(bin)]);
            if (bin < kBassBins)
                bass += power;
            frame.topBin = std::max(frame.topBin, power / energy);
        }
        frame.bass = bass / energy;
        if (frame.peak < kClassifiable)
            frame.pitch = Pitch::Quiet;
        else if (frame.beepEnergy >= kPitchShare * energy)
            frame.pitch = Pitch::Beep;
        else if (high >= kPitchShare * energy)
            frame.pitch = Pitch::High;
        else if (low >= kPitchShare * energy)
            frame.pitch = Pitch::Low;
        else
            frame.pitch = Pitch::Noise;
        return frame;
    }

private:
    static double sum(std::span<const std::int16_t> samples, const std::vector<Probe>& probes)
    {
        double total = 0.0;
        for (const Probe& probe : probes)
            total += powerAt(samples, probe);
        return total;
    }

    std::vector<Probe> m_beep, m_high, m_low, m_bins;
};

// Frames first to last of one pitch (Quiet: of none that can be told).
struct Run {
    Pitch pitch;
    int first;
    int last;
    int frames() const { return last - first + 1; }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

class Segmenter {
public:
    explicit Segmenter(std::vector<Frame> frames)
        : m_frames(std::move(frames))
    {}

    std::vector<HeardSound> sounds()
    {
        const int count = int(m_frames.size());
        int f = 0;
        while (f < count) {
            if (m_frames[std::size_t(f)].peak < kPresent) {
                ++f;
                continue;
            }
            // A stretch of sound up to the silence that ends it.
            const int first = f;
            int last = f;
            int silent = 0;
            for (++f; f < count && silent < kEndingSilence; ++f) {
                if (m_frames[std::size_t(f)].peak < kPresent) {
                    ++silent;
                } else {
                    silent = 0;
                    last = f;
                }
            }
            f = last + 1;
            stretch(first, last);
        }
        return m_sounds;
    }

private:
    const Frame& at(int f) const { return m_frames[std::size_t(f)]; }

    void stretch(int first, int last)
    {
        int peak = 0;
        for (int f = first; f <= last; ++f)
            peak = std::max(peak, at(f).peak);
        if (peak < kLoud)
            return;

        // Runs of one pitch; too short a run says nothing and goes with its neighbours.
        std::vector<Run> runs;
        for (int f = first; f <= last; ++f) {
            if (!runs.empty() && runs.back().pitch == at(f).pitch)
                runs.back().last = f;
            else
                runs.push_back({at(f).pitch, f, f});
        }
        std::vector<Run> told;
        for (Run run : runs) {
            if (run.frames() < kShortestRun)
                run.pitch = Pitch::Quiet;
            if (!told.empty() && told.back().pitch == run.pitch)
                told.back().last = run.last;
            else
                told.push_back(run);
        }
        runs = std::move(told);

        // Frames of no pitch belong to the sound after them when that is the traffic
        // sound, which fades in, and otherwise to the sound before them, which was
        // fading out or was cut off.
        std::vector<Run> sounds;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Run& run = runs[i];
            if (run.pitch != Pitch::Quiet) {
                if (!sounds.empty() && sounds.back().pitch == run.pitch)
                    sounds.back().last = run.last;
                else
                    sounds.push_back(run);
                continue;
            }
            const auto next = std::find_if(runs.begin() + std::ptrdiff_t(i) + 1, runs.end(),
                                           [](const Run& r) { return r.pitch != Pitch::Quiet; });
            const bool toNext =
                sounds.empty() || (next != runs.end() && next->pitch == Pitch::Noise);
            if (next == runs.end() && sounds.empty()) {
                // Nothing in it can be told: some sound all the same.
                sounds.push_back({Pitch::Quiet, first, last});
            } else if (toNext) {
                // Taken by the next run of a pitch when it comes.
                if (next != runs.end())
                    runs[std::size_t(next - runs.begin())].first = run.first;
            } else {
                sounds.back().last = run.last;
            }
        }

        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const Run& run = sounds[i];
            if (run.pitch == Pitch::High && i + 1 < sounds.size() &&
                sounds[i + 1].pitch == Pitch::Low) {
                // The alert's falling second note is the same sound.
                addSound(run.first, sounds[i + 1].last, alertKind(run.first, sounds[i + 1].last));
                ++i;
            } else if (run.pitch == Pitch::High) {
                addSound(run.first, run.last, alertKind(run.first, run.last));
            } else if (run.pitch == Pitch::Beep) {
                beeps(run);
            } else if (run.pitch == Pitch::Noise) {
                addSound(run.first, run.last, noiseKind(run));
            } else {
                addSound(run.first, run.last, SoundKind::Other);
            }
        }
    }

    static SoundKind alertKind(int first, int last)
    {
        return (last - first + 1) * kFrameMs <= kLongestAlertMs ? SoundKind::Alert
                                                                : SoundKind::Other;
    }

    SoundKind noiseKind(const Run& run) const
    {
        std::vector<double> bass, top;
        for (int f = run.first; f <= run.last; ++f) {
            if (at(f).peak >= kClassifiable) {
                bass.push_back(at(f).bass);
                top.push_back(at(f).topBin);
            }
        }
        const bool traffic = run.frames() * kFrameMs >= kShortestTrafficMs &&
                             median(bass) >= kTrafficBass && median(top) < kToneBin;
        return traffic ? SoundKind::Traffic : SoundKind::Other;
    }

    // A run of the beep's pitch, split where a new beep sets in: its energy jumps where
    // a beep only ever fades.
    void beeps(const Run& run)
    {
        int first = run.first;
        for (int f = run.first + kFirstOnsetFrame; f <= run.last; ++f) {
            if (f - first >= kFirstOnsetFrame &&
                at(f).beepEnergy > kOnsetRise * at(f - 1).beepEnergy) {
                addSound(first, f - 1, beepKind(first, f - 1));
                first = f;
            }
        }
        addSound(first, run.last, beepKind(first, run.last));
    }

    static SoundKind beepKind(int first, int last)
    {
        const int ms = (last - first + 1) * kFrameMs;
        if (ms > kLongestBeepMs)
            return SoundKind::Tone;
        return ms >= kShortestBeepMs ? SoundKind::Beep : SoundKind::Other;
    }

    void addSound(int first, int last, SoundKind kind)
    {
        HeardSound sound;
        sound.startMs = first * kFrameMs;
        sound.lengthMs = (last - first + 1) * kFrameMs;
        sound.kind = kind;
        std::vector<double> loud, any;
        for (int f = first; f <= last; ++f) {
            sound.peak = std::max(sound.peak, at(f).peak);
            (at(f).peak >= kLoud ? loud : any).push_back(at(f).crossings);
        }
        sound.crossings = int(median(loud.empty() ? any : loud));
        m_sounds.push_back(sound);
    }

    std::vector<Frame> m_frames;
    std::vector<HeardSound> m_sounds;
};

} // namespace

std::string_view kindName(SoundKind kind)
{
    switch (kind) {
    case SoundKind::Beep:
        return "beep";
    case SoundKind::Alert:
        return "alert";
    case SoundKind::Traffic:
        return "traffic";
    case SoundKind::Tone:
        return "tone";
    case SoundKind::Other:
        break;
    }
    return "other";
}

std::vector<HeardSound> recognizeSounds(std::span<const std::int16_t> samples)
{
    static const Analyser analyser;
    std::vector<Frame> frames;
    frames.reserve(samples.size() / kFrameSamples);
    for (std::size_t at = 0; at + kFrameSamples <= samples.size(); at += kFrameSamples)
        frames.push_back(analyser.analyse(samples.subspan(at, kFrameSamples)));
    return Segmenter(std::move(frames)).sounds();
}

} // namespace tessara::hearing

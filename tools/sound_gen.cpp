// Synthesizes the game's sounds as 16-bit mono PCM WAV files.
//
//   tessara_sound_gen OUTDIR [NAME...]
//
// Writes each named sound (Beep, Traffic, alert; all three when none is named)
// to OUTDIR/NAME.wav. The output depends on nothing but this file: the noise
// comes from a fixed seed, so every build writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>; // mono, nominally in [-1, 1]

int sampleCount(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// std::uniform_real_distribution differs between standard libraries; the raw
// mt19937 sequence does not, so the noise is drawn from it directly.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : m_engine(seed)
    {}

    // Uniform in [-1, 1).
    double next() { return static_cast<double>(m_engine() >> 8) / 8388608.0 - 1.0; }

    // Uniform in [low, high).
    double between(double low, double high) { return low + (next() + 1.0) * 0.5 * (high - low); }

private:
    std::mt19937 m_engine;
};

// First-order low-pass; cutoff in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff)
        : m_alpha(1.0 - std::exp(-kTwoPi * cutoff / kSampleRate))
    {}

    double operator()(double in)
    {
        m_state += m_alpha * (in - m_state);
        return m_state;
    }

private:
    double m_alpha;
    double m_state = 0.0;
};

// Band of noise between two cutoffs: the difference of two low-passes.
class BandPass {
public:
    BandPass(double low, double high)
        : m_low(low)
        , m_high(high)
    {}

    double operator()(double in)
    {
        const double upper = m_high(m_high2(in));
        return upper - m_low(m_low2(in));
    }

private:
    LowPass m_low;
    LowPass m_low2{m_low};
    LowPass m_high;
    LowPass m_high2{m_high};
};

// Linear ramp from 0 to 1 over `attack`, hold, ramp back to 0 over `release`
// before `length`. Keeps every sound starting and ending on silence: no click.
double edgeEnvelope(double t, double length, double attack, double release)
{
    if (t < 0.0 || t > length) {
        return 0.0;
    }
    double gain = 1.0;
    if (t < attack) {
        gain = t / attack;
    }
    if (t > length - release) {
        gain = std::min(gain, (length - t) / release);
    }
    return gain;
}

// Raised-cosine fade, smoother to the ear than a linear one over long spans.
double smoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

void normalize(Samples& samples, double peak)
{
    double highest = 0.0;
    for (double s : samples) {
        highest = std::max(highest, std::abs(s));
    }
    if (highest > 0.0) {
        for (double& s : samples) {
            s *= peak / highest;
        }
    }
}

// A bright, short "ding": a C6 with two soft overtones and a fast decay.
Samples beep()
{
    const double length = 0.16;
    Samples out(static_cast<std::size_t>(sampleCount(length)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 1046.5;
        const double tone = std::sin(kTwoPi * f * t) + 0.30 * std::sin(kTwoPi * 2.0 * f * t) +
                            0.12 * std::sin(kTwoPi * 3.0 * f * t);
        out[i] = tone * std::exp(-t / 0.06) * edgeEnvelope(t, length, 0.004, 0.02);
    }
    normalize(out, 0.70);
    return out;
}

// A falling two-tone chime, distinct from the beep so a missing file is noticed.
Samples alert()
{
    const double half = 0.125;
    const double tones[] = {880.0, 660.0};
    Samples out(static_cast<std::size_t>(sampleCount(2 * half)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const int part = t < half ? 0 : 1;
        const double local = t - part * half;
        const double f = tones[part];
        const double tone =
            std::sin(kTwoPi * f * local) + 0.25 * std::sin(kTwoPi * 2.0 * f * local);
        out[i] = tone * edgeEnvelope(local, half, 0.006, 0.012);
    }
    normalize(out, 0.60);
    return out;
}

// One car going by the listener.
struct Car {
    double passAt;  // s, when it is nearest
    double spread;  // s, how long the swell lasts around passAt
    double engine;  // Hz, engine note when level with the listener
    double doppler; // fraction the note rises approaching and falls leaving
    double loudness;
};

// A few seconds of street: low rumble, cars swelling past with their engine
// note bending down, tyre hiss, and a horn far off. Fades in and out, so it can
// start and stop at any moment of the game without a bump.
Samples traffic()
{
    const double length = 5.0;
    Samples out(static_cast<std::size_t>(sampleCount(length)));
    Noise noise(20050101u);

    const Car cars[] = {
        {0.95, 0.38, 96.0, 0.06, 1.00},
        {2.25, 0.50, 72.0, 0.04, 0.65},
        {3.45, 0.30, 118.0, 0.07, 0.90},
        {4.40, 0.45, 84.0, 0.05, 0.55},
    };
    constexpr std::size_t kCarCount = std::size(cars);
    double phase[kCarCount] = {};
    std::vector<BandPass> tyres;
    for (std::size_t c = 0; c < kCarCount; ++c) {
        tyres.emplace_back(500.0 + 120.0 * static_cast<double>(c), 2200.0);
    }

    LowPass rumbleFilter(140.0);
    LowPass rumbleFilter2(140.0);
    BandPass hum(250.0, 700.0);
    LowPass hornFilter(1800.0);
    const double hornAt = 2.85;
    const double hornLength = 0.38;
    double hornPhase[2] = {};

    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double white = noise.next();

        // The city behind everything: a slowly breathing low rumble.
        const double breathing = 0.8 + 0.2 * std::sin(kTwoPi * 0.23 * t + 1.0);
        double s = 2.0 * rumbleFilter2(rumbleFilter(white)) * breathing + 0.12 * hum(white);

        for (std::size_t c = 0; c < kCarCount; ++c) {
            const Car& car = cars[c];
            const double x = (t - car.passAt) / car.spread;
            // Loudness of a source passing at a distance falls off as
            // 1 / (1 + x^2); a steeper power keeps the cars apart.
            const double swell = car.loudness / std::pow(1.0 + x * x, 1.5);
            // The note is higher while it comes and lower once it has passed.
            const double f = car.engine * (1.0 - car.doppler * std::tanh(1.5 * x));
            phase[c] += kTwoPi * f / kSampleRate;
            const double p = phase[c];
            const double engine = std::sin(p) + 0.5 * std::sin(2.0 * p) + 0.25 * std::sin(3.0 * p) +
                                  0.12 * std::sin(5.0 * p);
            s += swell * (0.22 * engine + 0.9 * tyres[c](white));
        }

        // Two horns a major third apart, blown once, somewhere down the road.
        const double hornGain = edgeEnvelope(t - hornAt, hornLength, 0.03, 0.08);
        if (hornGain > 0.0) {
            const double notes[] = {415.0, 523.0};
            double horn = 0.0;
            for (int h = 0; h < 2; ++h) {
                hornPhase[h] += kTwoPi * notes[h] / kSampleRate;
                // Odd harmonics: the reedy, square-ish voice of a car horn.
                horn += std::sin(hornPhase[h]) + 0.33 * std::sin(3.0 * hornPhase[h]) +
                        0.2 * std::sin(5.0 * hornPhase[h]);
            }
            s += 0.12 * hornGain * horn;
        }
        s = hornFilter(s);

        out[i] = s * smoothStep(t / 0.5) * smoothStep((length - t) / 0.8);
    }
    normalize(out, 0.55);
    return out;
}

void putLe(std::string& bytes, std::uint32_t value, int width)
{
    for (int b = 0; b < width; ++b) {
        bytes.push_back(static_cast<char>((value >> (8 * b)) & 0xffu));
    }
}

// Writes samples as a canonical 44-byte-header PCM WAV. Returns false when the
// file cannot be written.
bool writeWav(const std::string& path, const Samples& samples)
{
    constexpr int kChannels = 1;
    constexpr int kBits = 16;
    constexpr int kBlockAlign = kChannels * kBits / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    std::string bytes;
    bytes.reserve(44 + dataSize);
    bytes += "RIFF";
    putLe(bytes, 36 + dataSize, 4);
    bytes += "WAVE";
    bytes += "fmt ";
    putLe(bytes, 16, 4);
    putLe(bytes, 1, 2); // PCM
    putLe(bytes, kChannels, 2);
    putLe(bytes, kSampleRate, 4);
    putLe(bytes, kSampleRate * kBlockAlign, 4);
    putLe(bytes, kBlockAlign, 2);
    putLe(bytes, kBits, 2);
    bytes += "data";
    putLe(bytes, dataSize, 4);
    for (double s : samples) {
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
        putLe(bytes, static_cast<std::uint16_t>(value), 2);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

struct Sound {
    std::string_view name;
    std::function<Samples()> make;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [Beep|Traffic|alert...]\n", argv[0]);
        return 2;
    }
    const std::string outDir = argv[1];
    const std::vector<std::string_view> wanted(argv + 2, argv + argc);
    const Sound sounds[] = {{"Beep", beep}, {"Traffic", traffic}, {"alert", alert}};

    for (std::string_view name : wanted) {
        const bool known = std::any_of(std::begin(sounds), std::end(sounds),
                                       [name](const Sound& s) { return s.name == name; });
        if (!known) {
            std::fprintf(stderr, "unknown sound: %.*s\n", static_cast<int>(name.size()),
                         name.data());
            return 2;
        }
    }
    for (const Sound& sound : sounds) {
        if (!wanted.empty() &&
            std::find(wanted.begin(), wanted.end(), sound.name) == wanted.end()) {
            continue;
        }
        const std::string path = outDir + "/" + std::string(sound.name) + ".wav";
        if (!writeWav(path, sound.make())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

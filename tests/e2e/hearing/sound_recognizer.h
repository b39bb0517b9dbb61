#pragma once

// Telling the game's sounds apart in a recording of the speakers, with no Qt: what each
// sound is, by the energy at its own pitches, not by where silence falls. Plain C++, so
// the end-to-end suite can build it with nothing but a compiler.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tessara::hearing {

// What the suite records: 16-bit mono at 8 kHz, looked at 10 ms at a time.
inline constexpr int kRecordingRate = 8000;
inline constexpr int kFrameSamples = 80;
inline constexpr int kFrameMs = 1000 * kFrameSamples / kRecordingRate;

// The beep (C6 with two overtones, 160 ms, fading fast), the alert tone (880 Hz then
// 660 Hz, 250 ms), the traffic sound (a few seconds of low rumble and noise), a tone of
// the beep's pitch longer than a beep, or anything else.
enum class SoundKind { Beep, Alert, Traffic, Tone, Other };

// "beep", "alert", "traffic", "tone" or "other".
std::string_view kindName(SoundKind kind);

// One sound heard: where it starts and how long it lasts, both in whole frames from the
// recording's first sample (a sound cut off ends where the next starts), its median zero
// crossings per 10 ms (a rough pitch: the beep gives 21, the alert 13 to 18, the traffic
// about 11), its peak of 32767 and what it is.
struct HeardSound {
    int startMs = 0;
    int lengthMs = 0;
    int crossings = 0;
    int peak = 0;
    SoundKind kind = SoundKind::Other;
};

// The sounds of a recording, in order. A sound spans every frame that is not silent
// (silence being true zeros, as a null sink's monitor gives, or nearly so) up to the next
// sound or 30 ms of silence; one sound gives way to another where the frames' pitch
// changes (a beep cutting off the traffic sound or a tone, the traffic sound fading in
// over a beep) or where the beep's pitch sets in anew louder than it died away (a beep
// cutting off a beep, from 30 ms into it).
std::vector<HeardSound> recognizeSounds(std::span<const std::int16_t> samples);

} // namespace tessara::hearing

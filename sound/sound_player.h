#pragma once

#include "sound/wav_sound.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tessara {

// A sound read, checked and decoded once, then shared by the player and whatever output
// is playing it; never changed after it is made.
struct LoadedSound {
    std::string name; // the file name it was read from, or "alert.wav" for the built-in tone
    PcmSound pcm;
};
using SoundClip = std::shared_ptr<const LoadedSound>;

// Where the sound's failures are told: one line in English, with the system's reason. May be
// called from any thread, and from the sound library's own.
using SoundReport = std::function<void(const std::string& problem)>;

// Where sounds go. The game plays through PulseOutput; tests record calls.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts sound from its beginning and returns at once, without waiting for the sound
    // server; keeps a share of sound while it needs it. Leaves any other sound of this
    // output alone: cutting it off is the caller's decision. sound is never empty.
    virtual void play(const SoundClip& sound) = 0;
    // Silences everything this output plays; harmless when nothing plays.
    virtual void stop() = 0;
    // Cuts off whatever this output plays and starts sound, as stop() and then play(sound)
    // do; an output that can do both in one step does. sound is never empty.
    virtual void replace(const SoundClip& sound)
    {
        stop();
        play(sound);
    }
};

// The game's one voice: plays decoded sounds one at a time, and stands the built-in
// alert tone in for any file it cannot play.
class SoundPlayer {
public:
    // Plays through output, which must outlive the player, and tells report why a file
    // cannot be played. Decodes the alert tone.
    explicit SoundPlayer(AudioOutput& output, SoundReport report = {});

    // Reads, checks and decodes the WAV file at path, once; a file that is missing, no
    // regular file, too large, cut short or of a format the player does not play gives
    // the alert tone instead, and the path and why go to the report.
    SoundClip load(const std::filesystem::path& path) const;

    // Cuts off the sound still playing, starts sound and returns at once. An empty clip
    // only cuts off.
    void play(const SoundClip& sound);

    // The tone that stands in for a sound that cannot be played, compiled into the
    // program; empty only if those bytes would not decode.
    const SoundClip& alertTone() const { return m_alert; }

private:
    AudioOutput& m_output;
    SoundReport m_report;
    SoundClip m_alert;
};

} // namespace tessara

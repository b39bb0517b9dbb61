#pragma once

#include "sound/sound_player.h"

#include <memory>
#include <string>

namespace tessara {

// Plays through the PulseAudio client library, on the default sound server (PipeWire's
// pulse server too). Nothing is started before the first play. A play hands the whole
// decoded sound to the server at once, on one stream for a burst of sounds, so the program
// does next to nothing while it plays. A sound is over when the server says it has played
// it; the stream is ended then, and once the connection has been idle for a few seconds it
// is closed, so nothing of the output wakes the program until the next play. No call waits
// for the server: without one a play stays silent, and after the server has gone away and
// come back the next play connects anew. All calls come from one thread, the one that made
// the output.
class PulseOutput final : public AudioOutput {
public:
    // The desktop's volume control shows the game under its name, applicationId (also the
    // name of its icon) and the role "game". Each failure goes to report, with the server's
    // reason; the same failure again is told once.
    explicit PulseOutput(std::string applicationId, SoundReport report = {});
    // Returns at once, dropping whatever still plays.
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void play(const SoundClip& sound) override;
    void stop() override;
    // The cut-off and the new sound go to the server together, under one hold of the
    // library's lock, which the stop and the play otherwise each take in turn.
    void replace(const SoundClip& sound) override;

private:
    struct Connection; // the library's objects, touched only under its lock
    std::unique_ptr<Connection> m_connection;
};

} // namespace tessara

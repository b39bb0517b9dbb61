/*
 * Turns WAV files into shared clips and hands them to the output; the alert tone is decoded once,
 * at construction, and that same clip is given out for each file that fails to load.
 */
#include "sound/sound_player.h"

#include "sound/alert_tone.h"

namespace tessara {

namespace {

SoundClip builtInAlert()
{
    std::optional<PcmSound> pcm = decodeWav(alertToneWav());
    if (!pcm)
        return {};
    return std::make_shared<const LoadedSound>(LoadedSound{"alert.wav", std::move(*pcm)});
}

} // namespace

SoundPlayer::SoundPlayer(AudioOutput& output, SoundReport report)
    : m_output(output)
    , m_report(std::move(report))
    , m_alert(builtInAlert())
{}

SoundClip SoundPlayer::load(const std::filesystem::path& path) const
{
    WavRead read = readWavFile(path);
    if (!read.pcm) {
        if (m_report)
            m_report(path.string() + ": " + read.problem + "; the alert tone plays instead");
        return m_alert;
    }
    return std::make_shared<const LoadedSound>(
        LoadedSound{path.filename().string(), std::move(*read.pcm)});
}

void SoundPlayer::play(const SoundClip& sound)
{
    // An output's play leaves earlier sounds running, so replace is what keeps two from
    // overlapping.
    if (sound)
        m_output.replace(sound);
    else
        m_output.stop();
}

} // namespace tessara

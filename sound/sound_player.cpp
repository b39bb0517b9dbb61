/*
 * Decodes sounds up front into immutable shared clips, so that playing one only hands the output a
 * pointer, and a failed load costs no second decode of the alert.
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

SoundPlayer::SoundPlayer(AudioOutput& output)
    : m_output(output)
    , m_alert(builtInAlert())
{}

SoundClip SoundPlayer::load(const std::filesystem::path& path) const
{
    std::optional<PcmSound> pcm = readWavFile(path);
    if (!pcm)
        return m_alert;
    return std::make_shared<const LoadedSound>(
        LoadedSound{path.filename().string(), std::move(*pcm)});
}

void SoundPlayer::play(const SoundClip& sound)
{
    // An empty clip must not reach replace, which requires a sound.
    if (sound)
        m_output.replace(sound);
    else
        m_output.stop();
}

} // namespace tessara

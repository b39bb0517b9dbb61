/*
 * Decodes WAV data into shared, immutable clips and hands them to the audio output; the alert,
 * decoded once at construction, stands in for a file that cannot be read.
 */
#include "ui/sound_player.h"

#include <QFile>

#include <cstdint>
#include <span>

namespace tessara {

namespace {

SoundClip builtInAlert()
{
    QFile file(QStringLiteral(":/sounds/alert.wav"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::optional<PcmSound> pcm = decodeWav(std::span(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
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

// An empty clip, which load returns when neither the file nor the alert could be decoded, stops
// the output instead of starting a sound.
void SoundPlayer::play(const SoundClip& sound)
{
    if (sound)
        m_output.replace(sound);
    else
        m_output.stop();
}

} // namespace tessara

#include "ui/sound_player.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>

namespace tessara {

namespace {

// A cheap look at the first twelve bytes: enough to turn away a directory, an
// empty or truncated file, or anything that is not RIFF/WAVE, before the audio
// layer is asked to decode it.
bool looksLikeWav(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE";
}

} // namespace

SoundEffectOutput::SoundEffectOutput() = default;

SoundEffectOutput::~SoundEffectOutput() = default;

void SoundEffectOutput::play(const QUrl& source)
{
    const auto found = m_effects.find(source);
    if (found == m_effects.end()) {
        QSoundEffect& effect = load(source);
        // A load that failed at once has been reported by its signal already.
        if (effect.status() != QSoundEffect::Error) {
            // Plays as soon as decoding is done.
            effect.play();
        }
        return;
    }
    QSoundEffect& effect = *found->second;
    if (effect.status() == QSoundEffect::Error) {
        // Its signal has been and gone, and playing it would stay silent.
        reportLoadFailed(source);
        return;
    }
    effect.play();
}

void SoundEffectOutput::stop()
{
    // Also cancels a play still waiting for its file to load.
    for (const auto& entry : m_effects) {
        entry.second->stop();
    }
}

QSoundEffect& SoundEffectOutput::load(const QUrl& source)
{
    // In the map before its source is set: a failure reported from inside
    // setSource may come back here to play the alert tone.
    QSoundEffect& effect =
        *m_effects.emplace(source, std::make_unique<QSoundEffect>()).first->second;
    QSoundEffect* raw = &effect;
    // The effect is the context, so the connection dies with it.
    QObject::connect(raw, &QSoundEffect::statusChanged, raw, [this, raw, source] {
        if (raw->status() == QSoundEffect::Error) {
            reportLoadFailed(source);
        }
    });
    // Decoding runs in the background from here.
    effect.setSource(source);
    return effect;
}

SoundPlayer::SoundPlayer(AudioOutput& output)
    : m_output(output)
{
    m_output.setLoadFailedHandler([this](const QUrl& source) { loadFailed(source); });
}

SoundPlayer::~SoundPlayer() { m_output.setLoadFailedHandler({}); }

void SoundPlayer::play(const QString& path)
{
    start(looksLikeWav(path) ? QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
                             : alertTone());
}

QUrl SoundPlayer::alertTone() { return QUrl(QStringLiteral("qrc:/sounds/alert.wav")); }

void SoundPlayer::start(const QUrl& source)
{
    m_output.stop();
    m_playing = source;
    m_output.play(source);
}

void SoundPlayer::loadFailed(const QUrl& source)
{
    // A failed alert ends it (else it would retry for ever); a failure of a
    // sound already cut off must not cut off the one playing now.
    if (source != m_playing || source == alertTone()) {
        return;
    }
    start(alertTone());
}

} // namespace tessara

#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QSoundEffect;

namespace tessara {

// Where sounds go. The game plays through SoundEffectOutput; tests record calls.
class AudioOutput {
public:
    // Told the source that could not be loaded; may come after play() has
    // returned, from the event loop.
    using LoadFailedHandler = std::function<void(const QUrl& source)>;

    virtual ~AudioOutput() = default;

    // Starts source from its beginning and returns at once. Leaves any other
    // sound of this output alone: cutting it off is the caller's decision.
    virtual void play(const QUrl& source) = 0;
    // Silences everything this output plays; harmless when nothing plays.
    virtual void stop() = 0;

    // Replaces the handler; an empty one drops the reports.
    void setLoadFailedHandler(LoadFailedHandler handler) { m_loadFailed = std::move(handler); }

protected:
    void reportLoadFailed(const QUrl& source) const
    {
        if (m_loadFailed) {
            m_loadFailed(source);
        }
    }

private:
    LoadFailedHandler m_loadFailed;
};

// Plays through QSoundEffect on the default audio device. A file is decoded on
// its first play and kept for the next; nothing is touched before that, so an
// output that never plays costs nothing. Without an audio device it plays
// nothing and never blocks.
class SoundEffectOutput final : public AudioOutput {
public:
    SoundEffectOutput();
    ~SoundEffectOutput() override;
    SoundEffectOutput(const SoundEffectOutput&) = delete;
    SoundEffectOutput& operator=(const SoundEffectOutput&) = delete;

    void play(const QUrl& source) override;
    void stop() override;

private:
    // Creates the effect of source and starts loading it.
    QSoundEffect& load(const QUrl& source);

    std::map<QUrl, std::unique_ptr<QSoundEffect>> m_effects;
};

// The game's one voice: plays WAV files by path, one at a time.
class SoundPlayer {
public:
    // Plays through output, which must outlive the player.
    explicit SoundPlayer(AudioOutput& output);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Cuts off the sound still playing, starts the WAV file at path and returns
    // at once. A file that is missing, unreadable or no WAV file, or that the
    // audio layer fails to load, plays the built-in alert tone instead. Nothing
    // is reported.
    void play(const QString& path);

    // The built-in tone that stands in for a sound that cannot be played.
    static QUrl alertTone();

private:
    void start(const QUrl& source);
    void loadFailed(const QUrl& source);

    AudioOutput& m_output;
    QUrl m_playing; // the source last started; a failure of any other is stale
};

} // namespace tessara

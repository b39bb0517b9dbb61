#include "sound/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <cstdint>

namespace tessara {

namespace {

// How long the connection is kept after a sound has ended, ready for the next one.
constexpr pa_usec_t kLinger = 3'000'000;
// How long a connection may take to become ready before its sound is given up.
constexpr pa_usec_t kConnectLimit = 3'000'000;
// What the sink holds mixed ahead of the speakers. A new sound that comes to a silent
// stream starts at once, the server rewinding what the sink has mixed ahead of it; but a
// flush drops only what the sink has not taken yet, so the sound it cuts off still plays
// for as long as the sink's latency. That bounds how late a cut-off comes, and is kept
// short while a sound plays: 40 ms, at which the server wakes some 25 times a second, where
// PulseAudio's least (0.5 ms) woke it some 2,000 times. PipeWire clamps the sink to its
// own quanta, at most some 43 ms.
constexpr pa_usec_t kSinkLatency = 40'000;
// The step in which the server asks for more. A sound is written whole, so the steps cost
// requests only near its end.
constexpr pa_usec_t kRequestStep = 20'000;
// With PA_STREAM_ADJUST_LATENCY PulseAudio and PipeWire's pulse server both give the sink
// half of what the target leaves after two request steps; a target of two steps or less
// leaves PulseAudio's sink at its least latency.
constexpr pa_usec_t kTargetLatency = 2 * (kSinkLatency + kRequestStep);
// How long after its end a sound may still be playing: the sink's latency and some. A
// sound misjudged as over is followed by the next, not mixed with it; the stream is ended
// this long after the last sound, so that no sink runs at its latency for nothing.
constexpr pa_usec_t kTailGrace = 250'000;

pa_sample_format_t pulseFormat(SampleFormat format)
{
    switch (format) {
    case SampleFormat::U8:
        return PA_SAMPLE_U8;
    case SampleFormat::S16LE:
        return PA_SAMPLE_S16LE;
    case SampleFormat::S24LE:
        return PA_SAMPLE_S24LE;
    case SampleFormat::S32LE:
        return PA_SAMPLE_S32LE;
    case SampleFormat::Float32LE:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

pa_sample_spec specOf(const PcmSound& pcm)
{
    return pa_sample_spec{pulseFormat(pcm.format), pcm.rate, std::uint8_t(pcm.channels)};
}

bool sameSpec(const pa_sample_spec& a, const pa_sample_spec& b)
{
    return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}

// A time event of the library's loop that fires once `due` has come. Moving `due` later
// costs nothing until the event fires, when it is armed again for the new time: restarting
// it would wake the loop's thread at every sound.
struct Timer {
    pa_time_event* event = nullptr;
    pa_usec_t armed = 0; // when the event fires
    pa_usec_t due = 0;
};

} // namespace

// The library runs its own thread (the mainloop); every member is read and written with
// its lock held, by the callbacks there or by the player's thread around a call.
struct PulseOutput::Connection {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_sample_spec streamSpec{};
    Timer deadline;           // closes the connection when it is due
    Timer streamEnd;          // ends the stream when it is due
    SoundClip pending;        // to write once the stream is ready
    bool written = false;     // the stream holds a sound that may still play
    pa_usec_t playsUntil = 0; // when, by the library's clock, the last one ends

    ~Connection()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        close();
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    void play(const SoundClip& sound)
    {
        if (!loop) {
            loop = pa_threaded_mainloop_new();
            if (!loop || pa_threaded_mainloop_start(loop) < 0) {
                if (loop)
                    pa_threaded_mainloop_free(loop);
                loop = nullptr;
                return;
            }
        }
        pa_threaded_mainloop_lock(loop);
        pending = sound;
        if (!context)
            connect();
        else if (pa_context_get_state(context) == PA_CONTEXT_READY)
            writePending();
        pa_threaded_mainloop_unlock(loop);
    }

    void stop()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_lock(loop);
        pending.reset();
        if (stillPlaying())
            flush();
        written = false;
        pa_threaded_mainloop_unlock(loop);
    }

    void connect()
    {
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Tessara");
        if (!context)
            return;
        pa_context_set_state_callback(context, &Connection::contextChanged, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            close();
            return;
        }
        closeIn(kConnectLimit);
    }

    // Writes the pending sound, on a new stream when the one there plays another format.
    void writePending()
    {
        if (!pending)
            return;
        const pa_sample_spec spec = specOf(pending->pcm);
        if (stream && !sameSpec(spec, streamSpec))
            dropStream();
        if (!stream) {
            openStream(spec);
            return;
        }
        if (pa_stream_get_state(stream) != PA_STREAM_READY)
            return;
        const SoundClip sound = std::move(pending);
        pending.reset();
        if (stillPlaying())
            flush();
        // Copied by the library, so the clip need not outlive the call.
        const std::vector<std::uint8_t>& samples = sound->pcm.samples;
        if (pa_stream_write(stream, samples.data(), samples.size(), nullptr, 0, PA_SEEK_RELATIVE) <
            0) {
            close();
            return;
        }
        written = true;
        playsUntil = pa_rtclock_now() + sound->pcm.durationUs();
        schedule(streamEnd, sound->pcm.durationUs() + kTailGrace, &Connection::streamEndReached);
        closeIn(sound->pcm.durationUs() + kLinger);
    }

    // Whether the stream may still hold samples to play: a sound written and not yet over
    // by the time the server needs to play it. A flush costs a round trip to the server,
    // so a sound that has ended is not flushed.
    bool stillPlaying() const
    {
        return written && stream && pa_stream_get_state(stream) == PA_STREAM_READY &&
               pa_rtclock_now() < playsUntil + kTailGrace;
    }

    // Drops what the server holds of the stream, so the next write starts at once.
    void flush()
    {
        if (pa_operation* flushing = pa_stream_flush(stream, nullptr, nullptr))
            pa_operation_unref(flushing);
    }

    void openStream(const pa_sample_spec& spec)
    {
        pa_channel_map map;
        if (!pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX)) {
            pending.reset();
            return;
        }
        stream = pa_stream_new(context, "Tessara", &spec, &map);
        if (!stream) {
            pending.reset();
            return;
        }
        streamSpec = spec;
        written = false;
        pa_stream_set_state_callback(stream, &Connection::streamChanged, this);
        const auto bytes = [&spec](pa_usec_t us) {
            return std::uint32_t(pa_usec_to_bytes(us, &spec));
        };
        pa_buffer_attr buffer{};
        // Room for the largest sound the player takes, written in one piece.
        buffer.maxlength = std::uint32_t(kMaxWavFileBytes);
        buffer.tlength = bytes(kTargetLatency);
        // Starts as soon as the first frame is there.
        buffer.prebuf = std::uint32_t(pa_frame_size(&spec));
        buffer.minreq = bytes(kRequestStep);
        buffer.fragsize = std::uint32_t(-1);
        if (pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0)
            dropStream();
    }

    // The stream goes once its last sound is over, the connection only later: a stream
    // holds the sink at the latency it asked for even while it has nothing to play.
    void dropStream()
    {
        cancel(streamEnd);
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        written = false;
    }

    // Ends the connection and forgets the sound waiting for it; the next play connects anew.
    void close()
    {
        pending.reset();
        cancel(deadline);
        dropStream();
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
    }

    void closeIn(pa_usec_t us) { schedule(deadline, us, &Connection::deadlineReached); }

    void schedule(Timer& timer, pa_usec_t us, pa_time_event_cb_t reached)
    {
        timer.due = pa_rtclock_now() + us;
        if (!timer.event) {
            timer.event = pa_context_rttime_new(context, timer.due, reached, this);
            timer.armed = timer.due;
        } else if (timer.due < timer.armed) {
            pa_context_rttime_restart(context, timer.event, timer.due);
            timer.armed = timer.due;
        }
    }

    // Whether the timer whose event fired is due; if not, its event is armed again.
    bool reached(Timer& timer)
    {
        if (pa_rtclock_now() >= timer.due)
            return true;
        pa_context_rttime_restart(context, timer.event, timer.due);
        timer.armed = timer.due;
        return false;
    }

    void cancel(Timer& timer)
    {
        if (timer.event)
            pa_threaded_mainloop_get_api(loop)->time_free(timer.event);
        timer = {};
    }

    static void deadlineReached(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        if (c.reached(c.deadline))
            c.close();
    }

    static void streamEndReached(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                 void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        if (c.reached(c.streamEnd))
            c.dropStream();
    }

    static void contextChanged(pa_context* context, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            c.writePending();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The server went away or never was: start afresh at the next play.
            c.close();
            break;
        default:
            break;
        }
    }

    static void streamChanged(pa_stream* stream, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            c.writePending();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            c.dropStream();
            break;
        default:
            break;
        }
    }
};

PulseOutput::PulseOutput()
    : m_connection(std::make_unique<Connection>())
{}

PulseOutput::~PulseOutput() = default;

void PulseOutput::play(const SoundClip& sound) { m_connection->play(sound); }

void PulseOutput::stop() { m_connection->stop(); }

// play() already flushes a sound that may still be playing before it writes the next.
void PulseOutput::replace(const SoundClip& sound) { m_connection->play(sound); }

} // namespace tessara

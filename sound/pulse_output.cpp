#include "sound/pulse_output.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <string>
#include <utility>

namespace tessara {

namespace {

// How long the connection is kept after the last sound is over, ready for the next one.
constexpr pa_usec_t kLinger = 3'000'000;
// How long a connection may take to become ready before its sound is given up.
constexpr pa_usec_t kConnectLimit = 3'000'000;
// What the stream asks the server to hold ahead of the speakers: as much as a plain player
// asks for, so that the server fills the sink in large steps and wakes seldom while a
// sound plays. A cut-off flushes what the server holds of the stream and writes the new
// sound where the server reads: PulseAudio rewinds what its sink has mixed ahead, and
// PipeWire never mixes more than a quantum (some 43 ms at most) ahead. The stream is never
// corked for it: PulseAudio answers the drain of a stream corked and uncorked around the
// write at once where its sink runs ahead, and the sound would be ended unheard.
constexpr pa_usec_t kTargetLength = 2'000'000;
constexpr pa_usec_t kNever = PA_USEC_INVALID;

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
    pa_usec_t armed = kNever; // when the event fires
    pa_usec_t due = kNever;
};

void unrefOperation(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

// The library runs its own thread (the mainloop); every member is read and written with
// its lock held, by the callbacks there or by the player's thread around a call.
struct PulseOutput::Connection {
    std::string applicationId;
    SoundReport report;
    std::string lastProblem; // told already, so not again until something works

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    bool wasReady = false; // the context has been ready: a failure now loses the server
    pa_stream* stream = nullptr;
    pa_sample_spec streamSpec{};
    Timer deadline;                   // closes the connection when it is due
    SoundClip pending;                // to write once the stream is ready
    bool playing = false;             // the stream holds a sound the server has not played out
    pa_operation* draining = nullptr; // the server's word that the last sound has played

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

    void tell(const std::string& problem)
    {
        if (problem == lastProblem)
            return;
        lastProblem = problem;
        if (report)
            report(problem);
    }

    // The library's words for what last went wrong on the connection.
    std::string why() const { return pa_strerror(pa_context_errno(context)); }

    void play(const SoundClip& sound)
    {
        if (!loop) {
            loop = pa_threaded_mainloop_new();
            if (!loop || pa_threaded_mainloop_start(loop) < 0) {
                if (loop)
                    pa_threaded_mainloop_free(loop);
                loop = nullptr;
                tell("the sound library's thread could not start; the sound is not played");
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
        if (stream) {
            dropStream();
            closeIn(kLinger);
        }
        pa_threaded_mainloop_unlock(loop);
    }

    void connect()
    {
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tessara");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, applicationId.c_str());
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, applicationId.c_str());
        context =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Tessara", properties);
        pa_proplist_free(properties);
        if (!context) {
            tell("the sound library could not make a connection; the sound is not played");
            return;
        }
        pa_context_set_state_callback(context, &Connection::contextChanged, this);
        // A connection refused at once is told, and closed, by contextChanged within the
        // call; the library holds the context until it returns.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            if (context) {
                tell("could not connect to the sound server: " + why());
                close();
            }
            return;
        }
        if (context)
            closeIn(kConnectLimit);
    }

    // Writes the pending sound, on a new stream when there is none or the one there plays
    // another format.
    void writePending()
    {
        if (!pending)
            return;
        const pa_sample_spec sampleSpec = specOf(pending->pcm);
        if (stream && !sameSpec(sampleSpec, streamSpec))
            dropStream();
        if (!stream) {
            openStream(sampleSpec);
            return;
        }
        if (pa_stream_get_state(stream) != PA_STREAM_READY)
            return;
        const SoundClip sound = std::move(pending);
        pending.reset();
        // The server takes the flush and the write in turn, so nothing of the old sound
        // plays after the new one starts where it reads.
        if (playing)
            unrefOperation(pa_stream_flush(stream, nullptr, nullptr));
        // Copied by the library, so the clip need not outlive the call.
        const std::vector<std::uint8_t>& samples = sound->pcm.samples;
        if (pa_stream_write(stream, samples.data(), samples.size(), nullptr, 0,
                            PA_SEEK_RELATIVE_ON_READ) < 0) {
            tell("the sound server took no sound: " + why());
            close();
            return;
        }
        playing = true;
        // A drain asked for before is answered for this sound or never.
        cancelDrain();
        draining = pa_stream_drain(stream, &Connection::drained, this);
        // Nothing is closed while a sound plays: the drain's answer says when it is over.
        cancel(deadline);
    }

    void openStream(const pa_sample_spec& sampleSpec)
    {
        pa_channel_map map;
        if (!pa_channel_map_init_extend(&map, sampleSpec.channels, PA_CHANNEL_MAP_WAVEEX)) {
            tell("no channel map for a sound of " + std::to_string(sampleSpec.channels) +
                 " channels; the sound is not played");
            pending.reset();
            return;
        }
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
        stream = pa_stream_new_with_proplist(context, "Tessara", &sampleSpec, &map, properties);
        pa_proplist_free(properties);
        if (!stream) {
            tell("the sound server opened no stream: " + why());
            pending.reset();
            return;
        }
        streamSpec = sampleSpec;
        playing = false;
        pa_stream_set_state_callback(stream, &Connection::streamChanged, this);
        pa_buffer_attr buffer{};
        // Room for the largest sound the player takes, written in one piece.
        buffer.maxlength = std::uint32_t(kMaxWavFileBytes);
        buffer.tlength = std::uint32_t(pa_usec_to_bytes(kTargetLength, &sampleSpec));
        // Starts as soon as the first frame is there.
        buffer.prebuf = std::uint32_t(pa_frame_size(&sampleSpec));
        buffer.minreq = std::uint32_t(-1);
        buffer.fragsize = std::uint32_t(-1);
        if (pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr,
                                       nullptr) < 0) {
            tell("the sound server opened no stream: " + why());
            dropStream();
        }
    }

    void cancelDrain()
    {
        if (!draining)
            return;
        pa_operation_cancel(draining);
        pa_operation_unref(draining);
        draining = nullptr;
    }

    // Ends the stream at once: what it still holds is not played.
    void dropStream()
    {
        cancelDrain();
        playing = false;
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    // Ends the connection and forgets the sound waiting for it; the next play connects anew.
    void close()
    {
        pending.reset();
        // Freeing an event is allowed in its own callback.
        if (deadline.event)
            pa_threaded_mainloop_get_api(loop)->time_free(deadline.event);
        deadline = {};
        dropStream();
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
            wasReady = false;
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

    // Whether the timer whose event fired is due; if not, its event is armed again for
    // when it is, or left off while it is due never.
    bool reached(Timer& timer)
    {
        const pa_usec_t now = pa_rtclock_now();
        if (now >= timer.due)
            return true;
        timer.armed = timer.due;
        if (timer.due != kNever)
            pa_context_rttime_restart(context, timer.event, timer.due);
        return false;
    }

    // Puts the timer off for ever, without waking the loop's thread: its event finds it so.
    void cancel(Timer& timer) { timer.due = kNever; }

    static void deadlineReached(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        if (!c.reached(c.deadline))
            return;
        if (pa_context_get_state(c.context) != PA_CONTEXT_READY)
            c.tell("the sound server did not answer within 3 s; the sound is not played");
        c.close();
    }

    static void drained(pa_stream*, int success, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        pa_operation_unref(c.draining);
        c.draining = nullptr;
        if (!success)
            c.tell("the sound server did not play a sound out: " + c.why());
        c.dropStream();
        c.closeIn(kLinger);
    }

    static void contextChanged(pa_context* context, void* self)
    {
        auto& c = *static_cast<Connection*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            c.wasReady = true;
            c.lastProblem.clear();
            c.writePending();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The server went away or never was: start afresh at the next play.
            c.tell((c.wasReady ? "lost the sound server: "
                               : "could not connect to the sound server: ") +
                   c.why());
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
            c.tell("the sound server ended the stream: " + c.why());
            c.dropStream();
            c.closeIn(kLinger);
            break;
        default:
            break;
        }
    }
};

PulseOutput::PulseOutput(std::string applicationId, SoundReport report)
    : m_connection(std::make_unique<Connection>())
{
    m_connection->applicationId = std::move(applicationId);
    m_connection->report = std::move(report);
}

PulseOutput::~PulseOutput() = default;

void PulseOutput::play(const SoundClip& sound) { m_connection->play(sound); }

void PulseOutput::stop() { m_connection->stop(); }

// play() already cuts off a sound still playing as it writes the next.
void PulseOutput::replace(const SoundClip& sound) { m_connection->play(sound); }

} // namespace tessara

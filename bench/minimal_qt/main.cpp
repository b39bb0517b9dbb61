#include "sound/wav_sound.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// The least a player of short sounds does on the server: one stream, opened once, and a new
// sound cutting the last off by a flush and a write where the server reads. Quiet when
// there is no server or no sound.
class OneStream {
public:
    explicit OneStream(std::optional<tessara::PcmSound> sound)
        : m_sound(std::move(sound))
    {
        if (!m_sound)
            return;
        m_loop = pa_threaded_mainloop_new();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Minimal");
        pa_context_set_state_callback(m_context, &OneStream::contextChanged, this);
        pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        pa_threaded_mainloop_start(m_loop);
    }
    ~OneStream()
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_stop(m_loop);
        if (m_stream)
            pa_stream_unref(m_stream);
        pa_context_unref(m_context);
        pa_threaded_mainloop_free(m_loop);
    }
    OneStream(const OneStream&) = delete;
    OneStream& operator=(const OneStream&) = delete;

    // Plays the sound from its start, once the stream is there; the first play may come
    // before it is.
    void play()
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_lock(m_loop);
        if (m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY)
            write();
        else
            m_waiting = true;
        pa_threaded_mainloop_unlock(m_loop);
    }

private:
    void write()
    {
        if (pa_operation* flushing = pa_stream_flush(m_stream, nullptr, nullptr))
            pa_operation_unref(flushing);
        pa_stream_write(m_stream, m_sound->samples.data(), m_sound->samples.size(), nullptr, 0,
                        PA_SEEK_RELATIVE_ON_READ);
    }

    static void contextChanged(pa_context* context, void* self)
    {
        auto& s = *static_cast<OneStream*>(self);
        if (pa_context_get_state(context) != PA_CONTEXT_READY)
            return;
        const pa_sample_format_t formats[] = {PA_SAMPLE_U8, PA_SAMPLE_S16LE, PA_SAMPLE_S24LE,
                                              PA_SAMPLE_S32LE, PA_SAMPLE_FLOAT32LE};
        const pa_sample_spec sampleSpec{formats[int(s.m_sound->format)], s.m_sound->rate,
                                        std::uint8_t(s.m_sound->channels)};
        s.m_stream = pa_stream_new(context, "Minimal", &sampleSpec, nullptr);
        pa_stream_set_state_callback(s.m_stream, &OneStream::streamChanged, self);
        // The library's defaults but for the prebuffer, which would hold back a sound
        // shorter than the 2 s target: a sound starts with its first frame.
        const std::uint32_t unset = std::uint32_t(-1);
        const pa_buffer_attr buffer{unset, unset, std::uint32_t(pa_frame_size(&sampleSpec)), unset,
                                    unset};
        pa_stream_connect_playback(s.m_stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr,
                                   nullptr);
    }

    static void streamChanged(pa_stream* stream, void* self)
    {
        auto& s = *static_cast<OneStream*>(self);
        if (pa_stream_get_state(stream) == PA_STREAM_READY && s.m_waiting) {
            s.m_waiting = false;
            s.write();
        }
    }

    std::optional<tessara::PcmSound> m_sound;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_waiting = false;
};

// What a purchase must at least show and sound: the cell under a press filled, only that
// cell repainted from a picture of the window, and the sound played.
class CellWindow final : public QWidget {
public:
    CellWindow(QSize size, OneStream& sound)
        : m_picture(size, QImage::Format_RGB32)
        , m_sound(sound)
    {
        m_picture.fill(QColor(0, 128, 0));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), m_picture, event->rect());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const QRect cell(at.x() / 13 * 13, at.y() / 13 * 13, 13, 13);
        QPainter(&m_picture).fillRect(cell, QColor(0, 96, 0));
        update(cell);
        m_sound.play();
    }

private:
    QImage m_picture;
    OneStream& m_sound;
};

} // namespace

// The least a program built like the game can do that the game also does: open one window
// of the size given, repaint the cell a press lands on and play one WAV file at each press
// on one stream of the sound server, a new play cutting the last off. scripts/figures.sh
// measures its start-up, idle CPU, wake-ups, memory and the cost of a press next to the
// game's, and how many of a run of quick plays are heard.
//   tessara_minimal_qt WIDTHxHEIGHT [file.wav [count interval_ms]]
// also plays the file once as it starts, or count times, interval_ms apart.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList size = argc > 1 ? QString::fromLocal8Bit(argv[1]).split(u'x') : QStringList();
    if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT [file.wav [count interval_ms]]\n", argv[0]);
        return 2;
    }

    OneStream sound(argc > 2 ? tessara::readWavFile(argv[2]).pcm : std::nullopt);
    CellWindow window(QSize(size[0].toInt(), size[1].toInt()), sound);
    window.setWindowTitle(QStringLiteral("Minimal"));
    sound.play();

    int left = argc > 4 ? QString::fromLocal8Bit(argv[3]).toInt() - 1 : 0;
    QTimer again;
    again.setInterval(argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 1000);
    QObject::connect(&again, &QTimer::timeout, [&] {
        sound.play();
        if (--left <= 0)
            again.stop();
    });
    if (left > 0)
        again.start();

    window.show();
    return app.exec();
}

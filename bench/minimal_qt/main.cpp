#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

// What a purchase must at least show: the cell under a press filled, and only that cell
// repainted from a picture of the window.
class CellWindow final : public QWidget {
public:
    CellWindow()
        : m_picture(589, 480, QImage::Format_RGB32)
    {
        m_picture.fill(QColor(0, 128, 0));
        setAttribute(Qt::WA_OpaquePaintEvent);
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
    }

private:
    QImage m_picture;
};

} // namespace

// The least a program built like the game can do that the game also does: open one
// window, repaint the cell a press lands on and play one WAV file through QSoundEffect.
// scripts/figures.sh measures its start-up, idle CPU, wake-ups, memory and the cost of a
// press next to the game's, and how many of a run of quick plays are heard.
//   tessara_minimal_qt [file.wav [count interval_ms]]
// plays the file once, or count times, interval_ms apart, each play stopping the last.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    CellWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(589, 480);

    QSoundEffect sound;
    if (argc > 1)
        sound.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    // Starts as soon as the file has been decoded.
    sound.play();

    int left = argc > 3 ? QString::fromLocal8Bit(argv[2]).toInt() - 1 : 0;
    QTimer again;
    again.setInterval(argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1000);
    QObject::connect(&again, &QTimer::timeout, [&] {
        sound.stop();
        sound.play();
        if (--left <= 0)
            again.stop();
    });
    if (left > 0)
        again.start();

    window.show();
    return app.exec();
}

#include <QApplication>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QWidget>

// The least a program built like the game can do that the game also does: open one
// window and play one WAV file through QSoundEffect. scripts/figures.sh measures its
// start-up, idle CPU, wake-ups and memory next to the game's, and how many of a run of
// quick plays are heard.
//   tessara_minimal_qt <file.wav> [count interval_ms]
// plays the file once, or count times, interval_ms apart, each play stopping the last.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QWidget window;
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

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>
#include <QWidget>

// The least a program built like the game can do that the game also does: open one
// window and play one WAV file through QSoundEffect. scripts/figures.sh measures its
// start-up, idle CPU and memory next to the game's.
//   tessara_minimal_qt <file.wav>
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

    window.show();
    return app.exec();
}

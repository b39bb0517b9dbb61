#include "app/clock_random.h"
#include "core/game_state.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/program_folder.h"
#include "ui/pulse_output.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Names the menu entry, so task bars and docks show the game's windows under its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSARA_APP_ID));

    tessara::GameState state;
    tessara::ClockRandom random;
    tessara::PulseOutput audio;
    std::unique_ptr<tessara::Form1> game;

    // Deleted once closed, so that a screen reader no longer finds it.
    auto* title = new tessara::Form2;
    title->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(title, &tessara::Form2::startGame, [&] {
        game = std::make_unique<tessara::Form1>(
            state, tessara::GameServices{tessara::programFolder(), random, audio});
        QObject::connect(game.get(), &tessara::Form1::gameEnded, &app, &QApplication::quit);
        game->loadStep();
    });
    title->show();
    return app.exec();
}

#include "app/clock_random.h"
#include "app/command_line.h"
#include "app/program_folder.h"
#include "core/game_state.h"
#include "sound/pulse_output.h"
#include "sound/sound_log.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/language.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

int main(int argc, char* argv[])
{
    constexpr tessara::InstallLayout layout =
        TESSARA_SYSTEM_LAYOUT ? tessara::InstallLayout::System : tessara::InstallLayout::Folder;

    const std::filesystem::path program = tessara::programFolder();
    // The player's language, as the desktop's environment says it, for the help as for the
    // windows.
    QTranslator translator;
    const bool translated = tessara::loadTranslation(translator, QLocale::system().uiLanguages(),
                                                     tessara::translationFolder(layout, program));

    const auto inLanguage = [&](const char* text) {
        return tessara::commandLineText(translator, text);
    };

    // Before QApplication, which would want a display and take arguments of its own.
    if (const std::optional<int> status = tessara::answerCommandLine(
            std::span<const char* const>(argv + 1, argc > 1 ? std::size_t(argc - 1) : 0), layout,
            TESSARA_VERSION, inLanguage))
        return *status;
    if (const std::optional<std::string> message =
            tessara::noDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                      std::getenv("QT_QPA_PLATFORM"), inLanguage)) {
        std::fputs(message->c_str(), stderr);
        return 1;
    }

    // On X the game repaints only small areas: the labels each month, a cell and the funds at
    // each purchase. Qt sends a repaint through shared memory and then, before painting the
    // same place again, waits for the X server to say it has read it: a round trip, and two
    // more wake-ups of the game, at every month step. Sent inside the request, as without
    // the MIT-SHM extension, a small area costs a copy and no wait. Qt does not document
    // the variable; the end-to-end case silent_wakeups fails if the wake-ups come back.
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    // Names the menu entry, so task bars and docks show the game's windows under its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSARA_APP_ID));
    if (translated)
        QCoreApplication::installTranslator(&translator);

    // Where the sounds and the saved game lie is settled once, before the game starts.
    const std::filesystem::path sounds = tessara::soundFolder(layout, program);
    const std::filesystem::path saves =
        tessara::saveFolder(layout, program, tessara::userFoldersOfThisProcess());

    tessara::GameState state;
    tessara::ClockRandom random;
    tessara::PulseOutput audio(TESSARA_APP_ID, tessara::logSoundProblem);
    std::unique_ptr<tessara::Form1> game;

    // Deleted once closed, so that a screen reader no longer finds it.
    auto* title = new tessara::Form2;
    title->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(title, &tessara::Form2::startGame, [&] {
        game = std::make_unique<tessara::Form1>(
            state, tessara::GameServices{sounds, saves, random, audio});
        QObject::connect(game.get(), &tessara::Form1::gameEnded, &app, &QApplication::quit);
        game->loadStep();
    });
    title->show();
    return app.exec();
}

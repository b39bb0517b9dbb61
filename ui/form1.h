#pragma once

#include "core/game_events.h"
#include "core/game_state.h"
#include "core/random_source.h"
#include "map/map_painter.h"
#include "map/tile_catalogue.h"
#include "sound/sound_player.h"
#include "ui/sprites.h"
#include "ui/timers.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class QLabel;

namespace tessara {

class MapSurface;
class PaletteSlot;
class Form4;
class Form5;

// What the main window needs from outside; main gives the real ones, tests their own.
struct GameServices {
    std::filesystem::path soundFolder; // holds Beep.wav and Traffic.wav
    std::filesystem::path saveFolder;  // holds save.dat; empty when there is nowhere to save
    RandomSource& random;
    AudioOutput& audio;
    TimerIntervals timers = kGameTimers;
};

// The main window: map, palette, the two bars and the game's timers. It owns no game
// state: every handler reads and writes the GameState it was given.
class Form1 : public QWidget, private GameEvents {
    Q_OBJECT
public:
    Form1(GameState& state, GameServices services, QWidget* parent = nullptr);
    ~Form1() override;

    // The load step: shows the window, clears the map through ITiles and starts a new game
    // (the funds follow from M).
    void loadStep();

    // Every cell becomes Unused Land; the picture on the map is left as it is.
    void ITiles();
    // Brings the map's picture to exactly what paintCityMap paints for cityMap, painting
    // only the cells that changed since the last call, and shows what changed.
    void GoDraw();
    // Write and read save.dat in the save folder. A failure shows on the status line, and
    // its reason goes to the log category tessara.save as a warning.
    void Save();
    void Load();

    // Rewrites DL and ML from the state, each only when its text changes.
    void refreshLabels();

signals:
    // "Exit Game" or a close request from outside: the program must end.
    void gameEnded();

protected:
    // The palette's keys (see README.md); the commands and the map have their own.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // GameEvents
    void playSound(GameSound sound) override;
    void showStatus(std::string_view message) override;
    void redrawMap() override;
    void showPopulation() override;
    void armPopulationLoss() override;
    bool openYearEndReport(const YearEndFigures& figures) override;
    void openHeadlines() override;

    // The status line says that it failed, in the player's language; the log says why, in
    // English.
    void reportSlotFailure(const char* message, const std::string& reason);

    // The window as it is made, a part each: the layout table's controls and the status
    // line, kept where the window changes them; the palette's price captions; the commands
    // with their keys; what a screen reader says of the labels; the map's press, move and
    // cell names; the palette's pictures and its group.
    void addWindowControls();
    QLabel* label(const char* name) const;
    void showPrices();
    void wireCommands();
    void describeForScreenReaders();
    void wireMap();
    void fillPalette();
    void startTimers();
    void paletteClick(int index);
    void openReport(QWidget* report);

    GameState& m_state;
    GameServices m_services;
    SoundPlayer m_sound;
    SoundClip m_beep;     // Sound/Beep.wav, read when the window is made
    SoundClip m_traffic;  // Sound/Traffic.wav, likewise
    CityMap m_drawnMap{}; // the map as GoDraw last painted it; the picture starts as all ground
    Sprites m_sprites;
    TilePictures m_pictures{}; // the sprites' pixels by tile code, which live as long as m_sprites

    MapSurface* m_map = nullptr;
    QLabel* m_statusBar = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_funds = nullptr;
    QLabel* m_population = nullptr;
    QLabel* m_tileName = nullptr;
    std::array<PaletteSlot*, kTileCodes> m_slots{}; // Sel(i) offers tile code i

    QTimer* m_monthTimer = nullptr;
    QTimer* m_fundingTimer = nullptr;
    QTimer* m_trafficTimer = nullptr;
    QTimer* m_statusTimer = nullptr;
    QTimer* m_populationLossTimer = nullptr;

    // What DL and ML were last written from: the refresh runs after every batch of events,
    // and builds the texts only when these have changed.
    struct ShownLabels {
        std::string monthName;
        std::int32_t year = 0;
        std::optional<std::int64_t> money;
    };
    std::optional<ShownLabels> m_shown;

    QPointer<Form4> m_yearEnd;
    QPointer<Form5> m_headlines;
};

} // namespace tessara

#pragma once

#include <string_view>

namespace tessara {

enum class GameSound { Beep, Traffic };

// What the rules ask of the windows: the main window implements it; tests record it.
class GameEvents {
public:
    virtual ~GameEvents() = default;

    // Starts the sound without waiting; a sound still playing stops.
    virtual void playSound(GameSound sound) = 0;
    // Sets the status line's text, shows it and arms its 3 s hiding.
    virtual void showStatus(std::string_view message) = 0;
    // GoDraw: paints the whole map afresh from cityMap.
    virtual void redrawMap() = 0;
    // PopC shows population.
    virtual void showPopulation() = 0;
    // Arms the one-shot population loss (PopDept).
    virtual void armPopulationLoss() = 0;
    // Open the report window unless it is already open; its opening step runs inside.
    virtual void openYearEndReport() = 0;
    virtual void openHeadlines() = 0;
};

} // namespace tessara

#pragma once

#include "core/year_end.h"

#include <string_view>

namespace tessara {

enum class GameSound { Beep, Traffic };

// What the rules ask of the windows: the main window implements it; tests record it.
class GameEvents {
public:
    virtual ~GameEvents() = default;

    // Starts the sound without waiting; a sound still playing stops.
    virtual void playSound(GameSound sound) = 0;
    // Sets the status line's text, shows it and arms its hiding (SB). The message is English,
    // marked TESSARA_TRANSLATABLE("StatusLine", ...), and shown in the player's language.
    virtual void showStatus(std::string_view message) = 0;
    // GoDraw: paints the whole map afresh from cityMap.
    virtual void redrawMap() = 0;
    // PopC shows population.
    virtual void showPopulation() = 0;
    // Arms the one-shot population loss (PopDept).
    virtual void armPopulationLoss() = 0;
    // Opens the year-end report showing figures, unless one is still open; true when it
    // opened. The month step credits the year only then.
    virtual bool openYearEndReport(const YearEndFigures& figures) = 0;
    // Opens the headlines unless they are still open; the poll is drawn as they open.
    virtual void openHeadlines() = 0;
};

} // namespace tessara

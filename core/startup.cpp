/*
 * Resets the state in separate steps, each writing only its own fields, with starting values taken
 * from a default SavedGame.
 */
#include "core/startup.h"

namespace tessara {

void clearMap(GameState& state)
{
    for (int column = 0; column < kMapColumns; ++column)
        for (int row = 0; row < kMapRows; ++row)
            state.cityMap[cellIndex(column, row)] = 0;
}

// monthName keeps its old text here until refreshMonthName runs.
void startNewGame(GameState& state)
{
    const SavedGame newGame;
    state.population = newGame.population;
    state.month = newGame.month;
    state.year = newGame.year;
}

void fundNewGame(GameState& state)
{
    const SavedGame newGame;
    state.money = kStartingFunds;
    state.population = newGame.population;
    state.serviceCount = newGame.serviceCount;
    state.lastYearIncome = newGame.lastYearIncome;
}

} // namespace tessara

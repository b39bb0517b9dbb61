#include "core/startup.h"

namespace tessara {

void clearMap(GameState& state)
{
    for (int column = 0; column < kMapColumns; ++column)
        for (int row = 0; row < kMapRows; ++row)
            state.cityMap[cellIndex(column, row)] = 0;
}

void startNewGame(GameState& state)
{
    state.population = 0;
    clearMap(state);
    state.month = 1;
    state.year = 2005;
}

void fundNewGame(GameState& state)
{
    state.money = 20000;
    state.population = 0;
    state.serviceCount = 0;
    state.lastYearIncome = 0;
}

} // namespace tessara

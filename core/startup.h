#pragma once

#include "core/game_state.h"

namespace tessara {

// ITiles: every cell becomes Unused Land, columns outer, rows inner. Touches nothing else.
void clearMap(GameState& state);

// The main window's load step: no inhabitants, an empty map, January 2005.
// Funds, stations and last year's income are left to the funding step.
void startNewGame(GameState& state);

// The one-shot funding step, run once just after start-up: $20000, no inhabitants,
// no stations, no recorded income.
void fundNewGame(GameState& state);

} // namespace tessara

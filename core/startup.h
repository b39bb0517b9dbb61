#pragma once

#include "core/game_state.h"

#include <cstdint>

namespace tessara {

// The funds a new game gets from its funding step.
inline constexpr std::int64_t kStartingFunds = 20000;

// ITiles: every cell becomes Unused Land, columns outer, rows inner. Touches nothing else.
void clearMap(GameState& state);

// The main window's load step, once its ITiles has cleared the map: the population and
// the date of a new game, as SavedGame starts them. Funds, stations and last year's
// income are left to the funding step; the map and the rest are left alone.
void startNewGame(GameState& state);

// The one-shot funding step, run once just after start-up: kStartingFunds, and the
// population, stations and recorded income of a new game, as SavedGame starts them.
void fundNewGame(GameState& state);

} // namespace tessara

#pragma once

#include "core/game_events.h"
#include "core/game_state.h"
#include "core/random_source.h"
#include "core/translatable.h"

#include <optional>
#include <string_view>

namespace tessara {

// The status line's messages, shown translated under the context "StatusLine".
inline constexpr std::string_view kNoFundsMessage =
    TESSARA_TRANSLATABLE("StatusLine", "You do not have enough funding!");
inline constexpr std::string_view kServiceDemandMessage =
    TESSARA_TRANSLATABLE("StatusLine", "The Citizens demand more Police + Fire DP's!");

// A palette click: chooses the tile and redraws the map.
void choosePaletteTile(GameState& state, TileCode code, GameEvents& events);

// A press of any button at (x, y) pixels of the map: builds the chosen tile in the cell
// under the pointer and charges its price, or refuses with the funding message when the
// funds would fall below 0. A press off the grid builds nothing.
void pressOnMap(GameState& state, float x, float y, RandomSource& random, GameEvents& events);

// A pointer move at (x, y): warns (and arms a population loss) when the city has too few
// stations for the year, then returns the name of the tile under the pointer. Off the grid,
// or on a code outside 0..17, there is no name and TT keeps its text.
std::optional<std::string_view> moveOnMap(GameState& state, float x, float y, GameEvents& events);

// The armed population loss: 0..7 inhabitants leave, but only from a population above 7.
void populationLoss(GameState& state, RandomSource& random, GameEvents& events);

// A random whole amount from 0 to top: r x top rounded half to even.
std::int32_t randomAmount(double r, int top);

} // namespace tessara

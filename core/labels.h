#pragma once

#include "core/game_state.h"

#include <string>

namespace tessara {

// DL: the month name, ", " and the year, e.g. "January, 2005".
std::string dateLabel(const GameState& state);

// ML: "$" and the funds in plain decimal ("$20000", "$-96"); "$" alone while there are none.
std::string fundsLabel(const GameState& state);

} // namespace tessara

#pragma once

#include "core/game_events.h"
#include "core/game_state.h"

#include <optional>
#include <string_view>

namespace tessara {

// "January" .. "December" for 1..12; no name outside that range.
std::optional<std::string_view> monthName(std::int32_t month);

// Sets monthName from month when month is 1..12; otherwise it keeps its text.
void refreshMonthName(GameState& state);

// The month step, run by Timer1 (ui/timers.h): the year ends at the step from December to
// January and opens the year-end report, crediting the year's net income to money when a
// report opens (not while one is still open); the step into June opens the headlines. A
// month of 13 or more never rolls over; one of 0 or less counts up into the cycle.
void monthStep(GameState& state, GameEvents& events);

} // namespace tessara

/*
 * Builds label texts from the state alone; monthName is used as stored, even when stale or empty.
 */
#include "core/labels.h"

namespace tessara {

std::string dateLabel(const GameState& state)
{
    return state.monthName + ", " + std::to_string(state.year);
}

std::string fundsLabel(const GameState& state)
{
    std::string label = "$";
    if (state.money)
        label += std::to_string(*state.money);
    return label;
}

} // namespace tessara

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tessara {

// 0 is Unused Land, 1..17 the buildable tiles; a saved file may bring any other value,
// which is kept but neither drawn nor named.
using TileCode = std::int16_t;

inline constexpr int kMapColumns = 40;
inline constexpr int kMapRows = 34;
inline constexpr int kCellPixels = 13;

// The column varies fastest: cell (c, r) is element cellIndex(c, r).
using CityMap = std::array<TileCode, kMapColumns * kMapRows>;

constexpr int cellIndex(int column, int row) { return column + kMapColumns * row; }
constexpr bool isOnMap(int column, int row)
{
    return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows;
}

// The part of the game that a save keeps, and a load replaces in one assignment: all of it
// but the pointer and the palette choice. The values here are a new game's, and the only
// place they are written: the load step and the funding step (core/startup.h) set the
// fields again from them, all but the funds, which the funding step gives.
struct SavedGame {
    CityMap cityMap{};
    std::int32_t month = 1; // 1..12 in play; a hand-edited save may bring any value
    std::string monthName;  // follows month at every label refresh, when 1..12
    std::int32_t year = 2005;
    std::int32_t population = 0;
    std::optional<std::int64_t> money; // no value until the funding step; counts as 0 then
    std::int64_t lastYearIncome = 0;   // net income recorded by the last year-end report
    std::int32_t serviceCount = 0;     // police and fire stations ever built

    bool operator==(const SavedGame&) const = default;
};

// The one record of game state. Plain data: the handlers of every window read and write
// it in place.
struct GameState : SavedGame {
    std::int32_t cursorCol = 0; // map column under the pointer; may lie off the grid
    std::int16_t cursorRow = 0; // map row under the pointer; may lie off the grid
    TileCode selectedTile = 0;  // chosen in the palette; 0 until the first palette click

    bool operator==(const GameState&) const = default;
};

// Money as every sum and comparison sees it: 0 while it has no value.
constexpr std::int64_t fundsOf(const SavedGame& state) { return state.money.value_or(0); }

} // namespace tessara

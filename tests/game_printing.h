#pragma once

// How QCOMPARE shows a saved game or a whole game state when two of them differ.

#include "core/game_state.h"

#include <QByteArray>

#include <cstdint>
#include <string>

namespace tessara {

namespace test {

// The saved part of a state, to compare with what a save holds.
inline const SavedGame& savedPart(const GameState& state) { return state; }

// Every saved field on one line; the map as its count of cells other than 0, the first
// few of them, and a hash, so that two maps that differ further on still print apart.
inline std::string describe(const SavedGame& game)
{
    const auto number = [](auto value) { return std::to_string(value); };
    std::string text = "month " + number(game.month) + " \"" + game.monthName + "\", year " +
                       number(game.year) + ", population " + number(game.population) + ", money " +
                       (game.money ? number(*game.money) : std::string("none")) +
                       ", lastYearIncome " + number(game.lastYearIncome) + ", serviceCount " +
                       number(game.serviceCount);

    constexpr int kCellsShown = 12;
    int notZero = 0;
    std::string cells;
    std::uint32_t hash = 2166136261u; // FNV-1a over the codes, in memory order
    for (int row = 0; row < kMapRows; ++row) {
        for (int column = 0; column < kMapColumns; ++column) {
            const TileCode code = game.cityMap[std::size_t(cellIndex(column, row))];
            hash = (hash ^ std::uint16_t(code)) * 16777619u;
            if (code == 0)
                continue;
            if (notZero++ < kCellsShown)
                cells += " (" + number(column) + ", " + number(row) + ") " + number(code) + ",";
        }
    }
    text += ", cityMap: " + number(notZero) + " cells not 0:" + cells;
    if (notZero > kCellsShown)
        text += " and " + number(notZero - kCellsShown) + " more,";
    return text + " hash " + number(hash);
}

inline std::string describe(const GameState& state)
{
    return describe(savedPart(state)) + "; cursor (" + std::to_string(state.cursorCol) + ", " +
           std::to_string(state.cursorRow) + "), selectedTile " +
           std::to_string(state.selectedTile);
}

} // namespace test

// Found by QTest through the argument's namespace.
inline char* toString(const SavedGame& game) { return qstrdup(test::describe(game).c_str()); }
inline char* toString(const GameState& state) { return qstrdup(test::describe(state).c_str()); }

} // namespace tessara

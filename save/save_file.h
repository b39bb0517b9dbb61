#pragma once

#include "core/game_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessara {

// A field of the saved game that takes one line after the map; a number may have a
// highest value a save holds, with the words that say a line is above it.
struct SavedField {
    std::variant<std::int32_t SavedGame::*, std::int64_t SavedGame::*,
                 std::optional<std::int64_t> SavedGame::*, std::string SavedGame::*>
        member;
    std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    std::string_view aboveHighest = {};
};

// save.dat: one value a line, the map column by column and then these, in this order.
// No header, no version, no checksum. From month 13 on the month step would never meet
// its year's end again, so no save holds one; a month of 0 or below counts up to January.
inline constexpr std::array<SavedField, 7> kSavedFields = {{
    {&SavedGame::month, 12, "a month above 12"},
    {&SavedGame::monthName},
    {&SavedGame::year},
    {&SavedGame::population},
    {&SavedGame::money},
    {&SavedGame::lastYearIncome},
    {&SavedGame::serviceCount},
}};

inline constexpr int kSaveLineCount = kMapColumns * kMapRows + int(kSavedFields.size());

// The largest file worth reading. The game writes at most about 12 KiB; more is not a
// save, however a hand edit padded it.
inline constexpr std::size_t kMaxSaveBytes = 64 * 1024;

// The file's bytes: kSaveLineCount lines ended by CR LF. A number is its sign (a space, or
// "-"), its digits and one space; no money is an empty line. monthName goes out unchanged,
// so it reads back only if it is printable ASCII (every name the calendar gives is).
std::string writeSave(const SavedGame& saved);

// What reading a save found: the game, or where and why the bytes are not one.
struct SaveReading {
    std::optional<SavedGame> game;
    int line = 0;             // when game is empty: the line (from 1) that is wrong or missing
    std::string_view problem; // when game is empty: what is wrong there, a phrase in English
};

// Checks every byte before it gives anything: nothing unless bytes hold exactly
// kSaveLineCount lines, each ended by CR LF or LF, every number fitting its field and at
// most the field's highest, and the month name printable ASCII. Around a number, spaces and
// tabs are ignored; a "+" may stand for the space sign; only the money line may be blank
// (no money). Reads no file: any size goes. A load assigns the result to the state's
// SavedGame part, all at once.
SaveReading checkSave(std::string_view bytes);

// checkSave's game alone.
std::optional<SavedGame> readSave(std::string_view bytes);

} // namespace tessara

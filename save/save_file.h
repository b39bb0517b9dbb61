#pragma once

#include "core/game_state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessara {

// save.dat: one value a line, the map column by column and then the calendar, the city
// and its funds. No header, no version, no checksum.
inline constexpr int kSaveLineCount = kMapColumns * kMapRows + 7;

// The largest file worth reading. The game writes at most about 12 KiB; more is not a
// save, however a hand edit padded it.
inline constexpr std::size_t kMaxSaveBytes = 64 * 1024;

// What a save holds: the game less the pointer and the palette choice.
struct SavedGame {
    CityMap cityMap{}; // any int16 code, built or not
    std::int32_t month = 1;
    std::string monthName; // printable ASCII, possibly empty; need not match month
    std::int32_t year = 0;
    std::int32_t population = 0;
    std::optional<std::int64_t> money;
    std::int64_t lastYearIncome = 0;
    std::int32_t serviceCount = 0;

    bool operator==(const SavedGame&) const = default;
};

// The saved fields of state.
SavedGame savedGameOf(const GameState& state);

// The file's bytes: 1,367 lines ended by CR LF. A number is its sign (a space, or "-"),
// its digits and one space; no money is an empty line. monthName goes out unchanged, so
// it reads back only if it is printable ASCII (every name the calendar gives is).
std::string writeSave(const GameState& state);

// Checks every byte before it gives anything: nothing unless bytes hold exactly 1,367
// lines, each ended by CR LF or LF, every number fitting its field and the month name
// printable ASCII. Around a number, spaces and tabs are ignored; a "+" may stand for the
// space sign; only the money line may be blank (no money). Reads no file: any size goes.
std::optional<SavedGame> readSave(std::string_view bytes);

// Overwrites the saved fields of state all at once; cursorCol, cursorRow and selectedTile
// keep their values. Cannot fail halfway.
void applySave(SavedGame saved, GameState& state) noexcept;

} // namespace tessara

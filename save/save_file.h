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

// The file's bytes: 1,367 lines ended by CR LF. A number is its sign (a space, or "-"),
// its digits and one space; no money is an empty line. monthName goes out unchanged, so
// it reads back only if it is printable ASCII (every name the calendar gives is).
std::string writeSave(const SavedGame& saved);

// What reading a save found: the game, or where and why the bytes are not one.
struct SaveReading {
    std::optional<SavedGame> game;
    int line = 0;             // when game is empty: the line (from 1) that is wrong or missing
    std::string_view problem; // when game is empty: what is wrong there, a phrase in English
};

// Checks every byte before it gives anything: nothing unless bytes hold exactly 1,367
// lines, each ended by CR LF or LF, every number fitting its field, a month of at most 12
// and the month name printable ASCII. A month of 0 or below is kept: the calendar counts
// it up to January. A month above 12 would never reach the year's end. Around a number,
// spaces and tabs are ignored; a "+" may stand for the space sign; only the money line may
// be blank (no money). Reads no file: any size goes. A load assigns the result to the
// state's SavedGame part, all at once.
SaveReading checkSave(std::string_view bytes);

// checkSave's game alone.
std::optional<SavedGame> readSave(std::string_view bytes);

} // namespace tessara

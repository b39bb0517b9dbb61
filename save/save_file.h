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

// Checks every byte before it gives anything: nothing unless bytes hold exactly 1,367
// lines, each ended by CR LF or LF, every number fitting its field and the month name
// printable ASCII. Around a number, spaces and tabs are ignored; a "+" may stand for the
// space sign; only the money line may be blank (no money). Reads no file: any size goes.
// A load assigns the result to the state's SavedGame part, all at once.
std::optional<SavedGame> readSave(std::string_view bytes);

} // namespace tessara

#pragma once

#include "core/game_state.h"

#include <filesystem>
#include <string>

namespace tessara {

// How a save or a load went. False carries the reason, for the log: the path and the
// system's reason ("/home/ann/.local/share/tessara/SaveData/save.dat: Permission denied")
// or what was wrong with the file ("...: not a well-formed save at line 1361: a month
// above 12").
struct SlotResult {
    bool done = false;
    std::string reason; // empty when done

    explicit operator bool() const { return done; }
};

// The one saved game, save.dat in saveFolder (app/program_folder.h chooses the folder),
// used byte for byte and through a symbolic link at save.dat. Both calls fail at once,
// touching nothing, on an empty saveFolder or when save.dat is there but is no file; neither
// ever waits.

// Writes state to the slot, making saveFolder and the folders above it when missing, each
// for this user alone. On failure the previous save is left as it was: that includes a
// save.dat this user may not write or read, and a game whose file would not load back.
// Changes nothing in state.
SlotResult saveGame(const std::filesystem::path& saveFolder, const GameState& state);

// Reads the slot over state. On failure (no file, unreadable, larger than kMaxSaveBytes,
// its size not what it gives, or not a well-formed save) state is left exactly as it was;
// on success every saved field is replaced and cursorCol, cursorRow and selectedTile keep
// their values.
SlotResult loadGame(const std::filesystem::path& saveFolder, GameState& state);

} // namespace tessara

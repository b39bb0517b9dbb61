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

// The one saved game, save.dat in saveFolder (SaveData beside the program, or in the
// player's data folder: app/program_folder.h chooses). The folder's name is used byte for
// byte, whatever its encoding. save.dat may be a symbolic link to the file kept elsewhere:
// both calls go through it to that file. Either call fails at once, touching nothing,
// when save.dat (or where its link ends) is there but is no file: a named pipe, a socket,
// a device or a folder. Neither ever waits. An empty saveFolder fails both: there is
// nowhere to keep a game.

// Writes state to the slot, creating saveFolder and the folders above it when they are
// missing (each new one for this user alone). The file is replaced only once the new one
// is complete on disk, and a link at save.dat stays a link: on failure (no folder, no
// space, a write error, a save.dat this user may not write or read, one whose permissions
// let nobody write or nobody read it, even when root saves, or a game whose file would
// not load back) the previous save is left as it was. The new file is written beside the
// old one under a temporary name, save.dat.saving- and six letters or digits; each save
// first removes the regular files of exactly such names that an earlier save, killed
// before it was done, left there. Changes nothing in state.
SlotResult saveGame(const std::filesystem::path& saveFolder, const GameState& state);

// Reads the slot over state. On failure (no file, unreadable, larger than kMaxSaveBytes,
// its size not what it gives, or not a well-formed save) state is left exactly as it was;
// on success every saved field is replaced and cursorCol, cursorRow and selectedTile keep
// their values.
SlotResult loadGame(const std::filesystem::path& saveFolder, GameState& state);

} // namespace tessara

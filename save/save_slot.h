#pragma once

#include "core/game_state.h"

#include <filesystem>

namespace tessara {

// The one saved game, SaveData/save.dat in programFolder (the folder of the executable).
// The folder's name is used byte for byte, whatever its encoding. save.dat may be a
// symbolic link to the file kept elsewhere: both calls go through it to that file. Either
// call returns false at once, touching nothing, when save.dat (or where its link ends) is
// there but is no file: a named pipe, a socket, a device or a folder. Neither ever waits.

// Writes state to the slot, creating SaveData when it is missing. The file is replaced
// only once the new one is complete on disk, and a link at save.dat stays a link: on false
// (no folder, no space, a write error, or a game whose file would not load back) the
// previous save is left as it was. The new file is written beside the old one under a
// temporary name, save.dat.saving- and six letters or digits; each save first removes the
// files of such names that an earlier save, killed before it was done, left there.
// Changes nothing in state.
bool saveGame(const std::filesystem::path& programFolder, const GameState& state);

// Reads the slot over state. On false (no file, unreadable, larger than kMaxSaveBytes,
// or not a well-formed save) state is left exactly as it was; on true every saved field
// is replaced and cursorCol, cursorRow and selectedTile keep their values.
bool loadGame(const std::filesystem::path& programFolder, GameState& state);

} // namespace tessara

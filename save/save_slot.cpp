#include "save/save_slot.h"

#include "files/regular_file.h"
#include "files/replace_file.h"
#include "save/save_file.h"

#include <string>
#include <string_view>
#include <utility>

namespace tessara {

namespace {

namespace fs = std::filesystem;

const fs::path kSaveFile = "save.dat";

SlotResult failed(const fs::path& path, std::string_view why)
{
    std::string reason = path.native();
    reason += ": ";
    reason += why;
    return SlotResult{false, std::move(reason)};
}

// The one way the game comes to have no save folder (app/program_folder.h).
SlotResult nowhere()
{
    return SlotResult{false, "no folder to keep the saved game in: the program's folder may not "
                             "be written, and neither XDG_DATA_HOME nor HOME is an absolute path"};
}

} // namespace

// The file is replaced only once the new one is whole on disk (files/replace_file.h), so a
// failed save (no folder, no space, a write error, a file that may not be replaced) keeps
// the last good one. The new one is written beside it as save.dat.saving- and six letters
// or digits, and each save first clears away what an earlier save, killed before it was
// done, left under such names.
SlotResult saveGame(const fs::path& saveFolder, const GameState& state)
{
    if (saveFolder.empty())
        return nowhere();
    const fs::path slot = saveFolder / kSaveFile;
    const std::string bytes = writeSave(state);
    // A game that would not load back (a month name out of ASCII, one too long for the
    // slot) must not replace a save that does.
    if (bytes.size() > kMaxSaveBytes)
        return failed(slot,
                      "the game would take more than " + std::to_string(kMaxSaveBytes) + " bytes");
    if (const SaveReading check = checkSave(bytes); !check.game)
        return failed(slot, "the game would not load back: line " + std::to_string(check.line) +
                                ": " + std::string(check.problem));

    if (const FileChange folder = makeFolders(saveFolder); !folder)
        return failed(folder.file, folder.problem);
    if (const FileChange replaced = replaceFile(slot, bytes); !replaced)
        return failed(replaced.file, replaced.problem);
    return SlotResult{true, {}};
}

SlotResult loadGame(const fs::path& saveFolder, GameState& state)
{
    if (saveFolder.empty())
        return nowhere();
    const fs::path slot = saveFolder / kSaveFile;
    // Only a file is read, and nothing here waits: a pipe, a socket, a device or a folder
    // at save.dat is turned away.
    const FileRead file = readRegularFile(slot, kMaxSaveBytes);
    if (!file.bytes)
        return failed(slot, file.problem);

    SaveReading reading = checkSave(*file.bytes);
    if (!reading.game)
        return failed(slot, "not a well-formed save at line " + std::to_string(reading.line) +
                                ": " + std::string(reading.problem));
    // Every saved field at once; the pointer and the palette choice are not among them.
    static_cast<SavedGame&>(state) = std::move(*reading.game);
    return SlotResult{true, {}};
}

} // namespace tessara

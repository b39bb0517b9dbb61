#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessara {

// How the program lies on disk, chosen when it is built. The folder layout keeps the
// program, Sound/ and SaveData/ in one folder. The system layout is a package's: the
// program in <prefix>/games, its sounds in <prefix>/share/games/tessara, each player's
// saved game in their own data folder.
enum class InstallLayout { Folder, System };

// The folder that holds the running program, exactly as the file system names it: its
// bytes need not be valid UTF-8 or of the locale's encoding, so it never passes through
// a QString. Empty when the program cannot find itself.
std::filesystem::path programFolder();

// The folder of Beep.wav and Traffic.wav: Sound/ beside the program, or in the system
// layout share/games/tessara/Sound above it, so an unpacked package plays from any prefix.
std::filesystem::path soundFolder(InstallLayout layout, const std::filesystem::path& program);

// The folder of the game's translations (tessara_<language>.qm): translations/ beside the
// program, or in the system layout share/games/tessara/translations above it.
std::filesystem::path translationFolder(InstallLayout layout, const std::filesystem::path& program);

// What the player's data folder is made of: the values of XDG_DATA_HOME and HOME,
// nothing for one that is not set. Bytes as the environment holds them.
struct UserFolders {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
};

// This process's: the environment, with the home folder of the user's account in place of
// a HOME that is not set or empty.
UserFolders userFoldersOfThisProcess();

// The folder to keep save.dat in, chosen once at start. In the folder layout: SaveData
// beside the program when this user may make and write it there (it is a folder they may
// write and enter, or it is missing and they may write and enter the program folder).
// Otherwise, and always in the system layout, even for root: tessara/SaveData in the
// player's data folder, XDG_DATA_HOME when it is an absolute path, else .local/share in
// an absolute HOME. Empty when there is none of these: there is nowhere to save. Looks at
// the file system and changes nothing on it.
std::filesystem::path saveFolder(InstallLayout layout, const std::filesystem::path& program,
                                 const UserFolders& user);

} // namespace tessara

#include "app/program_folder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessara {

namespace {

namespace fs = std::filesystem;

// True when this user (by their effective ids, as every open is checked) may make and
// remove names in folder and pass through it.
bool mayWriteAndEnter(const fs::path& folder)
{
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The home folder of this process's user account, or nothing.
std::optional<std::string> accountHome()
{
    passwd entry{};
    passwd* found = nullptr;
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return std::nullopt;
    return std::string(found->pw_dir);
}

// The player's data folder by the XDG rules: an unset, empty or relative XDG_DATA_HOME
// means .local/share in HOME. Empty when neither names an absolute folder.
fs::path dataFolder(const UserFolders& user)
{
    if (user.xdgDataHome && fs::path(*user.xdgDataHome).is_absolute())
        return *user.xdgDataHome;
    if (user.home && fs::path(*user.home).is_absolute())
        return fs::path(*user.home) / ".local" / "share";
    return {};
}

} // namespace

fs::path programFolder()
{
    // The kernel's link holds the real bytes of the program's path; Qt's own answer has
    // been decoded into text and back, which loses a name that is not valid in the locale.
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path();
}

namespace {

// A folder of the game's data: beside the program, or in the system layout in the game's
// share folder above it.
fs::path dataFolder(InstallLayout layout, const fs::path& program, const char* name)
{
    // The program's folder has no link in its path, so its parent is the prefix itself.
    if (layout == InstallLayout::System)
        return program.parent_path() / "share" / "games" / "tessara" / name;
    return program / name;
}

} // namespace

fs::path soundFolder(InstallLayout layout, const fs::path& program)
{
    return dataFolder(layout, program, "Sound");
}

fs::path translationFolder(InstallLayout layout, const fs::path& program)
{
    return dataFolder(layout, program, "translations");
}

UserFolders userFoldersOfThisProcess()
{
    UserFolders user{environmentValue("XDG_DATA_HOME"), environmentValue("HOME")};
    if (!user.home || user.home->empty())
        user.home = accountHome();
    return user;
}

fs::path saveFolder(InstallLayout layout, const fs::path& program, const UserFolders& user)
{
    if (layout == InstallLayout::Folder && !program.empty()) {
        const fs::path beside = program / "SaveData";
        struct stat info = {};
        if (::stat(beside.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode) && mayWriteAndEnter(beside))
                return beside;
        } else if (errno == ENOENT && mayWriteAndEnter(program)) {
            return beside;
        }
    }
    const fs::path data = dataFolder(user);
    if (data.empty())
        return {};
    return data / "tessara" / "SaveData";
}

} // namespace tessara

#include "save/save_slot.h"

#include "save/save_file.h"
#include "widgets/regular_file.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

SlotResult failed(const fs::path& path, int error)
{
    return failed(path, std::generic_category().message(error));
}

// The one way the game comes to have no save folder (ui/program_folder.h).
SlotResult nowhere()
{
    return SlotResult{false, "no folder to keep the saved game in: the program's folder may not "
                             "be written, and neither XDG_DATA_HOME nor HOME is an absolute path"};
}

// A save under way is written to a file beside the one it replaces, named after it, this
// mark and a few random letters and digits, then renamed over it.
constexpr std::string_view kTemporaryMark = ".saving-";
constexpr std::string_view kTemporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryRandomLetters = 6;

// The folder that holds file: its parent, or the working folder for a bare name.
fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A fresh temporary name for a save that will replace target.
std::string temporaryNameOf(const fs::path& target)
{
    std::string name = target.filename().native();
    name += kTemporaryMark;
    const auto letters = static_cast<quint32>(kTemporaryLetters.size());
    for (std::size_t i = 0; i < kTemporaryRandomLetters; ++i)
        name += kTemporaryLetters[QRandomGenerator::global()->bounded(letters)];
    return name;
}

// True for the temporary name of a save under way beside the file named `file`: what a
// save killed before its rename leaves behind.
bool isTemporaryNameOf(std::string_view name, std::string_view file)
{
    if (name.size() != file.size() + kTemporaryMark.size() + kTemporaryRandomLetters ||
        !name.starts_with(file) || !name.substr(file.size()).starts_with(kTemporaryMark))
        return false;
    name.remove_prefix(file.size() + kTemporaryMark.size());
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return kTemporaryLetters.find(c) != std::string_view::npos; });
}

// Removes the files that earlier saves, killed before their rename, left beside target.
// Only files of the temporary names go: never a folder or a link, never another name.
// Best effort: what cannot be removed stays and stops nothing.
void removeLeftovers(const fs::path& folder, const fs::path& target)
{
    std::error_code listing;
    for (fs::directory_iterator entry(folder, listing), end; !listing && entry != end;
         entry.increment(listing)) {
        std::error_code error;
        if (isTemporaryNameOf(entry->path().filename().native(), target.filename().native()) &&
            entry->symlink_status(error).type() == fs::file_type::regular)
            fs::remove(entry->path(), error);
    }
}

// Owns a file descriptor and closes it when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    explicit operator bool() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Closes now; false when the close reports an error, as a file system may for a write
    // it could not complete.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// The file that a write through path lands in: path itself, or where its chain of
// symbolic links ends, which need not exist yet. Nothing for a chain that loops.
std::optional<fs::path> followLinks(fs::path path)
{
    // The kernel gives up on longer chains, too.
    constexpr int kMaxLinks = 40;
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code error;
        if (fs::symlink_status(path, error).type() != fs::file_type::symlink)
            return path;
        fs::path target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = target.is_absolute() ? std::move(target) : path.parent_path() / target;
    }
    return std::nullopt;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // Nothing written and no error said: a full disk in all but name.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself last through a power cut. Not every file system can sync a
// folder, and the new save is in place by now: a failure here fails nothing.
void syncFolder(const fs::path& folder)
{
    const FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle)
        ::fsync(handle.get());
}

// Puts bytes in place of target at once: written whole to a new file beside it, synced,
// then renamed over it. replacing holds the permissions of the file there now, nothing
// when there is none. On failure target is as it was and nothing new is left behind.
SlotResult replaceWhole(const fs::path& target, std::optional<mode_t> replacing,
                        std::string_view bytes)
{
    const fs::path folder = folderOf(target);

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder / temporaryNameOf(target);
        // Until the old file's permissions are copied nobody else may read the new one; a
        // first save gets what the umask allows.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return failed(target, "making the new file: " + std::generic_category().message(errno));
    }
    FileDescriptor file(fd);
    if (!file)
        return failed(target, "making the new file: " + std::generic_category().message(EEXIST));

    // A full disk may show only when the data goes to it: the sync and the close are
    // checked as well as the write.
    const char* step = nullptr;
    if (!writeAll(file.get(), bytes))
        step = "writing the new file";
    else if (replacing && ::fchmod(file.get(), *replacing) != 0)
        step = "giving the new file the old one's permissions";
    else if (::fsync(file.get()) != 0)
        step = "syncing the new file";
    else if (!file.close())
        step = "closing the new file";
    else if (::rename(temporary.c_str(), target.c_str()) != 0)
        step = "renaming the new file into place";
    if (step) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failed(target, std::string(step) + ": " + std::generic_category().message(error));
    }
    syncFolder(folder);
    return SlotResult{true, {}};
}

// Makes folder and the folders above it that are missing, each for this user alone.
SlotResult makeFolders(const fs::path& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? SlotResult{true, {}} : failed(folder, ENOTDIR);
    if (errno != ENOENT)
        return failed(folder, errno);
    if (const fs::path above = folder.parent_path(); !above.empty() && above != folder) {
        if (SlotResult made = makeFolders(above); !made)
            return made;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return failed(folder, errno);
    return SlotResult{true, {}};
}

} // namespace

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

    if (SlotResult folder = makeFolders(saveFolder); !folder)
        return folder;
    // Through a link, the file it points to is replaced and the link stays.
    const std::optional<fs::path> target = followLinks(slot);
    if (!target)
        return failed(slot, ELOOP);
    // Only a file is ever replaced: a pipe, a socket, a device or a folder there is not a
    // save. The old file is never opened, so nothing here can wait on a pipe; one put
    // there after this look is what the rename replaces.
    struct stat there {};
    std::optional<mode_t> replacing;
    if (::stat(target->c_str(), &there) == 0) {
        if (!S_ISREG(there.st_mode))
            return failed(*target, "not a regular file");
        // A player who made the file read-only keeps it: the rename would not ask.
        if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0)
            return failed(*target, errno);
        replacing = there.st_mode & 0777;
    } else if (errno != ENOENT) {
        return failed(*target, errno);
    }
    removeLeftovers(folderOf(*target), *target);
    return replaceWhole(*target, replacing, bytes);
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

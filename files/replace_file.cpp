#include "files/replace_file.h"

#include "files/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessara {

namespace {

namespace fs = std::filesystem;

FileChange failed(const fs::path& file, std::string problem)
{
    return FileChange{false, file, std::move(problem)};
}

FileChange failed(const fs::path& file, int error)
{
    return failed(file, std::generic_category().message(error));
}

FileChange done() { return FileChange{true, {}, {}}; }

constexpr const char* kUnreadable =
    "no permission to read it, and a new file with its permissions could never be read back";

// A replace under way is written to a file beside the one it replaces, named after it,
// this mark and a few random letters and digits, then renamed over it.
constexpr std::string_view kTemporaryMark = ".saving-";
constexpr std::string_view kTemporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryRandomLetters = 6;

// The folder that holds file: its parent, or the working folder for a bare name.
fs::path folderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A fresh temporary name for a replace of target.
std::string temporaryNameOf(const fs::path& target)
{
    std::string name = target.filename().native();
    name += kTemporaryMark;
    std::random_device device;
    std::uniform_int_distribution<std::size_t> letter(0, kTemporaryLetters.size() - 1);
    for (std::size_t i = 0; i < kTemporaryRandomLetters; ++i)
        name += kTemporaryLetters[letter(device)];
    return name;
}

// True for the temporary name of a replace under way beside the file named `file`: what a
// replace killed before its rename leaves behind.
bool isTemporaryNameOf(std::string_view name, std::string_view file)
{
    if (name.size() != file.size() + kTemporaryMark.size() + kTemporaryRandomLetters ||
        !name.starts_with(file) || !name.substr(file.size()).starts_with(kTemporaryMark))
        return false;
    name.remove_prefix(file.size() + kTemporaryMark.size());
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return kTemporaryLetters.find(c) != std::string_view::npos; });
}

// Removes the files that earlier replaces, killed before their rename, left beside target.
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

// Where a chain of symbolic links ends, or why it could not be followed.
struct LinkEnd {
    fs::path file; // the link that could not be read, when error is set
    int error = 0; // the system's error number: ELOOP for a chain too long
};

// The file that a write through path lands in: path itself, or where its chain of
// symbolic links ends, which need not exist yet.
LinkEnd followLinks(fs::path path)
{
    // The kernel gives up on longer chains, too.
    constexpr int kMaxLinks = 40;
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code error;
        if (fs::symlink_status(path, error).type() != fs::file_type::symlink)
            return LinkEnd{std::move(path), 0};
        fs::path target = fs::read_symlink(path, error);
        if (error)
            return LinkEnd{std::move(path), error.value()};
        path = target.is_absolute() ? std::move(target) : path.parent_path() / target;
    }
    return LinkEnd{std::move(path), ELOOP};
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
// folder, and the new file is in place by now: a failure here fails nothing.
void syncFolder(const fs::path& folder)
{
    const FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle)
        ::fsync(handle.get());
}

// Root saving a player's game leaves it the player's, whom it would otherwise lock out.
// Anyone else may give a file only to themselves, so a refusal leaves the new file theirs.
void keepOwner(int fd, const struct stat& old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    [[maybe_unused]] const int refused = ::fchown(fd, old.st_uid, old.st_gid);
}

// Puts bytes in place of target at once: written whole to a new file beside it, synced,
// then renamed over it. replacing holds the status of the file there now, nothing when
// there is none: the new file gets its permissions, and its owner where this user may give
// it (root may; a player's own file is theirs already). On failure target is as it was and
// nothing new is left behind.
FileChange replaceWhole(const fs::path& target, const std::optional<struct stat>& replacing,
                        std::string_view bytes)
{
    const fs::path folder = folderOf(target);

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder / temporaryNameOf(target);
        // Until the old file's permissions are copied nobody else may read the new one; a
        // first file gets what the umask allows.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return failed(target, "making the new file: " + std::generic_category().message(errno));
    }
    FileDescriptor file(fd);
    if (!file)
        return failed(target, "making the new file: " + std::generic_category().message(EEXIST));

    if (replacing)
        keepOwner(file.get(), *replacing);
    // A full disk may show only when the data goes to it: the sync and the close are
    // checked as well as the write.
    const char* step = nullptr;
    if (!writeAll(file.get(), bytes))
        step = "writing the new file";
    else if (replacing && ::fchmod(file.get(), replacing->st_mode & 0777) != 0)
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
    return done();
}

} // namespace

FileChange makeFolders(const fs::path& folder)
{
    struct stat info = {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? done() : failed(folder, ENOTDIR);
    if (errno != ENOENT)
        return failed(folder, errno);
    if (const fs::path above = folder.parent_path(); !above.empty() && above != folder) {
        if (FileChange made = makeFolders(above); !made)
            return made;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return failed(folder, errno);
    return done();
}

// The bytes go to a new file beside the old one, named after it, ".saving-" and six letters
// or digits, which is synced, renamed over the old one, and the folder synced. Before that
// the regular files of exactly such names, which a replace killed before its rename left
// there, are removed. A file this user may not write is kept even where the folder would let
// the rename replace it, and a file this user may not read is kept too, as its bytes could
// never be read back: the rename would otherwise override both.
FileChange replaceFile(const fs::path& path, std::string_view bytes)
{
    // Through a link, the file it points to is replaced and the link stays.
    const LinkEnd end = followLinks(path);
    if (end.error != 0)
        return failed(end.error == ELOOP ? path : end.file, end.error);
    const fs::path& target = end.file;
    // Only a file is ever replaced: a pipe, a socket, a device or a folder there is not
    // one. The old file is never opened, so nothing here can wait on a pipe; one put
    // there after this look is what the rename replaces.
    struct stat there = {};
    std::optional<struct stat> replacing;
    if (::stat(target.c_str(), &there) == 0) {
        if (!S_ISREG(there.st_mode))
            return failed(target, "not a regular file");
        // A file made read-only is kept: the rename would not ask. Root may write any file,
        // but not one whose owner let nobody write it.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return failed(target, errno);
        if ((there.st_mode & 0222) == 0)
            return failed(target, EACCES);
        // The new file gets the old one's permissions: in place of a file this user may not
        // read, or whose owner let nobody read it, it could never be read back.
        if (::faccessat(AT_FDCWD, target.c_str(), R_OK, AT_EACCESS) != 0 ||
            (there.st_mode & 0444) == 0)
            return failed(target, kUnreadable);
        replacing = there;
    } else if (errno != ENOENT) {
        return failed(target, errno);
    }
    removeLeftovers(folderOf(target), target);
    return replaceWhole(target, replacing, bytes);
}

} // namespace tessara

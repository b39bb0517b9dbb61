#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessara {

// How a change on disk went. False carries the file it failed on and why: the system's
// reason ("Permission denied"), or the step and the system's reason ("writing the new
// file: No space left on device"), or what was wrong ("not a regular file"), a phrase in
// English.
struct FileChange {
    bool done = false;
    std::filesystem::path file; // when not done: the folder or file the problem is with
    std::string problem;        // empty when done

    explicit operator bool() const { return done; }
};

// Makes folder and the folders above it that are missing, each one it makes for this user
// alone. Done at once when folder is there; fails on a name above that is no folder.
FileChange makeFolders(const std::filesystem::path& folder);

// Puts bytes in place of the file at path in one step, so that a reader, a crash or a
// power cut finds the old file or the new one whole, never a part. path may be a symbolic
// link: the file its chain of links ends at is replaced (it need not exist yet) and the
// link stays. Nothing is opened or replaced but a regular file: a named pipe, a socket, a
// device or a folder there fails at once, and nothing here ever waits on one. A file this
// user may not write is kept, even where the folder would let the rename replace it, and
// so is one whose permissions let nobody write it, even for root. The new file gets the
// old one's permissions, or what the umask allows for a first one: a file this user may
// not read, or whose permissions let nobody read it, is kept too, as its bytes could never
// be read back. A link that cannot be read fails with the system's reason.
// The bytes go to a new file beside the old one, named after it, ".saving-" and six
// letters or digits, which is synced, renamed over the old one, and the folder synced;
// first the regular files of exactly such names, which a replace killed before its rename
// left there, are removed. On failure the old file is as it was and nothing new is left.
// path is used byte for byte, whatever its encoding.
FileChange replaceFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace tessara

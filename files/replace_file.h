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

// Puts bytes in place of the file at path in one step: a reader, a crash or a power cut
// finds the old file or the new one whole. Through a symbolic link at path, the file the
// links end at is replaced (it need not exist yet) and the link stays. Fails, leaving the
// old file as it was and nothing new, on anything there but a regular file (and never
// waits on one), on a file this user may not write or read or whose permissions let nobody
// write or read it (root too), and on a link that cannot be read. The new file gets the old
// one's permissions, or the umask's for a first one. path is used byte for byte.
FileChange replaceFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace tessara

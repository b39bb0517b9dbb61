#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tessara {

// A file's bytes, or why there are none.
struct FileRead {
    std::optional<std::string> bytes;
    // When bytes is empty: the system's reason ("No such file or directory") or what was
    // wrong with the file ("not a regular file: a named pipe"), a phrase in English.
    std::string problem;
};

// The whole of the regular file at path (a link to one is followed), when it holds at most
// limit bytes. Nothing for a missing or unreadable file, one that is larger, and anything
// that is not a regular file: a folder, a named pipe, a socket or a device is turned away
// before it is opened, and one put in the file's place after that look is never waited on.
// A file whose size is not what it gives (it grew or shrank while read, or it is one of
// the kernel's files that report a size of their own) is turned away too.
// The path is used byte for byte, whatever its encoding.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit);

} // namespace tessara

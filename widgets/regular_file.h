#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tessara {

// The whole of the regular file at path (a link to one is followed), when it holds at most
// limit bytes. Nothing for a missing or unreadable file, one that is larger, and anything
// that is not a regular file: a folder, a named pipe, a socket or a device is turned away
// before it is opened, and one put in the file's place after that look is never waited on.
// The path is used byte for byte, whatever its encoding.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t limit);

} // namespace tessara

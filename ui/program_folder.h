#pragma once

#include <filesystem>

namespace tessara {

// The folder that holds the running program, exactly as the file system names it: its
// bytes need not be valid UTF-8 or of the locale's encoding, so it never passes through
// a QString. Empty when the program cannot find itself.
std::filesystem::path programFolder();

} // namespace tessara

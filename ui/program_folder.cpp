#include "ui/program_folder.h"

#include <system_error>

namespace tessara {

std::filesystem::path programFolder()
{
    // The kernel's link holds the real bytes of the program's path; Qt's own answer has
    // been decoded into text and back, which loses a name that is not valid in the locale.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return program.parent_path();
}

} // namespace tessara

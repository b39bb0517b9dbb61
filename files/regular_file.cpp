#include "files/regular_file.h"

#include "files/file_descriptor.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessara {

namespace {

FileRead failed(std::string problem) { return FileRead{std::nullopt, std::move(problem)}; }

FileRead systemFailure(int error) { return failed(std::generic_category().message(error)); }

// Why info is not a regular file of at most limit bytes; empty when it is one.
std::string problemOf(const struct stat& info, std::size_t limit)
{
    if (S_ISDIR(info.st_mode))
        return "not a regular file: a folder";
    if (S_ISFIFO(info.st_mode))
        return "not a regular file: a named pipe";
    if (S_ISSOCK(info.st_mode))
        return "not a regular file: a socket";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "not a regular file: a device";
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > limit)
        return "larger than " + std::to_string(limit) + " bytes (" + std::to_string(info.st_size) +
               ")";
    return {};
}

} // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit)
{
    // stat follows a link and never waits, so a special file is turned away unopened:
    // merely opening some devices does something.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return systemFailure(errno);
    if (std::string problem = problemOf(info, limit); !problem.empty())
        return failed(std::move(problem));
    // Should a pipe take the file's place after that look, O_NONBLOCK keeps the open from
    // waiting for a writer, and the second look turns it away.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file)
        return systemFailure(errno);
    if (::fstat(file.get(), &info) != 0)
        return systemFailure(errno);
    if (std::string problem = problemOf(info, limit); !problem.empty())
        return failed(std::move(problem));

    // One byte more than the file should hold: a file that changed its size since the
    // look, or gives a size that is not its own, is refused.
    const auto size = static_cast<std::size_t>(info.st_size);
    std::string bytes(size + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > size)
        return failed("it gives more than its size of " + std::to_string(size) + " bytes");
    if (filled < size)
        return failed("it gives " + std::to_string(filled) + " bytes, not its size of " +
                      std::to_string(size));
    bytes.resize(filled);
    return FileRead{std::move(bytes), {}};
}

} // namespace tessara

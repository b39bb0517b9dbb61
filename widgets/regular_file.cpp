#include "widgets/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessara {

namespace {

bool isSmallRegularFile(const struct stat& info, std::size_t limit)
{
    return S_ISREG(info.st_mode) && info.st_size >= 0 &&
           static_cast<std::size_t>(info.st_size) <= limit;
}

} // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t limit)
{
    // stat follows a link and never waits, so a special file is turned away unopened:
    // merely opening some devices does something.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !isSmallRegularFile(info, limit))
        return std::nullopt;
    // Should a pipe take the file's place after that look, O_NONBLOCK keeps the open from
    // waiting for a writer, and the second look turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0 || !isSmallRegularFile(info, limit))
        return std::nullopt;

    // One byte more than the file should hold: a file that changed its size since the
    // look, or gives a size that is not its own, is refused.
    const auto size = static_cast<std::size_t>(info.st_size);
    std::string bytes(size + 1, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled != size)
        return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

} // namespace tessara

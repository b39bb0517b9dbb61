#pragma once

// Lets a test that runs as root see the file system as a player does: root may write into
// any folder and replace any file, whatever their permissions say.

#include <filesystem>

#include <sys/types.h>
#include <unistd.h>

namespace tessara::test {

// While it lives, a process running as root acts as the unprivileged user and group
// 65534 (nobody), whose permission bits the kernel checks like any player's; a process
// of another user stays as it is. Its saved user id stays root, so the rights come back
// when it goes. Every thread of the process changes with it.
class OrdinaryUser {
public:
    static constexpr uid_t kUser = 65534;
    static constexpr gid_t kGroup = 65534;

    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        m_switched = ::setegid(kGroup) == 0 && ::seteuid(kUser) == 0;
    }
    ~OrdinaryUser()
    {
        if (m_switched) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False when the process runs as root and could not give up its rights.
    bool ordinary() const { return ::geteuid() != 0; }

    // Hands path to the user the test acts as, so that it is that player's own (run
    // before the switch, as root does it; a no-op for another user).
    static void giveToPlayer(const std::filesystem::path& path)
    {
        if (::geteuid() == 0) [[maybe_unused]]
            const int owned = ::lchown(path.c_str(), kUser, kGroup);
    }

private:
    bool m_switched = false;
};

} // namespace tessara::test

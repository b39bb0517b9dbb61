#pragma once

// Frees a test stuck opening a named pipe, so that it fails instead of hanging.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tessara::test {

// Watches over the code run while it lives. Should that code still be running after
// `patience`, the watchdog opens the pipe at path for writing every tenth of a second,
// which releases a reader waiting for a writer (it then reads an empty file), and fired()
// turns true. The patience is no limit on speed: a call that returns at all returns far
// sooner.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::filesystem::path path,
                          std::chrono::seconds patience = std::chrono::seconds(30))
        : m_path(std::move(path))
        , m_thread([this, patience] { watch(patience); })
    {}
    ~PipeWatchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    // True once the watchdog had to step in.
    bool fired() const
    {
        const std::lock_guard lock(m_mutex);
        return m_fired;
    }

private:
    void watch(std::chrono::seconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_done; }))
            return;
        m_fired = true;
        // Again and again, for code that may get stuck more than once, until it is done.
        // Never blocks: with no reader waiting the open fails.
        do {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        } while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; }));
    }

    const std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_fired = false;
    std::thread m_thread; // last: starts once everything it uses is made
};

} // namespace tessara::test

#include "tests/support/fifo_guard.h"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

FifoGuard::FifoGuard(std::filesystem::path Path) : path_(std::move(Path))
{
    if (::mkfifo(path_.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed: " + path_.string());
    watcher_ = std::thread([this] { Watch(); });
}

FifoGuard::~FifoGuard()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    watcher_.join();
}

void FifoGuard::Watch()
{
    std::unique_lock lock(mutex_);
    // An open that never blocks is long done by then, even under the sanitizers.
    if (wake_.wait_for(lock, 2s, [this] { return stopping_; }))
        return;
    while (!stopping_) {
        // A non-blocking open of the writing end succeeds only while some
        // reader holds the FIFO, and it wakes a reader blocked in its open.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            steppedIn_ = true;
            ::close(fd);
        }
        wake_.wait_for(lock, 20ms, [this] { return stopping_; });
    }
}

#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

// Makes a FIFO and keeps a test that opens it from hanging when an open
// blocks: once the guard has lived a few seconds it opens the writing end
// whenever a reader is waiting, which lets that open return, and notes that it
// had to. The test then goes on and fails instead of waiting for ever.
class FifoGuard {
public:
    explicit FifoGuard(std::filesystem::path Path);
    ~FifoGuard();
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    // Whether some open was still waiting for a writer after the grace time.
    bool SteppedIn() const { return steppedIn_; }

private:
    void Watch();

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> steppedIn_{false};
    std::thread watcher_;
};

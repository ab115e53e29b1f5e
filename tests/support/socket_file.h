#pragma once

#include <filesystem>

// A Unix-domain socket bound at a path, so that a socket file stands there;
// open() of such a file fails with ENXIO. The socket is closed with the
// object, and the file is left for the test's folder to remove.
class SocketFile {
public:
    explicit SocketFile(const std::filesystem::path& Path);
    ~SocketFile();
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

private:
    int fd_ = -1;
};

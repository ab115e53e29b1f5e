/*
 * Creates a listening Unix-domain stream socket bound at a path, which leaves a socket file there,
 * and closes the socket on destruction.
 */
#include "tests/support/socket_file.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SocketFile::SocketFile(const std::filesystem::path& Path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = Path.string();
    // The name plus its terminating NUL must fit in sun_path, so a name exactly that size is
    // refused; the memcpy below copies the NUL too.
    if (name.size() >= sizeof address.sun_path)
        throw std::runtime_error("path too long for a socket: " + name);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        throw std::runtime_error("socket failed");
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 1) != 0) {
        ::close(fd_);
        throw std::runtime_error("could not bind a socket at " + name);
    }
}

SocketFile::~SocketFile() { ::close(fd_); }

#include "records/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool FolderOfExists(std::string_view Name)
{
    const auto slash = Name.rfind('/');
    if (slash == std::string_view::npos)
        return true;  // a bare name lives in the current directory
    const std::string folder = slash == 0 ? std::string("/") : std::string(Name.substr(0, slash));
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The error for a failed OS call: its code, with the OS's reason in the message.
IoError OsFailure(int Errno, std::string_view Name = {}) { return IoError(IoCodeFromErrno(Errno, Name), Errno); }

}  // namespace

std::int32_t IoCodeFromErrno(int Errno, std::string_view Name)
{
    switch (Errno) {
    case ENOENT: return FolderOfExists(Name) ? IoCode::FileNotFound : IoCode::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return IoCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return IoCode::AccessDenied;
    case EMFILE:
    case ENFILE: return IoCode::TooManyOpenFiles;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return IoCode::DriveNotReady;
    case EROFS: return IoCode::WriteProtected;
    default: return IoCode::GeneralFailure;
    }
}

RecordFile::~RecordFile()
{
    if (IsOpen())
        ::close(fd_);
}

void RecordFile::Bind(std::string_view Name)
{
    if (IsOpen())
        ::close(fd_);
    name_.assign(Name);
    state_ = FileState::Closed;
    fd_ = -1;
    recordSize_ = 0;
    position_ = 0;
}

void RecordFile::Open(std::int32_t RecordSize)
{
    if (state_ == FileState::NeverBound)
        throw IoError(IoCode::NotBound);
    if (IsOpen())
        Close();
    if (name_.empty())
        throw IoError(IoCode::FileNotFound);

    // Non-blocking, or a FIFO would hold the open until some writer came.
    int fd;
    do
        fd = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // A socket can't be opened at all, and the OS says so with the same
        // ENXIO as for a device with nothing behind it. It is no device that
        // is not ready but one more file that is not plain, refused as below.
        struct stat info {};
        if (error == ENXIO && ::stat(name_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
            throw IoError(IoCode::AccessDenied);
        throw OsFailure(error, name_);
    }
    // Gives the descriptor back and raises the OS's failure, or with 0 the
    // program's own refusal.
    const auto refuse = [fd](int OsError) {
        ::close(fd);
        throw OsError != 0 ? OsFailure(OsError) : IoError(IoCode::AccessDenied);
    };

    // Only a plain file holds records: a folder, a FIFO or a device is refused
    // as an open the OS denied.
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        refuse(errno);
    if (!S_ISREG(info.st_mode))
        refuse(0);
    // Reads from here on wait for their data as any read of a file does.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        refuse(errno);

    fd_ = fd;
    state_ = FileState::OpenForReading;
    recordSize_ = RecordSize;
    position_ = 0;
}

void RecordFile::RequireOpen() const
{
    if (!IsOpen())
        throw IoError(IoCode::NotOpen);
}

std::int64_t RecordFile::SizeInRecords()
{
    RequireOpen();
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        throw OsFailure(errno);
    return static_cast<std::int64_t>(info.st_size) / recordSize_;
}

void RecordFile::Seek(std::int64_t RecordNo)
{
    RequireOpen();
    // A position past the largest file offset is as far out of reach as one
    // before the start; the product must not wrap round to some other record.
    if (RecordNo < 0 || RecordNo > std::numeric_limits<std::int64_t>::max() / recordSize_)
        throw IoError(IoCode::NegativeSeek);
    position_ = RecordNo * recordSize_;
}

void RecordFile::Read(std::span<std::uint8_t> Buffer)
{
    RequireOpen();
    if (observer_)
        observer_(position_);
    ssize_t got;
    do
        got = ::pread(fd_, Buffer.data(), Buffer.size(), position_);
    while (got < 0 && errno == EINTR);
    // Both keep the code of a short read, but the message tells them apart.
    if (got < 0)
        throw IoError(IoCode::ReadPastEnd, errno);
    if (got > 0)
        position_ += got;
    if (got != static_cast<ssize_t>(Buffer.size()))
        throw IoError(IoCode::ReadPastEnd);
}

void RecordFile::Close()
{
    RequireOpen();
    const int result = ::close(fd_);
    const int error = errno;
    fd_ = -1;
    state_ = FileState::Closed;
    // Linux releases the descriptor even when close reports EINTR.
    if (result != 0 && error != EINTR)
        throw OsFailure(error);
}

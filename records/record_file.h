#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "records/io_error.h"

// A read-only file of fixed-size records, read one whole record at a time at
// a chosen record number. Every operation but Bind raises IoError as soon as it
// fails, so a caller never sees a half-done operation.
class RecordFile {
public:
    enum class FileState { NeverBound, Closed, OpenForReading };

    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Stores the name and leaves the file closed; an OS file still open under
    // the old name is released first so that no handle is lost.
    void Bind(std::string_view Name);
    // Opens the bound file for reading at position 0; it is never created,
    // truncated or written. Only a plain file opens: anything else (a folder,
    // a FIFO, a device, a socket) fails with AccessDenied, and the open never
    // waits; a device file with no device behind it is DriveNotReady.
    void Open(std::int32_t RecordSize);
    // Whole records in the file; a partial record at the end is not counted.
    std::int64_t SizeInRecords();
    // A record number below 0, or one whose byte position would pass the
    // largest file offset, fails with NegativeSeek and leaves the position.
    void Seek(std::int64_t RecordNo);
    // Reads exactly Buffer.size() bytes at the position and moves past them.
    // Fewer bytes, or a read the OS failed, fail with ReadPastEnd.
    void Read(std::span<std::uint8_t> Buffer);
    void Close();

    bool IsOpen() const noexcept { return state_ == FileState::OpenForReading; }
    FileState State() const noexcept { return state_; }
    const std::string& Name() const noexcept { return name_; }
    std::int64_t BytePosition() const noexcept { return position_; }

    // Lets tests and measurements see every read the program makes (the byte
    // offset it starts at), without changing how it reads.
    using ReadObserver = std::function<void(std::int64_t ByteOffset)>;
    void SetReadObserver(ReadObserver Observer) { observer_ = std::move(Observer); }

private:
    void RequireOpen() const;

    std::string name_;
    FileState state_ = FileState::NeverBound;
    int fd_ = -1;
    std::int64_t recordSize_ = 0;
    std::int64_t position_ = 0;
    ReadObserver observer_;
};

// The I/O code for an errno value of a failed open, size or close; ENOENT is
// told apart by whether the folder part of Name exists.
std::int32_t IoCodeFromErrno(int Errno, std::string_view Name = {});

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The error that every failed record-file operation raises. The numeric code
// follows the classic runtime I/O codes, so that a report names the failure the
// same way whatever the OS said; the OS's own reason, where there is one,
// follows the code's text in the message.
class IoError : public std::runtime_error {
public:
    // OsError is the errno of the OS call that failed, or 0 when the program
    // itself refused the operation.
    explicit IoError(std::int32_t Code, int OsError = 0);

    std::int32_t Code() const noexcept { return code_; }

private:
    std::int32_t code_;
};

// The message shown for a code: its text from IoCodeTexts, or a general one
// naming the number for a code that has none; with an OsError, the OS's reason
// after it.
std::string IoErrorMessage(std::int32_t Code, int OsError = 0);

namespace IoCode {
inline constexpr std::int32_t FileNotFound = 2;
inline constexpr std::int32_t PathNotFound = 3;
inline constexpr std::int32_t TooManyOpenFiles = 4;
inline constexpr std::int32_t AccessDenied = 5;
inline constexpr std::int32_t ReadPastEnd = 100;
inline constexpr std::int32_t NotBound = 102;
inline constexpr std::int32_t NotOpen = 103;
inline constexpr std::int32_t NotOpenForInput = 104;
inline constexpr std::int32_t NegativeSeek = 131;
inline constexpr std::int32_t WriteProtected = 150;
inline constexpr std::int32_t DriveNotReady = 152;
inline constexpr std::int32_t GeneralFailure = 162;
}  // namespace IoCode

// A code and the words the error report shows for it.
struct IoCodeText {
    std::int32_t Code;
    const char* Text;
};

// Every code the program can raise, and the classic codes it never raises
// (6, 15, 101, 104 to 106) with their classic texts.
inline constexpr IoCodeText IoCodeTexts[] = {
    {IoCode::FileNotFound, "File not found"},
    {IoCode::PathNotFound, "Path not found: a folder on the way to the file is missing, or the path is too long"},
    {IoCode::TooManyOpenFiles, "Too many files are open"},
    {IoCode::AccessDenied,
     "File access denied: the file may not be read, or it is a folder or a special file, not a plain file"},
    {6, "Invalid file handle"},
    {15, "Invalid drive number"},
    // The same words serve a file cut short after its load and an ordered
    // view's entry naming a record that the newly loaded file never had, so
    // they guess no cause.
    {IoCode::ReadPastEnd, "Read past the end of the file: the record is missing or cut short"},
    {101, "Disk write error"},
    {IoCode::NotBound, "No file name was given for the open"},
    {IoCode::NotOpen, "The file is not open"},
    {IoCode::NotOpenForInput, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {IoCode::NegativeSeek,
     "Record out of reach: its position lies before the start of the file or beyond the largest position a file "
     "can have"},
    {IoCode::WriteProtected, "The drive is write-protected"},
    {IoCode::DriveNotReady, "The drive or device that holds the file is not ready"},
    {IoCode::GeneralFailure, "The file could not be used because of a system error"},
};

// Code 100 also stands for a read that the OS failed, which is no end of the
// file; its message says so, followed by the OS's reason.
inline constexpr const char* FailedReadText = "The file could not be read";

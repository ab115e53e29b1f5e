#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The error that every failed record-file operation raises. The numeric code
// follows the classic runtime I/O codes, so that a report names the failure the
// same way whatever the OS said.
class IoError : public std::runtime_error {
public:
    explicit IoError(std::int32_t Code);

    std::int32_t Code() const noexcept { return code_; }

private:
    std::int32_t code_;
};

// The message shown for a code: a text of its own for the common codes, and a
// general one naming the number for the rest.
std::string IoErrorMessage(std::int32_t Code);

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

#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

class RecordFile;

// The most records the viewer takes in one file: counts and record numbers
// are signed 32-bit throughout, from the track bar to the companion search.
inline constexpr std::int32_t MaxRecordCount = std::numeric_limits<std::int32_t>::max();

// A file holds more records than MaxRecordCount. Raised instead of using a
// count cut to 32 bits, which would be negative or far too small.
class TooManyRecords : public std::runtime_error {
public:
    TooManyRecords(std::string_view FileName, std::int64_t Records);
};

// The number of whole records in File, as the viewer counts them; raises
// TooManyRecords (File stays open) beyond MaxRecordCount, and IoError when the
// size can't be taken.
std::int32_t CountRecords(RecordFile& File);

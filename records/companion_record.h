#pragma once

#include <array>
#include <cstdint>

class RecordFile;

// One record of the companion file: 24 bytes, little-endian; the file is
// sorted by Key as an unsigned number.
struct CompanionRecord {
    static constexpr std::int32_t Size = 24;
    using Bytes = std::array<std::uint8_t, Size>;

    std::uint64_t Key = 0;
    float Value = 0;
    float Extra1 = 0;
    float Extra2 = 0;
    float Extra3 = 0;

    static CompanionRecord Decode(const Bytes& Raw) noexcept;
};

// Reads the record at the file's position (one read, raising IoError on failure).
CompanionRecord ReadCompanionRecord(RecordFile& File);

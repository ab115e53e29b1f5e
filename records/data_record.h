#pragma once

#include <array>
#include <cstdint>

class RecordFile;

// One record of the data file: 39 bytes, fields back to back, little-endian.
struct DataRecord {
    static constexpr std::int32_t Size = 39;
    using Bytes = std::array<std::uint8_t, Size>;

    // Presence bits of Flags; bits 6 and 7 carry no meaning.
    static constexpr std::uint8_t HasScaled1 = 0x01;
    static constexpr std::uint8_t HasInt1 = 0x02;
    static constexpr std::uint8_t HasInt2 = 0x04;
    static constexpr std::uint8_t HasCompanion = 0x08;
    static constexpr std::uint8_t HasScaled3 = 0x10;
    static constexpr std::uint8_t HasScaled4 = 0x20;

    std::uint64_t Key = 0;
    double Value1 = 0;
    double Value2 = 0;
    std::uint8_t Flags = 0;
    std::int16_t Scaled1 = 0;
    std::int16_t Int1 = 0;
    std::int16_t Int2 = 0;
    std::int16_t Scaled2 = 0;
    std::int16_t Scaled3 = 0;
    std::int16_t Scaled4 = 0;
    std::uint16_t OrderPos = 0;

    static DataRecord Decode(const Bytes& Raw) noexcept;
};

// Reads the record at the file's position (one read, raising IoError on failure).
DataRecord ReadDataRecord(RecordFile& File);

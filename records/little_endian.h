#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Field decoding from the files' little-endian byte order, independent of the
// host's byte order and of any struct packing.
namespace little_endian {

template <typename Unsigned>
Unsigned LoadUnsigned(const std::uint8_t* Bytes) noexcept
{
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(Bytes[i]) << (8 * i);
    return value;
}

inline std::uint16_t U16(const std::uint8_t* Bytes) noexcept { return LoadUnsigned<std::uint16_t>(Bytes); }
inline std::int16_t I16(const std::uint8_t* Bytes) noexcept { return static_cast<std::int16_t>(U16(Bytes)); }
inline std::uint32_t U32(const std::uint8_t* Bytes) noexcept { return LoadUnsigned<std::uint32_t>(Bytes); }
inline std::uint64_t U64(const std::uint8_t* Bytes) noexcept { return LoadUnsigned<std::uint64_t>(Bytes); }
inline float F32(const std::uint8_t* Bytes) noexcept { return std::bit_cast<float>(U32(Bytes)); }
inline double F64(const std::uint8_t* Bytes) noexcept { return std::bit_cast<double>(U64(Bytes)); }

}  // namespace little_endian

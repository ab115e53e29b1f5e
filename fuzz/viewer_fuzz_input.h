#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// How the viewer fuzzer reads its input:
//   byte 0     bit 0: shorten the data file after the load;
//              bit 1: shorten the companion file after the window has started
//   byte 1     the length that a shortened file keeps, in 256ths of its size
//   bytes 2-3  the length of the companion file's bytes (little-endian),
//              cut to what the input holds
//   then       the companion file's bytes, then the data file's bytes.
// A shorter input reads as if padded with zeros.
class ViewerFuzzInput {
public:
    ViewerFuzzInput(const std::uint8_t* Data, std::size_t Size);

    std::span<const std::uint8_t> Companion() const { return companion_; }
    std::span<const std::uint8_t> Data() const { return data_; }
    bool ShortenData() const { return control_ & 1; }
    bool ShortenCompanion() const { return control_ & 2; }
    // The size that a file of Size bytes keeps when shortened.
    std::size_t ShortenedSize(std::size_t Size) const { return Size * keep_ / 256; }

private:
    std::uint8_t control_ = 0;
    std::size_t keep_ = 0;
    std::span<const std::uint8_t> companion_;
    std::span<const std::uint8_t> data_;
};

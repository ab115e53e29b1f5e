/*
 * Splits a fuzz input into a control byte, a keep byte, the companion bytes and the data bytes; a
 * short header reads as zeros.
 */
#include "fuzz/viewer_fuzz_input.h"

#include <algorithm>

ViewerFuzzInput::ViewerFuzzInput(const std::uint8_t* Data, std::size_t Size)
{
    constexpr std::size_t header = 4;
    std::uint8_t head[header] = {};
    std::copy_n(Data, std::min(Size, header), head);
    control_ = head[0];
    keep_ = head[1];
    const std::span<const std::uint8_t> rest =
        Size > header ? std::span<const std::uint8_t>(Data + header, Size - header) : std::span<const std::uint8_t>();
    // A length of 16 with 5 bytes left gives a 5-byte companion and no data.
    const std::size_t companionSize = std::min<std::size_t>(head[2] | head[3] << 8, rest.size());
    companion_ = rest.first(companionSize);
    data_ = rest.subspan(companionSize);
}

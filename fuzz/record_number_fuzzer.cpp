// The record-number syntax on any bytes: no crash; what it accepts, its plain
// decimal text gives back; blanks and tabs in front change nothing while the
// text stays within 255 characters, and past that nothing is accepted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "viewer/record_number.h"

namespace {

constexpr std::size_t LongestText = 255;

// Count blanks and tabs, mixed by Pattern's bits.
std::string Blanks(std::size_t Count, unsigned Pattern)
{
    std::string blanks;
    for (std::size_t i = 0; i < Count; ++i)
        blanks += (Pattern >> (i % 8)) & 1 ? '\t' : ' ';
    return blanks;
}

void CheckPrefixed(std::string_view Text, const std::optional<std::int32_t>& Plain, std::size_t Count, unsigned Pattern)
{
    const std::string prefixed = Blanks(Count, Pattern) + std::string(Text);
    const std::optional<std::int32_t> again = ParseRecordNumber(prefixed);
    if (prefixed.size() <= LongestText)
        Check(again == Plain, "blanks and tabs in front changed the outcome", prefixed);
    else
        Check(!again, "a text of more than 255 characters was accepted", prefixed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const std::optional<std::int32_t> parsed = ParseRecordNumber(text);

    if (parsed) {
        const std::string plain = std::to_string(*parsed);
        Check(ParseRecordNumber(plain) == parsed, "the plain decimal text of the result reads differently", text);
    }

    const unsigned pattern = Size > 0 ? Data[0] : 0;
    CheckPrefixed(text, parsed, 1, 0x00);
    CheckPrefixed(text, parsed, 1, 0xFF);
    if (Size < LongestText) {
        CheckPrefixed(text, parsed, LongestText - Size, pattern);      // exactly 255 characters
        CheckPrefixed(text, parsed, LongestText - Size + 1, pattern);  // one too many
    }
    return 0;
}

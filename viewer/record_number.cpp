#include "viewer/record_number.h"

#include <cstddef>
#include <limits>

namespace {

// The box never holds a number longer than this. Counted in bytes: every
// character a number may contain is ASCII, so a text holding anything else is
// refused whichever way its length is measured, and for an ASCII text bytes,
// code points and UTF-16 units all agree.
constexpr std::size_t MaxTextLength = 255;

// Above every base, so that a non-digit fails the same test as a digit outside
// the base.
constexpr unsigned NotADigit = 16;

unsigned DigitValue(char C)
{
    if (C >= '0' && C <= '9')
        return static_cast<unsigned>(C - '0');
    if (C >= 'A' && C <= 'F')
        return static_cast<unsigned>(C - 'A' + 10);
    if (C >= 'a' && C <= 'f')
        return static_cast<unsigned>(C - 'a' + 10);
    return NotADigit;
}

// Decimal keeps to the signed 64-bit range (one more below zero); the other
// bases may use all 64 bits.
std::uint64_t MagnitudeLimit(unsigned Base, bool Negative)
{
    constexpr std::uint64_t SignedMax = std::numeric_limits<std::int64_t>::max();
    if (Base != 10)
        return std::numeric_limits<std::uint64_t>::max();
    return Negative ? SignedMax + 1 : SignedMax;
}

}  // namespace

std::optional<std::int32_t> ParseRecordNumber(std::string_view Text)
{
    if (Text.size() > MaxTextLength)
        return std::nullopt;

    std::size_t Pos = 0;
    // Only blanks and tabs: other white space is not part of a number.
    while (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == '\t'))
        ++Pos;

    bool Negative = false;
    if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) {
        Negative = Text[Pos] == '-';
        ++Pos;
    }

    unsigned Base = 10;
    if (Pos < Text.size()) {
        const char C = Text[Pos];
        if (C == '$' || C == 'x' || C == 'X') {
            Base = 16;
            ++Pos;
        } else if (C == '0' && Pos + 1 < Text.size() && (Text[Pos + 1] == 'x' || Text[Pos + 1] == 'X')) {
            Base = 16;
            Pos += 2;
        } else if (C == '%') {
            Base = 2;
            ++Pos;
        } else if (C == '&') {
            Base = 8;
            ++Pos;
        }
    }

    if (Pos == Text.size())
        return std::nullopt;

    const std::uint64_t Limit = MagnitudeLimit(Base, Negative);
    std::uint64_t Magnitude = 0;
    for (; Pos < Text.size(); ++Pos) {
        const unsigned Digit = DigitValue(Text[Pos]);
        if (Digit >= Base)
            return std::nullopt;
        // Magnitude * Base + Digit <= Limit, tested without leaving 64 bits.
        if (Magnitude > (Limit - Digit) / Base)
            return std::nullopt;
        Magnitude = Magnitude * Base + Digit;
    }

    // Unsigned negation is two's complement; the conversion keeps the low 32
    // bits, as the box wants numbers beyond the 32-bit range wrapped, not refused.
    const std::uint64_t Value = Negative ? std::uint64_t{0} - Magnitude : Magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Value));
}

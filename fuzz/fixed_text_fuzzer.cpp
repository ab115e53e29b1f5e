// Fixed-point texts of any double or float bit pattern, width 0 to 30 and 0 to
// 20 decimals: no crash; never shorter than the width; and a finite value below
// 10^15 in magnitude reads back within the two roundings that the text may
// make: to 15 (double) or 7 (float) significant digits, then the cut at the
// last decimal.
//
// Input: one byte of kind (bit 0: float), one of width, one of decimals, then
// the value's bytes, little-endian (missing bytes read as 0).

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "viewer/number_text.h"

namespace {

constexpr int MaxWidth = 30;
constexpr int MaxDecimals = 20;
constexpr int DoubleDigits = 15;
constexpr int SingleDigits = 7;

// The power of ten of the first significant digit of Magnitude (above 0),
// from its exact decimal expansion: a double has at most 767 significant
// digits, so 800 leave nothing to round.
int DecimalExponent(double Magnitude)
{
    char text[1024];
    const auto end = std::to_chars(text, text + sizeof text, Magnitude, std::chars_format::scientific, 800).ptr;
    const std::string_view written(text, static_cast<std::size_t>(end - text));
    int exponent = 0;
    const std::size_t mark = written.find('e');
    std::from_chars(written.data() + mark + (written[mark + 1] == '+' ? 2 : 1), end, exponent);
    return exponent;
}

// The text is blanks, then an optional '-', integer digits without a leading
// zero (a lone 0 aside), the point and exactly Decimals decimals. Gives the
// number part, without the blanks.
std::string_view NumberPart(std::string_view Text, int Decimals)
{
    const std::string_view number = Text.substr(Text.find_first_not_of(' '));
    std::size_t at = number[0] == '-' ? 1 : 0;
    const std::size_t digits = number.find_first_not_of("0123456789", at);
    Check(digits != std::string_view::npos && digits > at && number[digits] == '.', "no integer digits and point",
          Text);
    Check(digits - at == 1 || number[at] != '0', "a leading zero", Text);
    const std::string_view decimals = number.substr(digits + 1);
    Check(decimals.size() == static_cast<std::size_t>(Decimals) &&
              decimals.find_first_not_of("0123456789") == std::string_view::npos,
          "not exactly the asked decimals", Text);
    return number;
}

void CheckReadsBack(const std::string& Text, double Value, int Decimals, int Digits)
{
    const std::string_view number = NumberPart(Text, Decimals);
    Check((number[0] == '-') == std::signbit(Value), "the sign does not follow the value's sign", Text);

    double parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    Check(error == std::errc() && end == number.data() + number.size(), "the text does not read as a decimal", Text);

    // First rounding: half a unit of the last significant digit kept (none
    // when the expansion is that short). Second: the cut at the last decimal,
    // at most half a unit, or 0.502 of one where dropped digits 4, 9..., 8
    // and one more round up.
    const double magnitude = std::fabs(Value);
    const double significant = magnitude == 0 ? 0 : 0.5 * std::pow(10.0, DecimalExponent(magnitude) - Digits + 1);
    const double cut = 0.502 * std::pow(10.0, -Decimals);
    // Reading the text back may round once more, by half a unit of the last
    // place of the double read; the bound itself is a double computation.
    const double readBack =
        std::nextafter(std::fabs(parsed), std::numeric_limits<double>::infinity()) - std::fabs(parsed);
    const double allowed = (significant + cut) * (1 + 1e-12) + readBack;
    Check(std::fabs(parsed - Value) <= allowed, "the text is further from the value than the rounding allows", Text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    std::uint8_t bytes[3 + 8] = {};
    std::memcpy(bytes, Data, Size < sizeof bytes ? Size : sizeof bytes);
    const bool single = bytes[0] & 1;
    const int width = bytes[1] % (MaxWidth + 1);
    const int decimals = bytes[2] % (MaxDecimals + 1);
    std::uint64_t pattern = 0;
    for (int i = 0; i < 8; ++i)
        pattern |= static_cast<std::uint64_t>(bytes[3 + i]) << (8 * i);

    const float singleValue = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
    const double value = single ? static_cast<double>(singleValue) : std::bit_cast<double>(pattern);
    const std::string text = single ? FixedText(singleValue, width, decimals) : FixedText(value, width, decimals);

    Check(text.size() >= static_cast<std::size_t>(width), "shorter than the width", text);
    if (std::isfinite(value) && std::fabs(value) < 1e15)
        CheckReadsBack(text, value, decimals, single ? SingleDigits : DoubleDigits);
    return 0;
}

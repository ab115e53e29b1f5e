/*
 * Table-driven tests pin down the text syntax and result of ParseRecordNumber. Each case pairs a
 * text with the expected 32-bit result, or Refused when the parser must return nothing.
 * ExpectTable runs every case under a trace that shows the text with unprintable bytes escaped.
 * Together the tables require the following: blanks and tabs only in front, at most one sign, an
 * optional base prefix after it, digits of that base up to the end, and nothing else. A magnitude
 * ceiling is set per base, only the low 32 bits of the value are kept, and texts of at most 255
 * characters are read. The tests share no state and can run in any order.
 */
#include "viewer/record_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
// Reads as "the parser refuses this text", so the tables state the expected outcome rather than
// the representation.
constexpr std::nullopt_t Refused = std::nullopt;

// Expected is empty exactly when the text must be refused; otherwise it holds the signed 32-bit
// value the parser must return.
struct Case {
    std::string Text;
    std::optional<std::int32_t> Expected;
};

// Control characters, NUL and non-ASCII bytes are the point of many cases, so
// a failure names them instead of printing them raw.
std::string Printable(std::string_view Text)
{
    std::string Out;
    for (const char C : Text) {
        const auto Byte = static_cast<unsigned char>(C);
        // The cast through unsigned char keeps bytes of 0x80 and above from turning negative, so
        // each one prints as two hex digits.
        if (Byte >= 0x20 && Byte < 0x7F) {
            Out += C;
        } else {
            char Escaped[5];
            // Four characters plus the terminating NUL fill the five-byte buffer exactly, so
            // snprintf never truncates.
            std::snprintf(Escaped, sizeof Escaped, "\\x%02X", Byte);
            Out += Escaped;
        }
    }
    return Out;
}

// A failing case names its text in the trace, so one table can hold many cases without hiding
// which one broke.
void ExpectTable(const std::vector<Case>& Cases)
{
    for (const Case& C : Cases) {
        SCOPED_TRACE("text \"" + Printable(C.Text) + "\"");
        EXPECT_EQ(ParseRecordNumber(C.Text), C.Expected);
    }
}

std::string Repeat(char C, std::size_t Count) { return std::string(Count, C); }

}  // namespace

// Covers plain decimal with the signs, blanks and leading zeros that are accepted; "-0" and "+0"
// both give 0.
TEST(RecordNumberTest, ReadsDecimalWithLeadingBlanksAndSign)
{
    ExpectTable({
        {"7", 7},
        {" \t7", 7},
        {"+7", 7},
        {"007", 7},
        {"-7", -7},
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"000", 0},
        {"\t\t -42", -42},
        {"   +12", 12},
        {"2147483647", Int32Max},
        {"-2147483647", -Int32Max},
    });
}

TEST(RecordNumberTest, ReadsEveryBasePrefixWithAndWithoutSign)
{
    ExpectTable({
        {"0x1F", 31},
        {"0X1f", 31},
        {"x1F", 31},
        {"X1F", 31},
        {"$1F", 31},
        {"%101", 5},
        {"&17", 15},
        {"+0x1F", 31},
        {"-0x1F", -31},
        {"-0X1f", -31},
        {"+x1F", 31},
        {"-X1F", -31},
        {"+$1F", 31},
        {"-$1F", -31},
        {"+%101", 5},
        {"-%101", -5},
        {"+&17", 15},
        {"-&17", -15},
        {" \t$ff", 255},
        {"\t-x1f", -31},
        {"$abcdef", 0xABCDEF},
        {"$ABCDEF", 0xABCDEF},
        {"&01234567", 01234567},
        // "0" alone is a decimal digit, not the start of a prefix.
        {"0x0", 0},
        {"x0", 0},
        {"%0", 0},
        {"&0", 0},
        {"-$0", 0},
    });
}

// Each case here is one step short of a number or has a character out of its place, such as a
// trailing blank, a doubled sign or a sign after the prefix.
TEST(RecordNumberTest, RefusesIncompleteOrMalformedText)
{
    ExpectTable({
        {"", Refused},
        {" ", Refused},
        {"\t", Refused},
        {" \t  \t", Refused},
        {"+", Refused},
        {"-", Refused},
        {"  -", Refused},
        {"x", Refused},
        {"X", Refused},
        {"$", Refused},
        {"&", Refused},
        {"%", Refused},
        {"0x", Refused},
        {"0X", Refused},
        {"+$", Refused},
        {"-x", Refused},
        {"-0x", Refused},
        {"+%", Refused},
        {"-&", Refused},
        // Blanks count only in front of everything.
        {"7 ", Refused},
        {"7\t", Refused},
        {"- 7", Refused},
        {"-\t7", Refused},
        {"+ 7", Refused},
        {"$ 1F", Refused},
        {"0x 1F", Refused},
        {"7 7", Refused},
        // No decimals, exponents or group separators.
        {"1.5", Refused},
        {"1e3", Refused},
        {"1E3", Refused},
        {"1,000", Refused},
        {"1_000", Refused},
        {"1'000", Refused},
        // A prefix counts only in its own place, and only once.
        {"00x1F", Refused},
        {"0x0x1", Refused},
        {"xx1", Refused},
        {"$x1", Refused},
        {"x$1", Refused},
        {"$0x1F", Refused},
        {" 7$", Refused},
        // One sign, before the prefix.
        {"++7", Refused},
        {"+-7", Refused},
        {"-+7", Refused},
        {"--7", Refused},
        {"- -7", Refused},
        {"7-", Refused},
        {"7+", Refused},
        {"$-1F", Refused},
        {"x+1F", Refused},
        {"0x-1F", Refused},
        {"%-1", Refused},
        {"&+7", Refused},
    });
}

TEST(RecordNumberTest, RefusesDigitsOutsideTheBase)
{
    ExpectTable({
        {"%19", Refused},
        {"%2", Refused},
        {"%102", Refused},
        {"&8", Refused},
        {"&9", Refused},
        {"&78", Refused},
        {"7a", Refused},
        {"A", Refused},
        {"12a", Refused},
        {"0xG", Refused},
        {"$g", Refused},
        {"x1G", Refused},
        {"0b101", Refused},
        {"0o17", Refused},
        // Digits of other scripts are not digits here: fullwidth one, Arabic-Indic three.
        {"\xEF\xBC\x91", Refused},
        {"\xD9\xA3", Refused},
    });
}

// Only space and tab count as blanks; other ASCII and Unicode white space refuses the text
// wherever it stands.
TEST(RecordNumberTest, SkipsNoWhiteSpaceButBlanksAndTabs)
{
    ExpectTable({
        {"\n7", Refused},
        {"\r7", Refused},
        {"\v7", Refused},
        {"\f7", Refused},
        {"\r\n7", Refused},
        {" \n7", Refused},
        {"7\n", Refused},
        {"7\r", Refused},
        // No-break space and ideographic space, as the box's UTF-8 gives them.
        {"\xC2\xA0"
         "7",
         Refused},
        {"\xE3\x80\x80"
         "7",
         Refused},
        {"7\xC2\xA0", Refused},
    });
}

// The texts carry NUL as part of the std::string, through the s literal, so a parser stopping at
// NUL would accept "7\0" as 7.
TEST(RecordNumberTest, EndsAtTheEndOfTheTextNotAtNul)
{
    // A NUL from the box is a character like any other, not the end of the text.
    ExpectTable({
        {"\0"s, Refused},
        {"7\0"s, Refused},
        {"\0"
         "7"s,
         Refused},
        {"7\0"
         "7"s,
         Refused},
        {"7\xFF", Refused},
        {"\xFF", Refused},
    });
}

// Whatever bytes the box hands over, only the syntax's own characters are read.
TEST(RecordNumberTest, GivesNoOtherByteAMeaningAroundTheNumber)
{
    // These are the bytes that may begin a valid text. Any other byte in front of "7" must refuse
    // it.
    const std::string_view Leading = " \t+-$xX&%0123456789";
    for (int Byte = 0; Byte <= 0xFF; ++Byte) {
        const char C = static_cast<char>(Byte);
        SCOPED_TRACE("byte " + std::to_string(Byte));
        if (Leading.find(C) == std::string_view::npos) {
            EXPECT_EQ(ParseRecordNumber(std::string(1, C) + "7"), Refused);
        }
        // After a decimal "7" only another decimal digit may follow, so even a-f, a NUL or a high
        // byte must refuse the text.
        if (C < '0' || C > '9') {
            EXPECT_EQ(ParseRecordNumber("7" + std::string(1, C)), Refused);
        }
    }
}

// The limit applies before truncation. For example, 2^63 - 1 is accepted and its low 32 bits are
// all ones, giving -1. A minus sign allows one more, since 2^63 has low bits 0. Hex, octal and
// binary allow up to 2^64 - 1.
TEST(RecordNumberTest, HoldsTheMagnitudeLimitOfEachBase)
{
    ExpectTable({
        // Decimal: 2^63 - 1 without a minus sign, 2^63 with one.
        {"9223372036854775807", -1},
        {"+9223372036854775807", -1},
        {"9223372036854775808", Refused},
        {"+9223372036854775808", Refused},
        {"-9223372036854775807", 1},
        {"-9223372036854775808", 0},
        {"-9223372036854775809", Refused},
        // Past 2^64 a wrapping accumulator would come back below the limit.
        {"18446744073709551615", Refused},
        {"18446744073709551616", Refused},
        {"18446744073709551617", Refused},
        {"-18446744073709551616", Refused},
        {"99999999999999999999", Refused},
        // Hexadecimal: 2^64 - 1 with or without a sign.
        {"0xFFFFFFFFFFFFFFFF", -1},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"-0xFFFFFFFFFFFFFFFF", 1},
        {"+xffffffffffffffff", -1},
        {"0x8000000000000000", 0},
        {"0x10000000000000000", Refused},
        {"-$10000000000000000", Refused},
        {"x10000000000000001", Refused},
        // Octal.
        {"&1777777777777777777777", -1},
        {"-&1777777777777777777777", 1},
        {"&2000000000000000000000", Refused},
        {"-&2000000000000000000000", Refused},
        {"&2000000000000000000001", Refused},
        // Binary.
        {"%" + Repeat('1', 64), -1},
        {"-%" + Repeat('1', 64), 1},
        {"%1" + Repeat('0', 63), 0},
        {"%1" + Repeat('1', 64), Refused},
        {"%1" + Repeat('0', 64), Refused},
        {"-%1" + Repeat('0', 64), Refused},
    });
}

// The limit counts the value, not the digit count: 30 zeros in front of 2^63 - 1 still give -1,
// while the same zeros in front of 2^63 still refuse it.
TEST(RecordNumberTest, LeadingZerosDoNotCountTowardsTheLimit)
{
    ExpectTable({
        {Repeat('0', 30) + "9223372036854775807", -1},
        {"-" + Repeat('0', 30) + "9223372036854775808", 0},
        {Repeat('0', 30) + "9223372036854775808", Refused},
        {"0x" + Repeat('0', 40) + "FFFFFFFFFFFFFFFF", -1},
        {"0x" + Repeat('0', 40) + "10000000000000000", Refused},
        {"&" + Repeat('0', 30) + "1777777777777777777777", -1},
        {"%" + Repeat('0', 150) + Repeat('1', 64), -1},
        {Repeat('0', 200) + "7", 7},
    });
}

// Worked examples of the truncation. 4294967297 is 2^32 + 1 and yields 1. 2147483648 is 2^31 and
// lands on Int32Min. -2147483649 wraps to 2^31 - 1, which is Int32Max. -4294967303 is -(2^32 + 7)
// and yields -7.
TEST(RecordNumberTest, KeepsTheLowThirtyTwoBits)
{
    ExpectTable({
        {"4294967297", 1},
        {"4294967296", 0},
        {"4294967295", -1},
        {"2147483648", Int32Min},
        {"12884901888", 0},
        {"$FFFFFFFF", -1},
        {"$80000000", Int32Min},
        {"$7FFFFFFF", Int32Max},
        {"$100000007", 7},
        {"9223372036854775807", -1},
        {"-2147483648", Int32Min},
        {"-2147483649", Int32Max},
        {"-4294967295", 1},
        {"-4294967296", 0},
        {"-4294967303", -7},
        {"-$80000000", Int32Min},
    });
}

// The count includes blanks, sign and prefix. 254 blanks plus "7" make 255 characters and are
// read, while one character more is refused whatever the value.
TEST(RecordNumberTest, RefusesTextsLongerThan255Characters)
{
    ExpectTable({
        {Repeat(' ', 254) + "7", 7},
        {Repeat(' ', 255) + "7", Refused},
        {Repeat('0', 253) + "42", 42},
        {Repeat('0', 254) + "42", Refused},
        {"-" + Repeat('0', 253) + "7", -7},
        {"-" + Repeat('0', 254) + "7", Refused},
        {Repeat('\t', 252) + "$1F", 31},
        {Repeat('\t', 253) + "$1F", Refused},
        {Repeat('7', 1000), Refused},
    });
}

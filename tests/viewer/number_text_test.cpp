#include "viewer/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Every expected text below is worked out by hand from the value's exact
// binary expansion; the comments give the digits that decide each case.

namespace {

template <typename T>
using Limits = std::numeric_limits<T>;

constexpr double Nan = Limits<double>::quiet_NaN();
constexpr double Inf = Limits<double>::infinity();

template <typename T>
struct Case {
    T Value;
    int Width;
    int Decimals;
    std::string Expected;
};

template <typename T>
void ExpectTable(const std::vector<Case<T>>& Cases)
{
    for (const Case<T>& C : Cases) {
        char Shortest[64];
        const auto End = std::to_chars(Shortest, Shortest + sizeof Shortest, C.Value).ptr;
        SCOPED_TRACE(std::string(Shortest, End) + " width " + std::to_string(C.Width) + " decimals " +
                     std::to_string(C.Decimals));
        EXPECT_EQ(FixedText(C.Value, C.Width, C.Decimals), C.Expected);
    }
}

std::string Blanks(std::size_t Count) { return std::string(Count, ' '); }

std::string Zeros(std::size_t Count) { return std::string(Count, '0'); }

}  // namespace

TEST(NumberTextTest, IntegerPadsToWidthAndNeverCuts)
{
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(42), "42");
    EXPECT_EQ(IntegerText(-7), "-7");
    EXPECT_EQ(IntegerText(-32768, 14), Blanks(8) + "-32768");
    EXPECT_EQ(IntegerText(0, 14), Blanks(13) + "0");
    EXPECT_EQ(IntegerText(123456, 3), "123456");
    EXPECT_EQ(IntegerText(42, -5), "42");
    EXPECT_EQ(IntegerText(Limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntegerText(Limits<std::int64_t>::min(), 21), " -9223372036854775808");
    EXPECT_EQ(IntegerText(Limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(NumberTextTest, KeyIsUnsignedWithoutSignOrWidth)
{
    EXPECT_EQ(KeyText(0), "0");
    EXPECT_EQ(KeyText(1), "1");
    EXPECT_EQ(KeyText(Limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(NumberTextTest, NotANumberAndInfinitiesAreRightAlignedWords)
{
    ExpectTable<double>({
        {Nan, 14, 11, Blanks(11) + "NaN"},
        {std::copysign(Nan, -1.0), 14, 11, Blanks(11) + "NaN"},  // no sign, whatever the sign bit
        {Inf, 14, 11, Blanks(10) + "+Inf"},
        {-Inf, 14, 11, Blanks(10) + "-Inf"},
        {Nan, 2, 3, "NaN"},
        {-Inf, 0, 3, "-Inf"},
    });
    ExpectTable<float>({
        {Limits<float>::quiet_NaN(), 10, 3, Blanks(7) + "NaN"},
        {std::copysign(Limits<float>::quiet_NaN(), -1.0f), 10, 2, Blanks(7) + "NaN"},
        {Limits<float>::infinity(), 10, 3, Blanks(6) + "+Inf"},
        {-Limits<float>::infinity(), 10, 2, Blanks(6) + "-Inf"},
    });
}

TEST(NumberTextTest, ZerosKeepTheirSign)
{
    ExpectTable<double>({
        {0.0, 14, 11, " 0.00000000000"},
        {-0.0, 14, 11, "-0.00000000000"},
        {-0.0, 7, 3, " -0.000"},
        // A true zero is never given in exponential form, however long its text.
        {0.0, 0, 300, "0." + Zeros(300)},
    });
    ExpectTable<float>({
        {0.0f, 10, 3, Blanks(5) + "0.000"},
        {-0.0f, 10, 3, Blanks(4) + "-0.000"},
    });
}

TEST(NumberTextTest, ValuesThatShowAsZeroKeepTheirSign)
{
    ExpectTable<double>({
        {1e-20, 14, 11, " 0.00000000000"},
        {-1e-20, 14, 11, "-0.00000000000"},
        {-0.0004, 0, 3, "-0.000"},  // 4.000...0191e-4: first dropped digit 4
        {0.0004, 0, 3, "0.000"},
        {0.00006, 0, 3, "0.000"},  // the place before the 6 counts as a dropped 0
        {-0.00006, 0, 3, "-0.000"},
        {0.0006, 0, 3, "0.001"},  // 5.99...9947e-4 reduces to 6e-4, which rounds up
        {-0.0006, 0, 3, "-0.001"},
        {Limits<double>::denorm_min(), 14, 11, " 0.00000000000"},
        {-Limits<double>::denorm_min(), 14, 11, "-0.00000000000"},
        {Limits<double>::min(), 14, 11, " 0.00000000000"},
        {-Limits<double>::min(), 14, 11, "-0.00000000000"},
    });
    ExpectTable<float>({
        {Limits<float>::denorm_min(), 10, 2, Blanks(6) + "0.00"},
        {-Limits<float>::denorm_min(), 10, 2, Blanks(5) + "-0.00"},
        {Limits<float>::min(), 10, 2, Blanks(6) + "0.00"},
    });
}

TEST(NumberTextTest, PadsShortTextsAndLeavesLongOnesWhole)
{
    ExpectTable<double>({
        {0.5, 14, 11, " 0.50000000000"},
        {-123.25, 14, 11, "-123.25000000000"},
        {-32768 / 1000.0, 9, 3, "  -32.768"},
        {32767 / 100.0, 7, 3, "327.670"},
        {-32768 / 100.0, 7, 3, "-327.680"},
        {0.125, 0, 2, "0.13"},
        {0.125, -4, 2, "0.13"},
        // No decimals still writes the point; a negative count counts as none.
        {2.5, 0, 0, "3."},
        {-0.4, 0, 0, "-0."},
        {2.5, 0, -3, "3."},
    });
    ExpectTable<float>({
        {1.5f, 10, 3, Blanks(5) + "1.500"},
        {0.125f, 10, 2, Blanks(6) + "0.13"},
        {0.1f, 10, 3, Blanks(5) + "0.100"},  // 0.100000001490116...
    });
}

TEST(NumberTextTest, KeepsFifteenSignificantDigitsOfADouble)
{
    ExpectTable<double>({
        // 333333333333333.3125: the places after the 15th digit show 0.
        {1e15 / 3, 14, 11, "333333333333333.00000000000"},
        // 9.99999999999999822...: the carry out of the first digit adds one.
        {std::nextafter(10.0, 0.0), 14, 11, "10.00000000000"},
        {0.19999999999999997, 14, 11, " 0.20000000000"},
        // Exact halves at the 16th digit go to the even 15th digit.
        {1000000000000005.0, 0, 2, "1000000000000000.00"},
        {1000000000000015.0, 0, 2, "1000000000000020.00"},
        {1000000000000025.0, 0, 2, "1000000000000020.00"},
        {1000000000000035.0, 0, 2, "1000000000000040.00"},
    });
}

TEST(NumberTextTest, KeepsSevenSignificantDigitsOfAFloat)
{
    ExpectTable<float>({
        // 340282346638528859811704183484516925440 keeps 3402823.
        {Limits<float>::max(), 10, 2, "3402823" + Zeros(32) + ".00"},
        {Limits<float>::lowest(), 10, 2, "-3402823" + Zeros(32) + ".00"},
        // Exact halves at the 8th digit go to the even 7th digit.
        {12345675.0f, 0, 1, "12345680.0"},
        {12345665.0f, 0, 1, "12345660.0"},
    });
}

TEST(NumberTextTest, RoundsAtTheLastDecimalWithCarry)
{
    ExpectTable<double>({
        {0.0625, 7, 3, "  0.063"},
        {9.9996, 7, 3, " 10.000"},  // 9.99959999999999915... reduces to 9.9996
        {9.996, 0, 2, "10.00"},
        {0.9996, 0, 3, "1.000"},
        {99.995, 0, 2, "100.00"},  // 99.9950000000000045...
    });
}

// Dropped digits of a 4, one or more 9s, an 8 or a 9 and exactly one more
// digit round up; the count of digits after the 4 comes from the string that
// the value reduces to, trailing zeros of a rounding down included.
TEST(NumberTextTest, RoundsUpAFourNinesPatternAtTheLastDecimal)
{
    ExpectTable<double>({
        // 2.67499799999999998...: rounds up to 2.674998, the carry's zeros dropped.
        {2.674998, 0, 2, "2.68"},
        // 2.67498900000000006...: rounds down to 2.67498900000000, zeros kept.
        {2.674989, 0, 2, "2.67"},
        {2.67498, 0, 2, "2.67"},
        // 2.67489899999999991...: rounds up to 2.674899, no 9 after the 4.
        {2.674899, 0, 2, "2.67"},
        {0.123456789014998, 14, 11, " 0.12345678902"},
        {0.123456789014989, 14, 11, " 0.12345678902"},  // 0.1234567890149889...
        // 0.12345678901498000068...: rounds down to ...014980, so 4980 is dropped.
        {0.12345678901498, 14, 11, " 0.12345678902"},
        {0.123456789014899, 14, 11, " 0.12345678901"},
    });
    ExpectTable<float>({
        {2.674998f, 10, 2, Blanks(6) + "2.68"},  // 2.67499804...
        {2.674989f, 10, 2, Blanks(6) + "2.68"},  // 2.67498898... rounds up to 2.674989
        {2.674899f, 10, 2, Blanks(6) + "2.67"},
        // 2.67497992...: rounds up to 2.674980 and drops the 0, leaving 498.
        {2.67498f, 10, 2, Blanks(6) + "2.67"},
        // 1.04498004...: rounds down to 1.044980 and keeps the 0, leaving 4980.
        {1.04498f, 10, 2, Blanks(6) + "1.05"},
        {2.674979f, 10, 2, Blanks(6) + "2.67"},  // the 7 stands where an 8 or 9 must
        {2.649989f, 10, 1, Blanks(7) + "2.7"},   // 4, 99, 8, 9
        {2.649899f, 10, 1, Blanks(7) + "2.6"},   // 4, 9, 8 and then two digits
    });
}

TEST(NumberTextTest, SwitchesToExponentialBeyondTwoHundredFiftyFiveCharacters)
{
    const std::string Decimals11 = "." + Zeros(11);
    ExpectTable<double>({
        {1e243, 14, 11, " 1.000000E+243"},
        {-1e243, 14, 11, "-1.000000E+243"},
        {1e242, 14, 11, "1" + Zeros(242) + Decimals11},
        {-1e242, 14, 11, "-1.000000E+242"},
        // 9.99999999999999885e242 reduces to 10^243.
        {std::nextafter(1e243, 0.0), 14, 11, " 1.000000E+243"},
        {9.99999999999999e242, 14, 11, "999999999999999" + Zeros(228) + Decimals11},
        {-9.99999999999999e241, 14, 11, "-999999999999999" + Zeros(227) + Decimals11},
        // The decimals alone can push the text past the limit.
        {1.5e-300, 14, 253, "0." + Zeros(253)},
        {-1.5e-300, 14, 253, "-1.500000E-300"},
        {1.5e-300, 14, 254, " 1.500000E-300"},
        {0.5, 14, Limits<int>::max(), " 5.000000E-001"},
    });
}

TEST(NumberTextTest, ExponentialShowsDigitsTheWidthLeavesRoomFor)
{
    ExpectTable<double>({
        {1e300, 14, 11, " 1.000000E+300"},
        {1e300, 40, 11, Blanks(18) + " 1.00000000000000E+300"},
        {1.23456785e300, 14, 11, " 1.234568E+300"},
        {9.9999999e300, 14, 11, " 1.000000E+301"},  // the cut's carry raises the exponent
        // 179769313486231570...: 15 digits round up to ...232.
        {Limits<double>::max(), 14, 11, " 1.797693E+308"},
        {Limits<double>::lowest(), 14, 11, "-1.797693E+308"},
        {Limits<double>::max(), 5, 11, " 1.8E+308"},
        {Limits<double>::lowest(), 30, 11, Blanks(8) + "-1.79769313486232E+308"},
        // 4.940656458412465441...: 15 digits 494065645841247; the dropped
        // 45841247 start with a 4 but no 9 follows.
        {Limits<double>::denorm_min(), 14, 400, " 4.940656E-324"},
        {Limits<double>::min() - Limits<double>::denorm_min(), 14, 400, " 2.225074E-308"},
        {Limits<double>::min(), 26, 400, Blanks(4) + " 2.22507385850720E-308"},
        // An exact expansion runs up to its units digit, so 124990 drops 4990
        // at two digits and rounds up, while 1249850 drops 49850 and does not.
        {124990.0, 9, 250, " 1.3E+005"},
        {1249850.0, 9, 250, " 1.2E+006"},
        {1249985.0, 9, 250, " 1.3E+006"},
    });
    ExpectTable<float>({
        {1.5f, 10, 300, " 1.50E+000"},
        {-1.5f, 10, 300, "-1.50E+000"},
        {Limits<float>::denorm_min(), 10, 300, " 1.40E-045"},  // 1.401298464...
    });
}

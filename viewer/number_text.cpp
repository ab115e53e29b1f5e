#include "viewer/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

constexpr int DoubleDigits = 15;
constexpr int SingleDigits = 7;
constexpr int ExponentDigits = 3;
constexpr int LongestFixedText = 255;
constexpr std::string_view NotANumberWord = "NaN";
// The infinity word, after its sign.
constexpr std::string_view PlusInfinity = "+Inf";
constexpr std::string_view MinusInfinity = "-Inf";

// Three digits past the significant ones settle the rounding of nearly every
// value in one short conversion. Only a tail read as 000 or 500 may hide which
// side of the boundary the value lies on; then the exact expansion decides.
constexpr int GuardDigits = 3;
// Every double is a binary fraction; the longest exact decimal expansion of
// one (the largest subnormal) has 767 significant digits.
constexpr int ExactDigits = 767;

// Significant digits with their places: Digits[0] stands at 10^Top, Digits[I]
// at 10^(Top - I). Every place outside the string reads as 0.
struct DigitString {
    // At most 15 rounded digits; an exact expansion that is extended with
    // zeros up to its units digit stays below 10^37 (the odd part of a double
    // is below 2^53, so 5^q of its 10^q is too), i.e. at most 37 digits.
    char Digits[48];
    int Count = 0;
    int Top = 0;

    int LastPlace() const { return Top - Count + 1; }
    char At(int Place) const { return Place <= Top && Place >= LastPlace() ? Digits[Top - Place] : '0'; }
};

// A text of Length characters right-aligned in Width: the caller writes the
// text into the last Length characters.
std::string BlankField(std::size_t Length, int Width)
{
    const std::size_t Size = std::max(Length, static_cast<std::size_t>(std::max(Width, 0)));
    return std::string(Size, ' ');
}

std::string RightAligned(std::string_view Text, int Width)
{
    if (Width <= static_cast<int>(Text.size())) {
        return std::string(Text);
    }
    std::string Result = BlankField(Text.size(), Width);
    Text.copy(Result.data() + Result.size() - Text.size(), Text.size());
    return Result;
}

// Writes Magnitude rounded to Count (at least 2) significant digits as
// "d.ddd" into Text and returns the decimal exponent of the first digit.
template <std::size_t Size>
int ScientificDigits(double Magnitude, int Count, char (&Text)[Size])
{
    const char* End = std::to_chars(Text, Text + Size, Magnitude, std::chars_format::scientific, Count - 1).ptr;
    const char* Mark = Text + Count + 1;  // the 'e'
    int Exponent = 0;
    for (const char* Digit = Mark + 2; Digit != End; ++Digit) {
        Exponent = Exponent * 10 + (*Digit - '0');
    }
    return Mark[1] == '-' ? -Exponent : Exponent;
}

enum class Rest { None, BelowHalf, Half, AboveHalf, Unsure };

// What the digits after the kept ones amount to, in units of the last kept digit.
Rest ReadRest(std::string_view Tail, bool Exact)
{
    const bool OnlyZerosAfterFirst = Tail.find_first_not_of('0', 1) == std::string_view::npos;
    if (OnlyZerosAfterFirst && (Tail[0] == '0' || Tail[0] == '5')) {
        if (!Exact) {
            return Rest::Unsure;
        }
        return Tail[0] == '0' ? Rest::None : Rest::Half;
    }
    return Tail[0] < '5' ? Rest::BelowHalf : Rest::AboveHalf;
}

// One unit more at the last digit. The zeros the carry leaves are dropped; a
// carry out of the first digit leaves a single 1 one place higher.
void RoundUp(DigitString& S)
{
    int Last = S.Count - 1;
    while (Last >= 0 && S.Digits[Last] == '9') {
        --Last;
    }
    if (Last < 0) {
        S.Digits[0] = '1';
        S.Count = 1;
        ++S.Top;
        return;
    }
    ++S.Digits[Last];
    S.Count = Last + 1;
}

// Magnitude (finite, above zero) reduced to at most MaxDigits significant
// digits. An exact expansion short enough is taken as it is, up to its last
// non-zero digit or its units digit; otherwise the value is rounded to exactly
// MaxDigits digits, half to even, and a rounding down keeps trailing zeros.
DigitString SignificantDigits(double Magnitude, int MaxDigits)
{
    // Both texts read "d.ddd…": the digit after the kept ones stands at MaxDigits + 1.
    char Quick[32];
    int Exponent = ScientificDigits(Magnitude, MaxDigits + GuardDigits, Quick);
    const char* Text = Quick;
    Rest Tail = ReadRest({Quick + MaxDigits + 1, GuardDigits}, false);

    char Exact[ExactDigits + 16];
    if (Tail == Rest::Unsure) {
        Exponent = ScientificDigits(Magnitude, ExactDigits, Exact);
        Text = Exact;
        Tail = ReadRest({Exact + MaxDigits + 1, static_cast<std::size_t>(ExactDigits - MaxDigits)}, true);
    }

    DigitString S;
    S.Digits[0] = Text[0];
    std::memcpy(S.Digits + 1, Text + 2, static_cast<std::size_t>(MaxDigits - 1));
    S.Count = MaxDigits;
    S.Top = Exponent;
    if (Tail == Rest::None) {
        while (S.Digits[S.Count - 1] == '0') {
            --S.Count;
        }
        while (S.LastPlace() > 0) {
            S.Digits[S.Count++] = '0';
        }
    } else if (Tail == Rest::AboveHalf || (Tail == Rest::Half && (S.Digits[S.Count - 1] - '0') % 2 == 1)) {
        RoundUp(S);
    }
    return S;
}

// Whether cutting off the places below KeepDownTo rounds up: at a first dropped
// digit of 5 or more, and also when the dropped digits are a 4, one or more 9s,
// an 8 or a 9, and then exactly one more digit.
bool CutRoundsUp(const DigitString& S, int KeepDownTo, int Dropped)
{
    const auto DroppedDigit = [&](int Index) { return S.At(KeepDownTo - 1 - Index); };
    if (DroppedDigit(0) >= '5') {
        return true;
    }
    if (DroppedDigit(0) != '4' || Dropped < 4) {
        return false;
    }
    for (int Index = 1; Index < Dropped - 2; ++Index) {
        if (DroppedDigit(Index) != '9') {
            return false;
        }
    }
    return DroppedDigit(Dropped - 2) >= '8';
}

// Keeps the places down to KeepDownTo. The places between that and a string
// that starts further right count as dropped zeros; a string that ends at or
// before KeepDownTo is left whole. Nothing may be left.
void CutAt(DigitString& S, int KeepDownTo)
{
    const int Dropped = KeepDownTo - S.LastPlace();
    if (Dropped <= 0) {
        return;
    }
    const bool Up = CutRoundsUp(S, KeepDownTo, Dropped);
    S.Count = std::max(S.Top - KeepDownTo + 1, 0);
    if (S.Count == 0) {
        S.Top = KeepDownTo - 1;  // so that a rounding up puts its 1 at KeepDownTo
    }
    if (Up) {
        RoundUp(S);
    }
}

// The fixed-point text, or 0 when it would be longer than LongestFixedText.
std::size_t WriteFixed(const DigitString& S, bool Negative, int Decimals, char* Out)
{
    const int IntegerDigits = S.Count > 0 && S.Top >= 0 ? S.Top + 1 : 1;
    if (int{Negative} + IntegerDigits + 1 + Decimals > LongestFixedText) {
        return 0;
    }
    char* Units = Out + int{Negative} + IntegerDigits - 1;  // where the place 10^0 goes
    char* Point = Units + 1;
    const auto Length = static_cast<std::size_t>(Point + 1 + Decimals - Out);
    std::memset(Out, '0', Length);
    if (Negative) {
        Out[0] = '-';
    }
    *Point = '.';
    // The digits stand at places Top down to LastPlace, which the cut has
    // brought to -Decimals or above; those at 10^0 and up go before the point.
    const int IntegerCount = std::clamp(S.Top + 1, 0, S.Count);
    if (IntegerCount > 0) {
        std::memcpy(Units - S.Top, S.Digits, static_cast<std::size_t>(IntegerCount));
    }
    if (S.Count > IntegerCount) {
        const int FirstFraction = std::min(S.Top, -1);
        std::memcpy(Point - FirstFraction, S.Digits + (S.Top - FirstFraction),
                    static_cast<std::size_t>(S.Count - IntegerCount));
    }
    return Length;
}

// " d.dddE+xxx" (or with '-' in front) with as many digits as Width leaves
// room for, at least 2 and at most DoubleDigits.
std::size_t WriteExponential(DigitString S, bool Negative, int Width, char* Out)
{
    constexpr int Frame = 4 + ExponentDigits;  // sign, point, 'E' and the exponent with its sign
    const int Shown = std::clamp(Width, 2 + Frame, DoubleDigits + Frame) - Frame;
    CutAt(S, S.Top - Shown + 1);
    char* Next = Out;
    *Next++ = Negative ? '-' : ' ';
    for (int Index = 0; Index < Shown; ++Index) {
        if (Index == 1) {
            *Next++ = '.';
        }
        *Next++ = S.At(S.Top - Index);
    }
    *Next++ = 'E';
    *Next++ = S.Top < 0 ? '-' : '+';
    char Exponent[8];
    const char* End = std::to_chars(Exponent, Exponent + sizeof Exponent, std::abs(S.Top)).ptr;
    Next = std::fill_n(Next, std::max<std::ptrdiff_t>(ExponentDigits - (End - Exponent), 0), '0');
    Next = std::copy<const char*>(Exponent, End, Next);
    return static_cast<std::size_t>(Next - Out);
}

std::string ZeroText(bool Negative, int Width, int Decimals)
{
    const std::size_t Length = std::size_t{Negative} + 2 + static_cast<std::size_t>(Decimals);
    std::string Result = BlankField(Length, Width);
    char* Next = Result.data() + Result.size() - Length;
    if (Negative) {
        *Next++ = '-';
    }
    *Next++ = '0';
    *Next++ = '.';
    std::fill_n(Next, Decimals, '0');
    return Result;
}

std::string FixedTextOf(double Value, int Width, int Decimals, int MaxDigits)
{
    const bool Negative = std::signbit(Value);
    if (std::isnan(Value)) {
        return RightAligned(NotANumberWord, Width);
    }
    if (std::isinf(Value)) {
        return RightAligned(Negative ? MinusInfinity : PlusInfinity, Width);
    }
    Decimals = std::max(Decimals, 0);
    if (Value == 0) {
        return ZeroText(Negative, Width, Decimals);
    }

    char Text[LongestFixedText + 1];
    std::size_t Length = 0;
    // With more decimals than that the text could not fit at all.
    if (Decimals <= LongestFixedText) {
        DigitString Rounded = SignificantDigits(std::fabs(Value), MaxDigits);
        CutAt(Rounded, -Decimals);
        Length = WriteFixed(Rounded, Negative, Decimals, Text);
    }
    if (Length == 0) {
        // Rare enough to reduce the value again rather than keep a copy of
        // its digits on the common path.
        Length = WriteExponential(SignificantDigits(std::fabs(Value), MaxDigits), Negative, Width, Text);
    }
    return RightAligned({Text, Length}, Width);
}

}  // namespace

std::string IntegerText(std::int64_t Value, int Width)
{
    char Text[24];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    return RightAligned({Text, static_cast<std::size_t>(End - Text)}, Width);
}

std::string KeyText(std::uint64_t Value)
{
    char Text[24];
    const auto End = std::to_chars(Text, Text + sizeof Text, Value).ptr;
    return {Text, End};
}

std::string FixedText(double Value, int Width, int Decimals)
{
    return FixedTextOf(Value, Width, Decimals, DoubleDigits);
}

std::string FixedText(float Value, int Width, int Decimals)
{
    // Every float is exactly a double; only the count of significant digits differs.
    return FixedTextOf(static_cast<double>(Value), Width, Decimals, SingleDigits);
}

#pragma once

#include <cstdint>
#include <string>

// The texts in which the viewer shows numbers, the same on every machine:
// digits 0 to 9, '.' as the decimal point, no thousands separator and no '+'
// before a finite number. Pure functions, independent of the locale.

// Decimal digits without leading zeros, after a '-' for a negative value,
// with blanks in front up to Width; a longer text is returned whole.
std::string IntegerText(std::int64_t Value, int Width = 0);

// The unsigned 64-bit key: 1 to 20 digits, never a sign.
std::string KeyText(std::uint64_t Value);

// Fixed-point text with exactly Decimals decimals (a negative count counts as
// 0), right-aligned in Width and never cut. The value is first reduced to at
// most 15 significant digits (7 for a float), then rounded at the last decimal;
// digit places past those significant digits show 0, and a value that shows as
// zero keeps its minus sign. NaN shows "NaN", infinities "+Inf" and "-Inf".
// A text that would be longer than 255 characters is given in exponential form
// instead, e.g. " 1.000000E+300" in width 14.
std::string FixedText(double Value, int Width, int Decimals);
std::string FixedText(float Value, int Width, int Decimals);

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads the text of the record-number box (UTF-8) as a signed 32-bit number.
//
// Leading blanks and tabs, one sign, an optional base prefix ($, x, X, 0x or 0X
// for hexadecimal, % for binary, & for octal) and then only digits of that base.
// The magnitude must fit 2^63 - 1 in decimal (2^63 with a minus sign) and
// 2^64 - 1 in the other bases; a larger one, like any other malformed text or
// one longer than 255 characters, gives std::nullopt. Within those limits the
// result is the low 32 bits of the signed value, so 4294967297 reads as 1 and
// $FFFFFFFF as -1. Independent of the locale.
std::optional<std::int32_t> ParseRecordNumber(std::string_view Text);

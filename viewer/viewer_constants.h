#pragma once

// Fixed names and texts that more than one part of the viewer (or its tests)
// must agree on.

// Opened at start-up, relative to the current directory.
inline constexpr const char* CompanionFileName = "companion.dat";

// Put into the record-number box by a load and in place of a text that is no
// number: the first record.
inline constexpr const char* DefaultRecordNoText = "1";

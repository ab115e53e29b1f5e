#pragma once

// Names of the viewer's measurements, for pairing them in the table.
namespace viewer_bench {
inline constexpr const char* Load1M = "Load/1000000";
inline constexpr const char* BareLoad1M = "BareLoadReads/1000000";
inline constexpr const char* Load10M = "Load/10000000";
inline constexpr const char* BareLoad10M = "BareLoadReads/10000000";
inline constexpr const char* IndexBytesPerRecord = "IndexBytesPerRecord";
inline constexpr const char* ShowRecord = "ShowRecord";
inline constexpr const char* BareShowReads = "BareShowReads";
inline constexpr const char* BareShowLabels = "BareShowLabels";

// Closes the window and removes the files; due before the QApplication ends.
void End();
}  // namespace viewer_bench

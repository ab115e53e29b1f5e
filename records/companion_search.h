#pragma once

#include <cstdint>

#include "records/record_file.h"

// Looks up a record with Key in the key-sorted companion file by a bounded
// bisection that reads each probe straight from File (one seek and one read per
// round, no index or cache). Returns the 0-based number of the first record with
// the key that the probes meet, or -1 when none is met.
//
// Count is the number of records in File; below 1 it finds nothing and reads
// nothing, so File need not even be open. Count may be up to 2^31 - 1, every
// value of its type. A key that is missing costs floor(log2 Count) + 3 reads;
// a present one at most one read less. A failed seek or read raises IoError
// and ends the search.
std::int32_t FindCompanion(std::int32_t Count, std::uint64_t Key, RecordFile& File);

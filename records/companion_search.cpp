#include "records/companion_search.h"

#include <cmath>
#include <numbers>

#include "records/companion_record.h"

namespace {

// One half makes every probe after the first the midpoint of the bounds rounded
// down, so no probe can leave positions 1..Count even in a file out of order.
constexpr double ProbeFactor = 0.5;

// With ln 2 the round limit is floor(log2 Count), powers of two included, which
// leaves a present key at least one round to spare.
constexpr double RoundLimitDivisor = std::numbers::ln2;

}  // namespace

std::int32_t FindCompanion(std::int32_t Count, std::uint64_t Key, RecordFile& File)
{
    if (Count < 1)
        return -1;

    // The read counts and probe positions depend on this exact arithmetic:
    // double products truncated toward zero, positions 1-based. Positions are
    // held in 64 bits, since the upper bound starts one past a last record that
    // may be the largest signed 32-bit number.
    const auto roundLimit = static_cast<std::int32_t>(std::log(static_cast<double>(Count)) / RoundLimitDivisor);
    bool found = false;
    bool givenUp = false;
    auto probe = static_cast<std::int64_t>(static_cast<double>(Count) * ProbeFactor);
    if (probe < 1)
        probe = 1;
    std::int64_t lower = 1;
    std::int64_t rounds = 0;
    std::int64_t upper = std::int64_t{Count} + 1;

    do {
        // The give-up round still reads: that last look is what gives a missing
        // key its fixed cost.
        if (rounds > std::int64_t{roundLimit} + 1)
            givenUp = true;
        File.Seek(probe - 1);
        const CompanionRecord record = ReadCompanionRecord(File);
        if (record.Key == Key) {
            found = true;
        } else {
            ++rounds;
            if (record.Key > Key)
                upper = probe;
            else
                lower = probe;
            probe = static_cast<std::int64_t>(static_cast<double>(lower + upper) * ProbeFactor);
        }
    } while (!found && !givenUp);

    // Every probe lies within 1..Count, so the record number fits the result.
    return found ? static_cast<std::int32_t>(probe - 1) : -1;
}

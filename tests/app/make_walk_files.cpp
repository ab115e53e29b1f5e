// Writes the files that end_to_end_test.sh walks through:
//   make-walk-files COMPANION_FILE DATA_FILE LONG_DATA_FILE
// DATA_FILE: six records small enough to know every displayed text by hand.
// The test holds those texts in a table of its own (RECORD_TEXTS), written by
// hand and not by the viewer's code, so a change here must be made there too.
// LONG_DATA_FILE: LongCount plain records in file order, each with its own
// number as its key, for record numbers of two digits.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

#include "records/record_writer.h"

namespace {

constexpr std::uint64_t MaxKey = std::numeric_limits<std::uint64_t>::max();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr float NaNf = std::numeric_limits<float>::quiet_NaN();
constexpr std::int16_t Min16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t Max16 = std::numeric_limits<std::int16_t>::max();

// Sorted by key as unsigned. 1003 is missing on purpose: record 3 asks for it.
// 1002 is there, but record 2 does not ask for its companion.
constexpr CompanionRecord Companions[] = {
    {999, 9.0f, 1.0f, 1.0f, 1.0f},          {1001, 1.5f, 0.125f, 0.0f, 2.5f},        {1002, 77.0f, 1.0f, 1.0f, 1.0f},
    {1006, 3.14159265f, -1.0f, 1.0f, 0.0f}, {MaxKey, -0.0f, NaNf, 0.01f, 123456.7f},
};

// Key, Value1, Value2, Flags, Scaled1, Int1, Int2, Scaled2, Scaled3, Scaled4, OrderPos.
// The order positions make the ordered view run 3, 5, 6, 1, 4, 2.
constexpr DataRecord Records[] = {
    // every optional field, a companion with one extra hidden
    {1001, 0.5, -123.25, 0x3F, 1500, Min16, 0, 1234, -50, 6, 3},
    // no optional field, no companion; a negative zero and the exponential form
    {1002, -0.0, 1e300, 0x00, 7, 7, 7, -1, 7, 7, 5},
    // a companion that is not there; the unused bits 6 and 7 set
    {1003, NaN, Inf, 0xC8, 7, 7, 7, 0, 7, 7, 0},
    // the largest key, with its companion: a negative zero and one extra hidden
    {MaxKey, 12345.678901234567, 1e-20, 0x09, Min16, 7, 7, Max16, 7, 7, 4},
    // key 0; the value rounds up into a new digit; more digits than a double keeps
    {0, 9.999999999996, 1e15 / 3, 0x36, 7, Max16, -1, Min16, Min16, 100, 1},
    // the exponential form of a negative value; two extras hidden
    {1006, -1e250, 6.25, 0x0F, 999, 1, Min16, 625, 7, 7, 2},
};

// More than the 52 that a misplaced key turns 25 into.
constexpr std::uint16_t LongCount = 60;

std::vector<DataRecord> LongRecords()
{
    std::vector<DataRecord> records(LongCount);
    for (std::uint16_t i = 0; i < LongCount; ++i) {
        records[i].Key = i + 1u;
        records[i].OrderPos = i;
    }
    return records;
}

void WriteData(const std::filesystem::path& Path, std::span<const DataRecord> Contents)
{
    if (Path.has_parent_path())
        std::filesystem::create_directories(Path.parent_path());
    fixture::WriteDataFile(Path, Contents);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s COMPANION_FILE DATA_FILE LONG_DATA_FILE\n", argv[0]);
        return 2;
    }
    fixture::WriteCompanionFile(argv[1], Companions);
    WriteData(argv[2], Records);
    WriteData(argv[3], LongRecords());
    return 0;
}

// Writes the sample folder that the run command starts the viewer in: a
// companion file and a data file that show every kind of field, every flag
// combination, companions found and missing, and an order index that differs
// from the file order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "records/record_writer.h"

namespace {

constexpr int RecordCount = 320;
constexpr int CompanionCount = 400;

// Companion keys are even, so an odd data key is one the companion file lacks.
std::uint64_t CompanionKey(int J) { return 1000 + 2 * static_cast<std::uint64_t>(J); }

std::vector<CompanionRecord> Companions()
{
    std::vector<CompanionRecord> records(CompanionCount);
    for (int j = 0; j < CompanionCount; ++j) {
        CompanionRecord& c = records[static_cast<std::size_t>(j)];
        c.Key = CompanionKey(j);
        c.Value = static_cast<float>(j) * 1.25f - 40.0f;
        c.Extra1 = static_cast<float>(j % 7) - 2.0f;  // some at or below zero: hidden
        c.Extra2 = j % 11 == 0 ? std::numeric_limits<float>::quiet_NaN() : 0.125f * static_cast<float>(j);
        c.Extra3 = j % 3 == 0 ? 0.0f : 1.0f / static_cast<float>(j);
    }
    return records;
}

// Values picked to show the number texts at work: rounding, carries, signed
// zeros, non-numbers and the exponential form.
constexpr double Showcase[] = {
    0.5,
    -123.25,
    -0.0,
    1e-20,
    -1e-20,
    2.674989,
    9.999999999996,
    1e300,
    -1e250,
    1e15 / 3,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    3.14159265358979,
    6.02214076e23,
    0.1,
};

std::vector<DataRecord> DataRecords()
{
    std::vector<std::uint16_t> positions(RecordCount);
    std::iota(positions.begin(), positions.end(), std::uint16_t{0});
    std::shuffle(positions.begin(), positions.end(), std::mt19937(20261214));

    std::vector<DataRecord> records(RecordCount);
    for (int i = 0; i < RecordCount; ++i) {
        DataRecord& r = records[static_cast<std::size_t>(i)];
        const int j = (i * 37) % CompanionCount;
        r.Key = i % 5 == 4 ? CompanionKey(j) + 1 : CompanionKey(j);
        r.Value1 = Showcase[i % std::size(Showcase)];
        r.Value2 = std::sin(i) * std::pow(10.0, i % 9 - 3);
        // Every combination of the six flags, with the unused top bits now and then.
        r.Flags = static_cast<std::uint8_t>((i % 64) | (i % 3 == 0 ? 0xC0 : 0));
        r.Scaled1 = static_cast<std::int16_t>(i * 997 - 32768);
        r.Int1 = static_cast<std::int16_t>(i == 0 ? std::numeric_limits<std::int16_t>::min() : i * 101);
        r.Int2 = static_cast<std::int16_t>(-i * 7);
        r.Scaled2 = static_cast<std::int16_t>(i * 3 - 500);
        r.Scaled3 = static_cast<std::int16_t>(9999 - i);
        r.Scaled4 = static_cast<std::int16_t>(i % 2 ? 6 : -4);
        r.OrderPos = positions[static_cast<std::size_t>(i)];
    }
    return records;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    fixture::WriteCompanionFile(folder / "companion.dat", Companions());
    fixture::WriteDataFile(folder / "sample.rec", DataRecords());
    return 0;
}

/*
 * Writes the benchmark's files into the temporary folder and remembers each path. The companion
 * file is written in the constructor. DataFile and ShownFile write their file on the first request
 * and return the stored path after that. Both files take their keys from CompanionKey. Each random
 * generator is seeded with a record count, so the contents are the same in every run.
 */
#include "bench/bench_files.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "records/companion_record.h"
#include "records/data_record.h"
#include "records/record_writer.h"
#include "viewer/viewer_constants.h"

namespace {

// Index 0 gives key 1 and index 4 gives key 9, so every key is odd.
std::uint64_t CompanionKey(std::int64_t Index) { return 2 * static_cast<std::uint64_t>(Index) + 1; }

void WriteCompanion(const std::filesystem::path& Path)
{
    std::vector<CompanionRecord> records(BenchFiles::CompanionRecords);
    for (std::int32_t i = 0; i < BenchFiles::CompanionRecords; ++i) {
        CompanionRecord& r = records[static_cast<std::size_t>(i)];
        r.Key = CompanionKey(i);
        r.Value = static_cast<float>(i) * 0.001f;
        // Some extras above the threshold and some not, so both paths run.
        r.Extra1 = static_cast<float>(i % 7) - 2.5f;
        r.Extra2 = static_cast<float>(i % 5) * 1.25f;
        r.Extra3 = -static_cast<float>(i % 3);
    }
    fixture::WriteCompanionFile(Path, records);
}

DataRecord SampleRecord(std::mt19937_64& Random)
{
    // small stays inside the int16_t range, so the casts below keep each drawn value as it is.
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    std::uniform_int_distribution<int> small(-32768, 32767);
    DataRecord r;
    r.Value1 = value(Random);
    r.Value2 = value(Random);
    r.Scaled1 = static_cast<std::int16_t>(small(Random));
    r.Int1 = static_cast<std::int16_t>(small(Random));
    r.Int2 = static_cast<std::int16_t>(small(Random));
    r.Scaled2 = static_cast<std::int16_t>(small(Random));
    r.Scaled3 = static_cast<std::int16_t>(small(Random));
    r.Scaled4 = static_cast<std::int16_t>(small(Random));
    return r;
}

}  // namespace

// here_ can take dir_'s path because dir_ is declared first. The companion file is written only
// after the folder has become current.
BenchFiles::BenchFiles() : here_(dir_.Path()) { WriteCompanion(CompanionFile()); }

std::filesystem::path BenchFiles::CompanionFile() const { return dir_ / CompanionFileName; }

const std::filesystem::path& BenchFiles::DataFile(std::int32_t Records)
{
    auto found = dataFiles_.find(Records);
    if (found != dataFiles_.end())
        return found->second;

    // Seeding with the record count gives each file size the same contents every time it is
    // written.
    std::mt19937_64 random(Records);
    std::vector<DataRecord> records;
    records.reserve(static_cast<std::size_t>(Records));
    const std::int32_t claimable = std::min(Records, 0x10000);
    for (std::int32_t i = 0; i < Records; ++i) {
        DataRecord r = SampleRecord(random);
        r.Key = CompanionKey(i);
        // Flags cycle through 0..63, so every 64th record, starting with record 63, has all six
        // low bits set.
        r.Flags = static_cast<std::uint8_t>(i & 0x3F);
        // The positions that the 16-bit field can name, in reverse, so that
        // no claim falls in file order; later records claim them once more.
        r.OrderPos = static_cast<std::uint16_t>(i < claimable ? claimable - 1 - i : i & 0xFFFF);
        records.push_back(r);
    }
    const std::filesystem::path path = dir_ / ("load-" + std::to_string(Records) + ".rec");
    fixture::WriteDataFile(path, records);
    // std::map nodes never move, so the reference returned here stays valid when later sizes are
    // added.
    return dataFiles_.emplace(Records, path).first->second;
}

const std::filesystem::path& BenchFiles::ShownFile()
{
    // An empty path means the file has not been written yet.
    if (!shownFile_.empty())
        return shownFile_;

    std::mt19937_64 random(ShownRecords);
    std::uniform_int_distribution<std::int32_t> companionIndex(0, CompanionRecords - 1);
    std::vector<DataRecord> records;
    for (std::int32_t i = 0; i < ShownRecords; ++i) {
        DataRecord r = SampleRecord(random);
        // Keys are drawn from the whole companion index range, so every key is found and the
        // searches land all over the file.
        r.Key = CompanionKey(companionIndex(random));
        r.Flags = 0x3F;
        // Order positions 0..63 in file order.
        r.OrderPos = static_cast<std::uint16_t>(i);
        records.push_back(r);
    }
    shownFile_ = dir_ / "shown.rec";
    fixture::WriteDataFile(shownFile_, records);
    return shownFile_;
}

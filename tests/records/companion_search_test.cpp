#include "records/companion_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/companion_record.h"
#include "records/record_writer.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_dir.h"

namespace {

using Keys = std::vector<std::uint64_t>;
using Positions = std::vector<std::int64_t>;

constexpr std::uint64_t Top = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t SignBit = std::uint64_t{1} << 63;

std::int32_t FloorLog2(std::int32_t Count)
{
    return static_cast<std::int32_t>(std::bit_width(static_cast<std::uint32_t>(Count))) - 1;
}

// Holds one companion file open and notes the 1-based position of every record
// the search reads, so that a test sees the probes as well as the result.
class CompanionSearchTest : public ::testing::Test {
protected:
    void UseKeys(const Keys& FileKeys, const std::string& Name = "companion.dat")
    {
        const std::filesystem::path path = dir / Name;
        fixture::WriteCompanionKeys(path, FileKeys);
        file.Bind(path.string());
        file.Open(CompanionRecord::Size);
    }

    std::int32_t Find(std::int32_t Count, std::uint64_t Key)
    {
        probes.clear();
        return FindCompanion(Count, Key, file);
    }

    void SetUp() override
    {
        file.SetReadObserver(
            [this](std::int64_t ByteOffset) { probes.push_back(ByteOffset / CompanionRecord::Size + 1); });
    }

    TempDir dir;
    RecordFile file;
    Positions probes;
};

TEST_F(CompanionSearchTest, ProbesTheExpectedPositions)
{
    const Keys seven = {10, 20, 30, 40, 50, 60, 70};
    const Keys unsignedOrder = {1, 2, SignBit - 1, SignBit, Top - 1, Top};
    const struct {
        const char* what;
        Keys file;
        std::uint64_t key;
        std::int32_t result;
        Positions probes;
    } cases[] = {
        {"one record, hit", {10}, 10, 0, {1}},
        {"one record, below", {10}, 5, -1, {1, 1, 1}},
        {"one record, above", {10}, 15, -1, {1, 1, 1}},
        // With two records the first probe is the first record, not the second.
        {"two records, first", {10, 20}, 10, 0, {1}},
        {"two records, second", {10, 20}, 20, 1, {1, 2}},
        {"two records, below", {10, 20}, 5, -1, {1, 1, 1, 1}},
        {"two records, above", {10, 20}, 25, -1, {1, 2, 2, 2}},
        {"four records, first", {10, 20, 30, 40}, 10, 0, {2, 1}},
        {"four records, midpoint", {10, 20, 30, 40}, 20, 1, {2}},
        {"four records, last", {10, 20, 30, 40}, 40, 3, {2, 3, 4}},
        {"four records, below", {10, 20, 30, 40}, 5, -1, {2, 1, 1, 1, 1}},
        {"four records, gap", {10, 20, 30, 40}, 25, -1, {2, 3, 2, 2, 2}},
        {"four records, above", {10, 20, 30, 40}, 45, -1, {2, 3, 4, 4, 4}},
        // 7 = 2^3 - 1: the last key needs floor(log2 7) + 2 reads, the most any key may.
        {"seven records, last", seven, 70, 6, {3, 5, 6, 7}},
        {"seven records, first", seven, 10, 0, {3, 2, 1}},
        {"seven records, below", seven, 5, -1, {3, 2, 1, 1, 1}},
        {"seven records, above", seven, 75, -1, {3, 5, 6, 7, 7}},
        // Keys of 2^63 and more must sort above 2^63 - 1, never as negatives.
        {"unsigned, 1", unsignedOrder, 1, 0, {3, 2, 1}},
        {"unsigned, 2", unsignedOrder, 2, 1, {3, 2}},
        {"unsigned, 2^63 - 1", unsignedOrder, SignBit - 1, 2, {3}},
        {"unsigned, 2^63", unsignedOrder, SignBit, 3, {3, 5, 4}},
        {"unsigned, 2^64 - 2", unsignedOrder, Top - 1, 4, {3, 5}},
        {"unsigned, 2^64 - 1", unsignedOrder, Top, 5, {3, 5, 6}},
        {"unsigned, 0", unsignedOrder, 0, -1, {3, 2, 1, 1, 1}},
        {"unsigned, between 2^63 and 2^64 - 2", unsignedOrder, SignBit + 1, -1, {3, 5, 4, 4, 4}},
        {"four equal keys", {5, 5, 5, 5}, 5, 1, {2}},
    };
    int n = 0;
    for (const auto& c : cases) {
        UseKeys(c.file, "case" + std::to_string(n++));
        EXPECT_EQ(Find(static_cast<std::int32_t>(c.file.size()), c.key), c.result) << c.what;
        EXPECT_EQ(probes, c.probes) << c.what;
    }
}

// An empty companion file, or one that never opened, leaves the count at 0; the
// search must then not touch the file at all.
TEST_F(CompanionSearchTest, CountBelowOneReadsNothing)
{
    UseKeys({10, 20});
    const std::int32_t counts[] = {0, -1, std::numeric_limits<std::int32_t>::min()};
    for (const std::int32_t count : counts) {
        RecordFile neverOpened;
        EXPECT_EQ(FindCompanion(count, 10, neverOpened), -1) << count;
        EXPECT_EQ(neverOpened.State(), RecordFile::FileState::NeverBound) << count;

        EXPECT_EQ(Find(count, 10), -1) << count;
        EXPECT_TRUE(probes.empty()) << count;
    }
}

// Of several equal keys the search returns the first one its probes meet, which
// need not be the first in the file; it must still be a record with the key.
TEST_F(CompanionSearchTest, DuplicateKeysGiveTheRecordTheProbesMeet)
{
    UseKeys({1, 1, 1, 1, 1, 7, 7, 7, 7});
    EXPECT_EQ(Find(9, 1), 3);
    EXPECT_EQ(probes, (Positions{4}));
    EXPECT_EQ(Find(9, 7), 6);
    EXPECT_EQ(probes, (Positions{4, 7}));
    EXPECT_EQ(Find(9, 4), -1);
    EXPECT_EQ(probes, (Positions{4, 7, 5, 6, 5, 5}));
}

// The count comes from the file's size at start-up; if the file is shorter than
// that, a probe past its end must fail the read instead of giving a made-up key.
TEST_F(CompanionSearchTest, AFileShorterThanCountEndsWithReadPastEnd)
{
    const struct {
        const char* what;
        std::int32_t count;
        std::uint64_t key;
        Positions probes;
    } cases[] = {
        {"probe past the last record", 8, 100, {4, 6}},
        {"first probe past the end", 10, 100, {5}},
    };
    UseKeys({10, 20, 30, 40});
    for (const auto& c : cases) {
        probes.clear();
        try {
            FindCompanion(c.count, c.key, file);
            ADD_FAILURE() << c.what << ": no IoError";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Code(), IoCode::ReadPastEnd) << c.what;
        }
        EXPECT_EQ(probes, c.probes) << c.what;
    }

    // A record cut short by the end of the file fails the same way.
    const CompanionRecord::Bytes whole = fixture::Encode(CompanionRecord{.Key = 10});
    std::vector<std::uint8_t> bytes(whole.begin(), whole.end());
    bytes.insert(bytes.end(), whole.begin(), whole.begin() + 10);
    fixture::WriteBytes(dir / "partial.dat", bytes);
    file.Bind((dir / "partial.dat").string());
    file.Open(CompanionRecord::Size);
    try {
        Find(2, 20);
        ADD_FAILURE() << "partial record: no IoError";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), IoCode::ReadPastEnd);
    }
    EXPECT_EQ(probes, (Positions{1, 2}));
}

// The largest count a signed 32-bit number holds, on a sparse file: every
// record reads as key 0 but the last, which holds key 7. Position Count + 1,
// the search's upper bound, is then 2^31 and must not wrap.
TEST_F(CompanionSearchTest, SearchesAFileOfTheLargestCountWhole)
{
    constexpr std::int32_t count = std::numeric_limits<std::int32_t>::max();
    const std::filesystem::path path = dir / "sparse.dat";
    WriteSparseFile(path, std::uintmax_t{CompanionRecord::Size} * count, fixture::Encode(CompanionRecord{.Key = 7}));
    file.Bind(path.string());
    file.Open(CompanionRecord::Size);
    ASSERT_EQ(file.SizeInRecords(), count);

    // Key 0 sits in the middle, where the first probe looks.
    EXPECT_EQ(Find(count, 0), count / 2 - 1);
    EXPECT_EQ(probes, (Positions{count / 2}));

    // The last record is reached by probes that only climb.
    EXPECT_EQ(Find(count, 7), count - 1);
    EXPECT_EQ(probes.back(), count);
    EXPECT_EQ(std::adjacent_find(probes.begin(), probes.end(), std::greater_equal<>()), probes.end());
    EXPECT_LE(probes.size(), static_cast<std::size_t>(FloorLog2(count)) + 2);

    // Missing keys, between the two and above both, still cost the fixed price
    // and never probe outside the file.
    for (const std::uint64_t key : {std::uint64_t{3}, Top}) {
        EXPECT_EQ(Find(count, key), -1) << key;
        EXPECT_EQ(probes.size(), static_cast<std::size_t>(FloorLog2(count)) + 3) << key;
        for (const std::int64_t p : probes)
            EXPECT_TRUE(p >= 1 && p <= count) << key << ", position " << p;
    }
}

// A sorted file of Count records whose keys start at Base, rise by 0 (a
// duplicate), 2 or 3, and so leave gaps that hold missing keys.
Keys SortedKeysWithGaps(std::int32_t Count, std::uint64_t Base, std::mt19937_64& Random)
{
    Keys keys(static_cast<std::size_t>(Count));
    std::uint64_t key = Base;
    for (std::uint64_t& k : keys) {
        k = key;
        const std::uint64_t step = Random() % 4;
        key += step == 1 ? 0 : step == 0 ? 3 : step;
    }
    return keys;
}

std::vector<std::int32_t> PropertySizes(std::mt19937_64& Random)
{
    std::vector<std::int32_t> sizes;
    for (std::int32_t n = 1; n <= 70; ++n)
        sizes.push_back(n);
    // Either side of each power of two, where the round limit steps up.
    for (std::int32_t p = 128; p <= 4096; p *= 2)
        sizes.insert(sizes.end(), {p - 1, p, p + 1});
    for (int i = 0; i < 8; ++i)
        sizes.push_back(71 + static_cast<std::int32_t>(Random() % 4000));
    return sizes;
}

// Fixed seed: a failure names a size and key that the next run repeats.
TEST_F(CompanionSearchTest, FindsEveryPresentKeyAndPaysAFixedPriceForMissingOnes)
{
    std::mt19937_64 random(20240531);
    for (const std::int32_t count : PropertySizes(random)) {
        // Files low in the key range, across 2^63, and at its very top.
        const std::uint64_t span = 3 * static_cast<std::uint64_t>(count) + 1;
        const std::uint64_t bases[] = {1, SignBit - span / 2, Top - span};
        const std::uint64_t base = bases[random() % 3];
        const Keys keys = SortedKeysWithGaps(count, base, random);
        UseKeys(keys, "sorted" + std::to_string(count));
        const std::size_t presentLimit = static_cast<std::size_t>(FloorLog2(count)) + 2;
        const std::size_t missingCost = presentLimit + 1;

        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i > 0 && keys[i] == keys[i - 1])
                continue;
            const std::int32_t found = Find(count, keys[i]);
            ASSERT_TRUE(found >= 0 && found < count) << "count " << count << ", key " << keys[i];
            EXPECT_EQ(keys[static_cast<std::size_t>(found)], keys[i]) << "count " << count;
            EXPECT_LE(probes.size(), presentLimit) << "count " << count << ", key " << keys[i];
        }

        Keys missing = {keys.front() - 1, keys.back() + 1};
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (keys[i] - keys[i - 1] > 1)
                missing.push_back(keys[i - 1] + 1);
        for (const std::uint64_t key : missing) {
            EXPECT_EQ(Find(count, key), -1) << "count " << count << ", key " << key;
            EXPECT_EQ(probes.size(), missingCost) << "count " << count << ", key " << key;
        }
    }
}

// Out of order the search may miss keys, but it must stay inside the file, stop
// within its round limit and never name a record that lacks the key.
TEST_F(CompanionSearchTest, StaysBoundedInAFileOutOfOrder)
{
    std::mt19937_64 random(7);
    for (const std::int32_t count : {1, 2, 3, 7, 8, 100, 1000}) {
        Keys keys(static_cast<std::size_t>(count));
        for (std::uint64_t& k : keys)
            k = random() % 64;
        UseKeys(keys, "unsorted" + std::to_string(count));
        const std::size_t readLimit = static_cast<std::size_t>(FloorLog2(count)) + 3;
        for (std::uint64_t key = 0; key < 66; ++key) {
            const std::int32_t found = Find(count, key);
            if (found >= 0)
                EXPECT_EQ(keys[static_cast<std::size_t>(found)], key) << "count " << count;
            else
                EXPECT_EQ(found, -1);
            EXPECT_LE(probes.size(), readLimit) << "count " << count << ", key " << key;
            for (const std::int64_t p : probes)
                EXPECT_TRUE(p >= 1 && p <= count) << "count " << count << ", position " << p;
        }
    }
}

}  // namespace

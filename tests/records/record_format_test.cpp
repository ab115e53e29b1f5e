/*
 * Checks that DataRecord::Decode and CompanionRecord::Decode read each field from a fixed offset
 * in a fixed-size Bytes array, with multi-byte fields little-endian. The inputs are written out
 * byte by byte, and the extreme values (signed minimum and maximum, unsigned maximum, NaN,
 * negative zero, a subnormal, infinity) show that each field gets its bits unchanged and with the
 * right signedness.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "records/companion_record.h"
#include "records/data_record.h"

namespace {

// Hand-laid bytes, so that the decoder is checked against the file layout and
// not against the test's own encoder.
TEST(DataRecordTest, DecodesEveryFieldAtItsOffset)
{
    const DataRecord::Bytes raw = {
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88,  // Key
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // Value1 = 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // Value2 = -2.0
        0xFF,                                            // Flags
        0x01, 0x00,                                      // Scaled1 = 1
        0x00, 0x80,                                      // Int1 = -32768
        0xFF, 0x7F,                                      // Int2 = 32767
        0xFF, 0xFF,                                      // Scaled2 = -1
        0x34, 0x12,                                      // Scaled3 = 0x1234
        0x00, 0x01,                                      // Scaled4 = 256
        0xFF, 0xFF,                                      // OrderPos = 65535
    };
    const DataRecord r = DataRecord::Decode(raw);
    // The eight leading bytes come out reversed in the key, which shows the least significant byte
    // comes first.
    EXPECT_EQ(r.Key, 0x8807060504030201u);
    EXPECT_EQ(r.Value1, 1.0);
    EXPECT_EQ(r.Value2, -2.0);
    EXPECT_EQ(r.Flags, 0xFF);
    EXPECT_EQ(r.Scaled1, 1);
    EXPECT_EQ(r.Int1, std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(r.Int2, std::numeric_limits<std::int16_t>::max());
    // Two 0xFF bytes read as -1 here, so Scaled2 is signed, while the same bytes in OrderPos give
    // 65535.
    EXPECT_EQ(r.Scaled2, -1);
    EXPECT_EQ(r.Scaled3, 0x1234);
    EXPECT_EQ(r.Scaled4, 256);
    EXPECT_EQ(r.OrderPos, std::numeric_limits<std::uint16_t>::max());
}

TEST(DataRecordTest, KeepsEveryBitPatternOfTheReals)
{
    // Zero-initialised, so every byte the loop and the line below leave alone reads as zero.
    DataRecord::Bytes raw{};
    for (int i = 8; i < 16; ++i)
        raw[static_cast<std::size_t>(i)] = 0xFF;  // a NaN with every payload bit set
    // Value2 spans bytes 16 to 23, so byte 23 is its top byte and 0x80 sets only its sign bit.
    raw[23] = 0x80;                               // Value2 = -0.0
    const DataRecord r = DataRecord::Decode(raw);
    EXPECT_TRUE(std::isnan(r.Value1));
    // Negative zero compares equal to 0.0, so only the signbit check below tells it from positive
    // zero.
    EXPECT_EQ(r.Value2, 0.0);
    EXPECT_TRUE(std::signbit(r.Value2));
}

TEST(CompanionRecordTest, DecodesEveryFieldAtItsOffset)
{
    const CompanionRecord::Bytes raw = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // Key = 2^64 - 1
        0x00, 0x00, 0xC0, 0x3F,                          // Value = 1.5
        0x00, 0x00, 0x80, 0xBF,                          // Extra1 = -1
        0x01, 0x00, 0x00, 0x00,                          // Extra2 = smallest subnormal
        0x00, 0x00, 0x80, 0x7F,                          // Extra3 = +infinity
    };
    const CompanionRecord r = CompanionRecord::Decode(raw);
    EXPECT_EQ(r.Key, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(r.Value, 1.5f);
    EXPECT_EQ(r.Extra1, -1.0f);
    EXPECT_EQ(r.Extra2, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(r.Extra3, std::numeric_limits<float>::infinity());
}

}  // namespace

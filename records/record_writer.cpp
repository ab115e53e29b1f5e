/*
 * Encodes data and companion records into their little-endian byte layouts and writes them as
 * whole files. Each typed writer encodes its records into one buffer, then WriteBytes replaces the
 * file in a single write; ReadBytes gives a file's bytes back unchanged.
 */
#include "records/record_writer.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixture {
namespace {

// Writes the lowest byte first, so little_endian's loads read the value back; 0x1234 becomes the
// bytes 0x34, 0x12.
template <typename Unsigned>
void Store(std::uint8_t* To, Unsigned Value)
{
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        To[i] = static_cast<std::uint8_t>(Value >> (8 * i));
}

// Encode is picked by overload on Record, and the reserve sizes the buffer exactly: six data
// records take 234 bytes.
template <typename Record>
void WriteRecords(const std::filesystem::path& Path, std::span<const Record> Records)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(Records.size() * Record::Size);
    for (const Record& r : Records) {
        const auto raw = Encode(r);
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    WriteBytes(Path, bytes);
}

}  // namespace

DataRecord::Bytes Encode(const DataRecord& Record)
{
    DataRecord::Bytes b{};
    Store(&b[0], Record.Key);
    // Floating fields are stored as their bit patterns, so NaN payloads and negative zero survive
    // byte for byte.
    Store(&b[8], std::bit_cast<std::uint64_t>(Record.Value1));
    Store(&b[16], std::bit_cast<std::uint64_t>(Record.Value2));
    b[24] = Record.Flags;
    // Signed fields are cast to unsigned of the same width, which gives their two's-complement
    // bytes; -1 becomes 0xFF, 0xFF.
    Store(&b[25], static_cast<std::uint16_t>(Record.Scaled1));
    Store(&b[27], static_cast<std::uint16_t>(Record.Int1));
    Store(&b[29], static_cast<std::uint16_t>(Record.Int2));
    Store(&b[31], static_cast<std::uint16_t>(Record.Scaled2));
    Store(&b[33], static_cast<std::uint16_t>(Record.Scaled3));
    Store(&b[35], static_cast<std::uint16_t>(Record.Scaled4));
    Store(&b[37], Record.OrderPos);
    return b;
}

CompanionRecord::Bytes Encode(const CompanionRecord& Record)
{
    CompanionRecord::Bytes b{};
    Store(&b[0], Record.Key);
    Store(&b[8], std::bit_cast<std::uint32_t>(Record.Value));
    Store(&b[12], std::bit_cast<std::uint32_t>(Record.Extra1));
    Store(&b[16], std::bit_cast<std::uint32_t>(Record.Extra2));
    Store(&b[20], std::bit_cast<std::uint32_t>(Record.Extra3));
    return b;
}

void WriteBytes(const std::filesystem::path& Path, std::span<const std::uint8_t> Bytes)
{
    // trunc drops earlier content, so a shorter file leaves no stale tail; a failed open or write
    // leaves the stream failed and raises.
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + Path.string());
}

void WriteDataFile(const std::filesystem::path& Path, std::span<const DataRecord> Records)
{
    WriteRecords(Path, Records);
}

void WriteCompanionFile(const std::filesystem::path& Path, std::span<const CompanionRecord> Records)
{
    WriteRecords(Path, Records);
}

void WriteCompanionKeys(const std::filesystem::path& Path, std::span<const std::uint64_t> Keys)
{
    // Value-initialized records keep zero in every field but Key.
    std::vector<CompanionRecord> records(Keys.size());
    for (std::size_t i = 0; i < Keys.size(); ++i)
        records[i].Key = Keys[i];
    WriteCompanionFile(Path, records);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    // istreambuf_iterator copies every byte unformatted, whitespace included.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fixture

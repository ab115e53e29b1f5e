/*
 * Decodes companion records from their 24 little-endian bytes and reads one at the file's current
 * position.
 */
#include "records/companion_record.h"

#include "records/little_endian.h"
#include "records/record_file.h"

CompanionRecord CompanionRecord::Decode(const Bytes& Raw) noexcept
{
    using namespace little_endian;
    const std::uint8_t* b = Raw.data();
    CompanionRecord r;
    r.Key = U64(b + 0);
    r.Value = F32(b + 8);
    r.Extra1 = F32(b + 12);
    r.Extra2 = F32(b + 16);
    r.Extra3 = F32(b + 20);
    return r;
}

CompanionRecord ReadCompanionRecord(RecordFile& File)
{
    CompanionRecord::Bytes raw;
    // A short or failed read raises before Decode, so a record is never built from partly filled
    // bytes.
    File.Read(raw);
    return CompanionRecord::Decode(raw);
}

/*
 * Decodes data records from their 39 little-endian bytes and reads one at the file's current
 * position.
 */
#include "records/data_record.h"

#include "records/little_endian.h"
#include "records/record_file.h"

DataRecord DataRecord::Decode(const Bytes& Raw) noexcept
{
    using namespace little_endian;
    const std::uint8_t* b = Raw.data();
    DataRecord r;
    r.Key = U64(b + 0);
    r.Value1 = F64(b + 8);
    r.Value2 = F64(b + 16);
    // Flags is one byte at offset 24, so every 16-bit field after it starts at an odd offset; the
    // byte-wise loads need no alignment.
    r.Flags = b[24];
    r.Scaled1 = I16(b + 25);
    r.Int1 = I16(b + 27);
    r.Int2 = I16(b + 29);
    r.Scaled2 = I16(b + 31);
    r.Scaled3 = I16(b + 33);
    r.Scaled4 = I16(b + 35);
    r.OrderPos = U16(b + 37);
    return r;
}

DataRecord ReadDataRecord(RecordFile& File)
{
    DataRecord::Bytes raw;
    File.Read(raw);
    return DataRecord::Decode(raw);
}

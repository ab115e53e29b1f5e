/*
 * Counts a file's records and refuses counts that don't fit the viewer's signed 32-bit record
 * numbers.
 */
#include "records/too_many_records.h"

#include <string>

#include "records/record_file.h"

TooManyRecords::TooManyRecords(std::string_view FileName, std::int64_t Records)
    : std::runtime_error("The file \"" + std::string(FileName) + "\" has too many records: " + std::to_string(Records) +
                         ", where the viewer can take at most " + std::to_string(MaxRecordCount))
{}

std::int32_t CountRecords(RecordFile& File)
{
    const std::int64_t records = File.SizeInRecords();
    // A count of exactly MaxRecordCount still passes and one more raises, so the cast below never
    // narrows.
    if (records > MaxRecordCount)
        throw TooManyRecords(File.Name(), records);
    return static_cast<std::int32_t>(records);
}

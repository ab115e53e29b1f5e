#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "records/companion_record.h"
#include "records/data_record.h"

// Builds record files byte by byte in the files' own little-endian layout: the
// exact inverse of the readers beside it. Tests, benchmarks, fuzz targets and
// the sample files use it; the viewer itself never writes a file.
namespace fixture {

DataRecord::Bytes Encode(const DataRecord& Record);
CompanionRecord::Bytes Encode(const CompanionRecord& Record);

void WriteBytes(const std::filesystem::path& Path, std::span<const std::uint8_t> Bytes);
void WriteDataFile(const std::filesystem::path& Path, std::span<const DataRecord> Records);
void WriteCompanionFile(const std::filesystem::path& Path, std::span<const CompanionRecord> Records);

// A file of Keys.size() companion records with the given keys and zero values.
void WriteCompanionKeys(const std::filesystem::path& Path, std::span<const std::uint64_t> Keys);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& Path);

}  // namespace fixture

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

#include "tests/support/temp_dir.h"

// The files the measurements read, written on first use into one temporary
// folder, which is also the current directory while they live, so that the
// viewer finds its companion file there. Files of 10,000,000 records take
// hundreds of megabytes: they are made once per run and removed at its end.
class BenchFiles {
public:
    // Records of the companion file; keys are 1, 3, 5, ... so that every other
    // key is missing.
    static constexpr std::int32_t CompanionRecords = 10'000'000;
    // Flagged records of the file that the display measurement walks through.
    static constexpr std::int32_t ShownRecords = 64;

    BenchFiles();

    // A data file of Records records with valid, distinct order positions
    // where the 16-bit field allows them.
    const std::filesystem::path& DataFile(std::int32_t Records);
    // ShownRecords records with every flag set and keys that the companion
    // file holds, spread over it.
    const std::filesystem::path& ShownFile();
    std::filesystem::path CompanionFile() const;

private:
    TempDir dir_;
    ScopedCurrentDir here_;
    std::map<std::int32_t, std::filesystem::path> dataFiles_;
    std::filesystem::path shownFile_;
};

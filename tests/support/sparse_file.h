#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes a file of Size bytes that costs next to no disk: a hole, which reads
// as zeros, followed by Tail as its last bytes. Files of billions of records
// are made this way.
void WriteSparseFile(const std::filesystem::path& Path, std::uintmax_t Size, std::span<const std::uint8_t> Tail = {});

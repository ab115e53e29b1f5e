#pragma once

#include <cstdint>
#include <string>

// What the data-file choice needs to know of a name without opening the file.

// True for an existing entry that is not a folder; false when nothing can be
// learned of the name.
bool FileExists(const std::string& Name);

// The size in bytes from the file's directory entry; -1 when there is none.
std::int64_t FileSizeByName(const std::string& Name);

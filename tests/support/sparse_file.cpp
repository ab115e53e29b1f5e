/*
 * Makes a file of an exact size whose leading part is a hole and whose end is the given tail.
 */
#include "tests/support/sparse_file.h"

#include <fstream>
#include <stdexcept>

void WriteSparseFile(const std::filesystem::path& Path, std::uintmax_t Size, std::span<const std::uint8_t> Tail)
{
    if (Tail.size() > Size)
        throw std::invalid_argument("the tail is longer than the file");
    std::ofstream(Path, std::ios::binary | std::ios::trunc).close();
    // The check above keeps this from wrapping; with Size 100 and a 24-byte tail the hole runs to
    // offset 76 and the tail fills 76 to 99.
    std::filesystem::resize_file(Path, Size - Tail.size());
    std::ofstream out(Path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(Tail.data()), static_cast<std::streamsize>(Tail.size()));
    if (!out)
        throw std::runtime_error("cannot write " + Path.string());
}

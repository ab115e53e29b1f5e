/*
 * Creates a unique temporary folder and switches the working directory, each undone by its
 * destructor with errors ignored so that destruction never throws.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "recview-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the buffer, so pattern holds the created name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& Dir) : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(Dir);
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

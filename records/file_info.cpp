/*
 * Answers existence and size questions about a name through stat, without opening the file.
 */
#include "records/file_info.h"

#include <sys/stat.h>

bool FileExists(const std::string& Name)
{
    struct stat info {};
    // An empty name is false before any stat call.
    return !Name.empty() && ::stat(Name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::int64_t FileSizeByName(const std::string& Name)
{
    struct stat info {};
    if (Name.empty() || ::stat(Name.c_str(), &info) != 0)
        return -1;
    return static_cast<std::int64_t>(info.st_size);
}

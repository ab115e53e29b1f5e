#include "records/io_error.h"

IoError::IoError(std::int32_t Code) : std::runtime_error(IoErrorMessage(Code)), code_(Code) {}

std::string IoErrorMessage(std::int32_t Code)
{
    switch (Code) {
    case 2: return "File not found";
    case 3: return "Path not found";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 6: return "Invalid file handle";
    case 15: return "Invalid drive number";
    case 100: return "Read past the end of the file";
    case 101: return "Disk write error";
    case 102: return "File not assigned";
    case 103: return "File not open";
    case 104: return "File not open for input";
    case 105: return "File not open for output";
    case 106: return "Invalid numeric format";
    default: return "I/O error " + std::to_string(Code);
    }
}

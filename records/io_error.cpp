/*
 * Builds IoError messages from the code table, appending the OS's reason when an errno is given.
 */
#include "records/io_error.h"

#include <cstring>

IoError::IoError(std::int32_t Code, int OsError) : std::runtime_error(IoErrorMessage(Code, OsError)), code_(Code) {}

std::string IoErrorMessage(std::int32_t Code, int OsError)
{
    std::string text = "I/O error " + std::to_string(Code);
    for (const IoCodeText& row : IoCodeTexts)
        if (row.Code == Code)
            text = row.Text;
    if (OsError == 0)
        return text;
    // With an errno, code 100 is a failed read rather than a short file, so its text is swapped.
    if (Code == IoCode::ReadPastEnd)
        text = FailedReadText;
    return text + ": " + std::strerror(OsError);
}

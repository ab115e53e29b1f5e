#pragma once

#include <cstdint>
#include <vector>

#include "records/order_entry.h"
#include "records/record_file.h"

// What every handler of the main window reads and writes; one per window.
struct ViewerState {
    RecordFile DataFile;
    RecordFile CompanionFile;
    std::int32_t CurrentRecord = 0;
    std::int32_t RecordCount = 0;
    std::int32_t CompanionCount = 0;
    std::vector<OrderEntry> OrderIndex;
    bool DataFileOpen = false;
};

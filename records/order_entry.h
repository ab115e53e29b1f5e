#pragma once

#include <cstdint>

// One entry of the order index: the 0-based data-file record that stands at
// this entry's position in the index order.
struct OrderEntry {
    std::int32_t RecordNo = 0;
};

#pragma once

#include "engine/ResultRecord.h"

#include <cstdint>

namespace quarry {

/// A file the walk reports: a match, or a file whose text could not be read.
struct ShownFile {
    std::uint32_t index = 0; ///< in its directory's listing
    bool match = false;
    int textError = 0; ///< the errno of the failed read, or 0
    ResultRecord record;
};

} // namespace quarry

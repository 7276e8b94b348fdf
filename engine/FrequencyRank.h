#pragma once

#include <cstdint>

namespace quarry {

/// How often each byte value occurred in a sample of prose and program text (code page
/// 850, where 0x81 is u-umlaut and 0xE1 sharp s). Only used to compare the
/// rarest bytes of a search text first; it never changes a result.
extern const std::uint32_t FrequencyRank[256];

} // namespace quarry

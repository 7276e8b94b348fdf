#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarry::testing {

/// Makes directories with 200-byte names below `root`, one inside the other, until
/// the path of `name` in the deepest one is longer than `length` bytes, and writes
/// `content` to that file. Returns its full path; throws std::runtime_error (naming
/// the step and errno) when a step fails.
std::string MakeDeepFile(const std::string& root, std::size_t length, std::string_view name,
                         std::string_view content = {});

} // namespace quarry::testing

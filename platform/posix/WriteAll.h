#pragma once

#include <string_view>

namespace quarry::posix {

/// Writes all of `bytes` to `fd`, going on after short writes and signals.
/// Returns 0 or the errno of the failed write.
int writeAll(int fd, std::string_view bytes);

} // namespace quarry::posix

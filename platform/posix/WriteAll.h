#pragma once

#include <string_view>

namespace quarry::posix {

/// Writes all of `bytes` to `fd`, going on after short writes and signals.
/// Returns 0 or the errno of the failed write.
[[nodiscard]] int writeAll(int fd, std::string_view bytes);

/// Writes all of `bytes` to standard error. A failure there has nowhere left to
/// be reported, so it is dropped.
void writeToStandardError(std::string_view bytes);

} // namespace quarry::posix

#pragma once

#include "platform/base/ErrnoOr.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarry::gui {

/// The whole content of `file`, or the errno of the failed open or read.
ErrnoOr<std::string> readTextFile(const std::filesystem::path& file);

/// The lines of a text file, without their "\n" or "\r\n" ends. The views point into
/// `content`.
std::vector<std::string_view> splitLines(std::string_view content);

/// N of a line that starts with "[N]" (N decimal, at most 9 digits), else nothing.
std::optional<int> parseBracketNumber(std::string_view line);

/// `text` cut to at most `maxBytes` bytes, never inside a UTF-8 sequence.
std::string cutUtf8(std::string text, std::size_t maxBytes);

} // namespace quarry::gui

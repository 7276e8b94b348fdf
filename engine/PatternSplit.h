#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// Returns the pieces of a pattern list split at every PatternSeparator, in
/// their order: the text before the first separator, between separators and
/// after the last one. Empty pieces are kept ("a|" gives "a" and ""); an empty
/// list gives one empty piece. Never fails.
std::vector<std::string> splitPatterns(std::string_view patterns);

} // namespace quarry

#pragma once

#include <string_view>

namespace quarry {

/// Spaces and tabs: what a typed field or a line of a text file is trimmed of.
inline constexpr std::string_view SpacesAndTabs = " \t";

/// Returns `text` without the `blanks` at its start and end; empty when it holds
/// nothing else. Never fails.
constexpr std::string_view trimmed(std::string_view text,
                                   std::string_view blanks = SpacesAndTabs) noexcept {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace quarry

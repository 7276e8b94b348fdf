#pragma once

// Texts of the layers below the window (the profile) in the user's language. Those
// layers keep no catalogue and no Qt: they mark their texts with QUARRY_TR, and the
// window's start hands them its own look-up here. Without one they speak English.

#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quarry {

/// Gives `english`, a text marked QUARRY_TR(context, ...), in the user's language; the
/// answer must stay valid for the rest of the program's life and may be asked for on
/// any thread.
using TextLookup = std::string_view (*)(const char* context, std::string_view english);

namespace detail {
inline std::atomic<TextLookup> textLookup{nullptr};
} // namespace detail

/// Has localText() answer through `lookup`; nullptr goes back to English.
inline void setTextLookup(TextLookup lookup) noexcept {
    detail::textLookup.store(lookup);
}

/// Returns `english` in the user's language, or `english` itself when no look-up is set.
inline std::string_view localText(const char* context, std::string_view english) {
    const TextLookup lookup = detail::textLookup.load();
    return lookup != nullptr ? lookup(context, english) : english;
}

/// Returns `pattern` with %1 to %9 replaced by the values in that order, in one pass, so
/// that a value holding "%2" stays as it is. A number without a value, and a "%" that
/// is followed by no digit, stay as written.
inline std::string filledIn(std::string_view pattern,
                            std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            text += *(values.begin() + index);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace quarry

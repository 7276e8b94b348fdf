#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// One file name pattern, with names taken as UTF-8 text: "*" matches any run
/// of characters, "?" exactly one character, letters compare by their simple
/// Unicode case folding (whatever the locale), and "*.*" matches every name,
/// dot-less ones included. A byte that is not part of valid UTF-8 (a name in
/// another encoding) is one character of its own and equals only itself.
///
/// Built once per pattern, then asked for every directory entry: pure-ASCII
/// names, nearly all of them, are compared byte by byte, and the common
/// shapes take a short path.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);

    /// Returns whether name matches; never fails. An empty pattern matches nothing.
    bool matches(std::string_view name) const noexcept;

private:
    enum class Shape { Everything, Nothing, Literal, Suffix, Prefix, General };

    bool matchesAscii(std::string_view name) const noexcept;
    bool matchesAsciiGeneral(std::string_view name) const noexcept;
    bool matchesCharacters(std::string_view name) const noexcept;

    Shape shape_ = Shape::General;
    /// Every folded character of the pattern is ASCII, so a pure-ASCII name can
    /// match; when not, no such name can.
    bool asciiPattern_ = true;
    /// With asciiPattern_: the folded pattern as bytes, A to Z for letters; for
    /// Suffix and Prefix without the '*'.
    std::string asciiFolded_;
    /// The pattern's characters folded, '*' and '?' kept: for other names.
    std::vector<char32_t> folded_;
};

} // namespace quarry

#pragma once

#include <string>
#include <string_view>

namespace quarry {

/// One file name pattern: "*" matches any run of bytes, "?" exactly one byte,
/// letters compare without regard to ASCII case, and "*.*" matches every name,
/// dot-less ones included. Built once per pattern, then asked for every
/// directory entry, so the common shapes take a short path.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);

    /// Returns whether name matches; never fails. An empty pattern matches nothing.
    bool matches(std::string_view name) const noexcept;

private:
    enum class Shape { Everything, Nothing, Literal, Suffix, Prefix, General };

    bool matchesGeneral(std::string_view name) const noexcept;

    Shape shape_ = Shape::General;
    std::string folded_; ///< the pattern upper-cased; for Suffix/Prefix without the '*'
};

} // namespace quarry

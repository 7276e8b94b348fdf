#pragma once

namespace quarry {

/// Returns c with a to z turned into A to Z; every other byte, those of 128 and
/// above included, stays as it is.
constexpr char foldAscii(char c) noexcept {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

} // namespace quarry

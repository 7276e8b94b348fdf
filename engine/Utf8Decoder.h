#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarry {

/// One character of a text taken as UTF-8.
struct DecodedCharacter {
    char32_t value;
    std::uint8_t length; ///< bytes it takes, 1 to 4
};

/// First value of the 128 that stand for bytes that are not part of valid
/// UTF-8: byte b becomes InvalidByteBase + b. These are lone surrogates, which
/// valid UTF-8 never yields, so such a byte equals only the same byte.
inline constexpr char32_t InvalidByteBase = 0xDC00;

/// Decodes the character that starts at byte `at` (< text.size()) of text.
/// Only well-formed UTF-8 makes a multi-byte character (no overlong forms, no
/// surrogates, nothing above U+10FFFF); a byte that does not begin one is a
/// character of its own, InvalidByteBase + the byte, one byte long. Never
/// reads past the text.
inline DecodedCharacter decodeUtf8(std::string_view text, std::size_t at) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    // Whether byte i exists and is a continuation byte within [low, high].
    const auto follows = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at + i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (follows(1))
            return {static_cast<char32_t>((lead & 0x1Fu) << 6 | (byte(1) & 0x3Fu)), 2};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
        if (follows(1, low, high) && follows(2))
            return {static_cast<char32_t>((lead & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 |
                                          (byte(2) & 0x3Fu)),
                    3};
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong form
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
        if (follows(1, low, high) && follows(2) && follows(3))
            return {static_cast<char32_t>((lead & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 |
                                          (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu)),
                    4};
    }
    return {InvalidByteBase + lead, 1};
}

} // namespace quarry

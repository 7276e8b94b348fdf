#include "platform/posix/DosAttrib.h"

#include <array>
#include <cstdio>

namespace quarry::posix {

// The two shapes of a "user.DOSATTRIB" value.
//
// Text form (older Samba, Wine): "0x" and hex digits, e.g. "0x22", sometimes
// followed by NUL bytes and nothing else.
//
// Binary form (Samba's NDR encoding of its xattr_DOSATTRIB structure; all
// integers little-endian, every field aligned to its size counted from the
// start of the value):
//
//   0         attrib_hex: NUL-terminated text, "0xNN" or empty ("" since v4)
//   V         uint16 version, 1..5; V = the string's length + 1, rounded up to 2
//   U         uint16 union level, equal to version, then 2 pad bytes;
//             U = V + 2 rounded up to 4
//   U + 4     version 1 (DosInfo1):       uint32 attrib, uint32 ea_size, ...
//             version 2 (DosInfo2Old):    uint32 flags,  uint32 attrib, ...
//             versions 3, 4, 5:           uint32 valid_flags, uint32 attrib, ...
//
// So the attribute field lies at U + 4 for version 1 and at U + 8 otherwise:
// with attrib_hex "0x20" (5 bytes) V = 6, U = 8 and a version 3 attrib sits at
// 16; with an empty attrib_hex V = 2, U = 4 and a version 4 or 5 attrib sits
// at 12. What follows the attribute (sizes, times) is never touched.

namespace {

struct BinaryLayout {
    std::size_t textLength = 0; ///< length of attrib_hex without its NUL
    std::size_t attribOffset = 0;
};

constexpr std::size_t alignUp(std::size_t n, std::size_t to) noexcept {
    return (n + to - 1) / to * to;
}

std::uint32_t readLe16(std::string_view v, std::size_t at) noexcept {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(v[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(v[at + 1])) << 8U;
}

std::uint32_t readLe32(std::string_view v, std::size_t at) noexcept {
    return readLe16(v, at) | readLe16(v, at + 2) << 16U;
}

void writeLe32(std::string& v, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        v[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

bool isHexDigit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::uint32_t hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint32_t>(c - 'a' + 10);
    }
    return static_cast<std::uint32_t>(c - 'A' + 10);
}

/// The number of "0x" + up to 8 hex digits that makes up all of text.
std::optional<std::uint32_t> parseHexText(std::string_view text) noexcept {
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' ||
        (text[1] != 'x' && text[1] != 'X')) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text.substr(2)) {
        if (!isHexDigit(c)) {
            return std::nullopt;
        }
        value = value << 4U | hexValue(c);
    }
    return value;
}

std::optional<BinaryLayout> binaryLayout(std::string_view value) noexcept {
    const std::size_t nul = value.find('\0');
    if (nul == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t versionAt = alignUp(nul + 1, 2);
    const std::size_t levelAt = alignUp(versionAt + 2, 4);
    if (levelAt + 2 > value.size()) {
        return std::nullopt;
    }
    const std::uint32_t version = readLe16(value, versionAt);
    if (version < 1 || version > 5 || readLe16(value, levelAt) != version) {
        return std::nullopt;
    }
    const std::size_t attribAt = levelAt + (version == 1 ? 4 : 8);
    if (attribAt + 4 > value.size()) {
        return std::nullopt;
    }
    return BinaryLayout{nul, attribAt};
}

bool onlyNulsFrom(std::string_view value, std::size_t from) noexcept {
    return value.find_first_not_of('\0', from) == std::string_view::npos;
}

} // namespace

std::optional<std::uint32_t> DosAttrib::parse(std::string_view value) noexcept {
    const std::size_t nul = value.find('\0');
    const std::string_view text = value.substr(0, nul);
    if (nul == std::string_view::npos || onlyNulsFrom(value, nul)) {
        return parseHexText(text);
    }
    const auto layout = binaryLayout(value);
    if (!layout || (!text.empty() && !parseHexText(text))) {
        return std::nullopt;
    }
    return readLe32(value, layout->attribOffset);
}

std::string DosAttrib::text(std::uint32_t attributes) {
    std::array<char, 16> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "0x%x", attributes);
    return {buffer.data(), static_cast<std::size_t>(n)};
}

std::string DosAttrib::update(std::string_view existing, std::uint32_t attributes) {
    const auto layout = parse(existing) ? binaryLayout(existing) : std::nullopt;
    if (!layout) {
        return text(attributes);
    }
    std::string value(existing);
    writeLe32(value, layout->attribOffset, attributes);
    // Keep the leading text in step where the new number fits in its width;
    // Samba reads the binary field, so a longer number leaves the text as it was.
    const std::size_t digits = layout->textLength >= 2 ? layout->textLength - 2 : 0;
    if (digits > 0) {
        char buffer[16];
        const int n =
            std::snprintf(buffer, sizeof buffer, "0x%0*x", static_cast<int>(digits), attributes);
        if (static_cast<std::size_t>(n) == layout->textLength) {
            value.replace(0, layout->textLength, buffer, layout->textLength);
        }
    }
    return value;
}

} // namespace quarry::posix

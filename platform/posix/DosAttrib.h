#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarry::posix {

/// The file attribute bits as the DOS family of systems defines them.
inline constexpr std::uint8_t AttrReadOnly = 0x01;
inline constexpr std::uint8_t AttrHidden = 0x02;
inline constexpr std::uint8_t AttrSystem = 0x04;
inline constexpr std::uint8_t AttrDirectory = 0x10;
inline constexpr std::uint8_t AttrArchive = 0x20;
/// The four a user can see and change.
inline constexpr std::uint8_t AttrChangeable = AttrReadOnly | AttrHidden | AttrSystem | AttrArchive;

/// The value of the "user.DOSATTRIB" xattr in which Samba and Wine keep DOS
/// attributes: either the text "0xNN" or Samba's binary form.
class DosAttrib {
public:
    /// The attribute bits of a value (all 32 of them: the caller picks the ones
    /// it knows), or nothing when the value is neither the text form nor a
    /// binary version 1 to 5.
    static std::optional<std::uint32_t> parse(std::string_view value) noexcept;

    /// The value to store for attributes: an existing binary value with only
    /// its attribute field changed (and its leading text, where the new text
    /// fits in its place); anything else becomes the text form.
    static std::string update(std::string_view existing, std::uint32_t attributes);

    /// The text form "0xNN" (lower-case hex without leading zeros, as Samba
    /// and Wine write it).
    static std::string text(std::uint32_t attributes);
};

} // namespace quarry::posix

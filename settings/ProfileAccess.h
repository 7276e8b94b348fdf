#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quarry {

class ProfileStore;

/// The profile section every entry of the program lives in.
inline constexpr std::string_view ProfileApplication = "QRY14";

/// Profile keys. Stored profiles depend on them: never rename one.
namespace profile_key {
inline constexpr std::string_view DontAskMe = "DontAskMe";
inline constexpr std::string_view AllDrvsOnInit = "AllDrvsOnInit";
inline constexpr std::string_view SkipCDDrvs = "SkipCDDrvs";
inline constexpr std::string_view SkipNetDrvs = "SkipNetDrvs";
inline constexpr std::string_view Editor = "Editor";
inline constexpr std::string_view EditorPrefix = "EditorPrefix";
inline constexpr std::string_view EditorSuffix = "EditorSuffix";
inline constexpr std::string_view EditorPrefixPerFile = "EditorPrefixPerFile";
inline constexpr std::string_view EditorSuffixPerFile = "EditorSuffixPerFile";
inline constexpr std::string_view EditorMultiFile = "EditorMultiFile";
inline constexpr std::string_view DateStyle = "DateStyle";
inline constexpr std::string_view ThreadPriority = "ThreadPriority";
inline constexpr std::string_view TextInsideDocuments = "TextInsideDocuments";
inline constexpr std::string_view TextRegularExpression = "TextRegularExpression";
inline constexpr std::string_view DLGMain = "DLGMain";
inline constexpr std::string_view WNDSearch = "WNDSearch";
inline constexpr std::string_view WNDResults = "WNDResults";
inline constexpr std::string_view WNDSettings = "WNDSettings";
} // namespace profile_key

/// The bytes WriteFixed() stores for `source`.
std::string FixedEntryBytes(std::span<const std::byte> source);

/// The bytes WriteStrings() stores for `source`.
std::string StringsEntryBytes(std::span<const std::string> source);

/// Copies the entry `key` into `destination` (element size times count bytes) when it
/// exists with exactly that size. Returns 0; or -1 with `destination` untouched.
[[nodiscard]] int ReadFixed(const ProfileStore& profile, std::string_view key,
                            std::span<std::byte> destination);

/// Stores `source` as the entry `key`. Returns 0, or -1 when the profile could not
/// be written.
[[nodiscard]] int WriteFixed(ProfileStore& profile, std::string_view key,
                             std::span<const std::byte> source);

/// Splits the entry `key` at its NUL bytes into the elements of `destination`, from
/// the first byte on, up to the first empty string or the end of the data; elements
/// without a (non-empty) string keep their value. Returns 0 when the entry was read,
/// -1 when it is missing.
[[nodiscard]] int ReadStrings(const ProfileStore& profile, std::string_view key,
                              std::span<std::string> destination);

/// Stores the strings of `source` one after another, each ended by a NUL byte (a
/// string is taken up to its first NUL). Returns 0, or -1 when the profile could not
/// be written.
[[nodiscard]] int WriteStrings(ProfileStore& profile, std::string_view key,
                               std::span<const std::string> source);

} // namespace quarry

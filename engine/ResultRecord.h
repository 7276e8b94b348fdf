#pragma once

#include "engine/RecordContent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// Fixed index of each detail column of the results.
enum class ResultColumn : int {
    Name = 0,
    Date = 1,
    Time = 2,
    Attributes = 3,
    Size = 4,
    EaSize = 5,
    Eas = 6,
    FullPath = 7,
    Text = 8,
};
inline constexpr int ResultColumnCount = 9;

struct RecordDate {
    std::int16_t year = 0;
    std::uint8_t month = 0, day = 0;
    friend auto operator<=>(const RecordDate&, const RecordDate&) = default;
};

struct RecordTime {
    std::uint8_t hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const RecordTime&, const RecordTime&) = default;
};

/// What the EAs column of a record holds.
enum class EaNames : std::uint8_t {
    NotListed,   ///< no names: none asked for, or the file has none
    Listed,      ///< the names in ResultRecord::eaNames()
    Unavailable, ///< the file has EAs whose names could not be listed ("N/A")
};

/// What the text column of a record holds.
enum class TextColumn : std::uint8_t {
    Empty,     ///< no text test
    Excerpt,   ///< the text was found; ResultRecord::textExcerpt()
    ReadError, ///< the file could not be read; ResultRecord::textError() is the errno
};

/// One found file as the results show it, typed and compact: the path is stored once
/// with the name as its tail, numbers as numbers, and the rarely filled columns (EA
/// names, text) apart so that most records do not carry them. Names and paths are raw
/// bytes; each front end decodes and formats them for itself.
class ResultRecord {
public:
    ResultRecord() = default;
    /// A record for the file at `fullPath` whose name starts after the last '/'.
    explicit ResultRecord(std::string fullPath);
    /// A record for the file `name` in `directory` (which ends in '/'), joined once.
    ResultRecord(std::string_view directory, std::string_view name);
    ResultRecord(const ResultRecord& other);
    ResultRecord& operator=(const ResultRecord& other);
    ResultRecord(ResultRecord&& other) noexcept;
    ResultRecord& operator=(ResultRecord&& other) noexcept;
    ~ResultRecord();

    /// Directory and name, e.g. "/home/ann/notes.txt".
    std::string_view fullPath() const noexcept { return {path_.get(), pathSize_}; }
    /// The name as the directory listing returned it.
    std::string_view name() const noexcept;
    /// The directory, ending in '/'.
    std::string_view directory() const noexcept;
    /// Points the record at another file (after a rename or a move).
    void setFullPath(std::string fullPath);
    /// Gives the record a new name in the same directory.
    void setName(std::string_view name);

    RecordDate date;
    RecordTime time;
    /// posix::AttrReadOnly | AttrHidden | AttrSystem | AttrArchive.
    std::uint8_t attributes = 0;
    std::uint64_t size = 0;
    /// The EA size; empty when it could not be determined ("N/A").
    std::optional<std::uint64_t> eaSize = 0;

    EaNames eaNamesState() const noexcept;
    std::span<const std::string> eaNames() const noexcept;
    void setEaNames(std::vector<std::string> names);
    void setEaNamesUnavailable();

    TextColumn textState() const noexcept;
    std::string_view textExcerpt() const noexcept;
    int textError() const noexcept;
    void setTextExcerpt(std::string excerpt);
    void setTextError(int error);

private:
    struct Details;
    Details& details();

    void assignPath(std::string_view directory, std::string_view name);

    // The path in a buffer of its exact size, not a std::string: a million records
    // save the string's 32 bytes and its spare capacity each.
    std::unique_ptr<char[]> path_;
    std::uint32_t pathSize_ = 0;
    std::uint32_t nameStart_ = 0;
    std::unique_ptr<Details> details_;
};

struct FileFacts;

/// Returns the Attributes column: "R", "S", "H", "A" for a set attribute and
/// "_" for a clear one, in that order ("R__A" for read-only and archive).
std::string attributeText(std::uint8_t attributes);

/// Returns the EA Size column: the decimal size, or "N/A".
std::string eaSizeText(const ResultRecord& record);

/// Returns the text column: the excerpt, the read-error text naming the file and the
/// errno, or "".
std::string textColumnText(const ResultRecord& record);

/// Returns the record of a matched file, every column filled from its facts.
ResultRecord makeResultRecord(const FileFacts& facts);

/// Returns the record of a matched file as content asks for it: every column,
/// or the path alone, which still carries a text read error, so that a front
/// end can tell such a file from a match.
ResultRecord makeResultRecord(const FileFacts& facts, RecordContent content);

} // namespace quarry

#pragma once

#include <cstdint>
#include <string>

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
    int year = 0, month = 0, day = 0;
    friend auto operator<=>(const RecordDate&, const RecordDate&) = default;
};

struct RecordTime {
    int hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const RecordTime&, const RecordTime&) = default;
};

/// One found file as the results show it: nine column values, plain data.
/// Names and paths are raw bytes; views decode them for display, actions use
/// them as they are. An empty string stands for "no text".
struct ResultRecord {
    std::string name;       ///< column 0
    RecordDate date;        ///< column 1
    RecordTime time;        ///< column 2
    std::string attributes; ///< column 3: "RSHA" with '_' for a clear attribute
    std::uint64_t size = 0; ///< column 4
    std::string eaSize;     ///< column 5: decimal, or "N/A"
    std::string eaNames;    ///< column 6: names each followed by "\r\n", or "N/A"
    std::string fullPath;   ///< column 7: directory + name
    std::string text;       ///< column 8: excerpt or error text
};

struct FileFacts;

/// Returns the Attributes column: "R", "S", "H", "A" for a set attribute and
/// "_" for a clear one, in that order ("R__A" for read-only and archive).
std::string attributeText(bool readOnly, bool system, bool hidden, bool archive);

/// Returns the record of a matched file, every column filled from its facts.
ResultRecord makeResultRecord(const FileFacts& facts);

} // namespace quarry

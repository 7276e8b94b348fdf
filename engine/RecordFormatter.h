#pragma once

#include "engine/ResultRecord.h"

#include <string>
#include <string_view>

namespace quarry {

/// The ways result records are written out, by quarry-find and by the window's
/// Save Results As.
enum class RecordFormat {
    Paths, ///< the full path alone, one a line (or NUL-terminated)
    Tsv,   ///< the nine columns, tab-separated, tabs and line breaks escaped
    Json,  ///< one JSON object per line
    Csv,   ///< the nine columns as RFC 4180 comma-separated values, CR LF after each
};

/// Turns result records into bytes: the one formatter behind quarry-find's output
/// and the files the window saves, so the two cannot drift apart.
class RecordFormatter {
public:
    /// `nulTerminated` ends each path with NUL instead of a newline (Paths only).
    RecordFormatter(RecordFormat format, bool nulTerminated);

    /// Returns the line written before the first record: the column titles for
    /// tsv and csv, nothing otherwise.
    std::string header() const;

    /// Appends one record, terminator included, to `out`.
    void append(const ResultRecord& record, std::string& out) const;

private:
    RecordFormat format_;
    char terminator_;
};

/// Appends `value` as a JSON string literal, quotes included. Valid UTF-8 is
/// copied; control characters, '"' and '\' are escaped; each byte that is not
/// part of valid UTF-8 becomes \udcXX (XX the byte), so the output is always
/// valid JSON and the original bytes can be recovered.
void appendJsonString(std::string_view value, std::string& out);

} // namespace quarry

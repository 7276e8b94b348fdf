#pragma once

#include "cli/FindOptions.h"
#include "engine/ResultRecord.h"

#include <string>
#include <string_view>

namespace quarry::cli {

/// Turns result records into the bytes quarry-find writes for them.
class RecordFormatter {
public:
    RecordFormatter(OutputFormat format, bool nulTerminated);

    /// Returns the line written before the first record: the column titles for
    /// tsv, nothing otherwise.
    std::string header() const;

    /// Appends one record, terminator included, to `out`.
    void append(const ResultRecord& record, std::string& out) const;

private:
    OutputFormat format_;
    char terminator_;
};

/// Appends `value` as a JSON string literal, quotes included. Valid UTF-8 is
/// copied; control characters, '"' and '\' are escaped; each byte that is not
/// part of valid UTF-8 becomes \udcXX (XX the byte), so the output is always
/// valid JSON and the original bytes can be recovered.
void appendJsonString(std::string_view value, std::string& out);

} // namespace quarry::cli

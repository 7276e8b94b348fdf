#pragma once

#include <string_view>

namespace quarry {

struct ResultsContext;

/// Rename in place on the Results page: the name the user typed over a record's
/// name becomes the file's name, in the file's own directory.
class RecordRename {
public:
    /// Renames the file of record `row` to `newName`, never replacing an existing
    /// entry. The record's Name and Full Path follow and ".LONGNAME" is written (its
    /// failure ignored). A vanished file is reported ("File not found : PATH"); a
    /// refused name (see isAcceptable), an unchanged one or a failed rename change
    /// nothing and say nothing. Returns true when the record now has the new name.
    static bool run(const ResultsContext& context, int row, std::string_view newName);

    /// Whether `name` may be given to a file: one entry name of at most NAME_MAX
    /// bytes without control characters. A line break or tab can only come from a
    /// paste into the editor, shows as nothing in the results and breaks scripts
    /// that read file names by lines.
    static bool isAcceptable(std::string_view name) noexcept;
};

} // namespace quarry

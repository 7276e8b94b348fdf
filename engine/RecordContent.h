#pragma once

namespace quarry {

/// What the records of a run must hold, which decides what is read per file.
enum class RecordContent {
    /// Every column of the results: the facts and xattrs of each match are read.
    AllColumns,
    /// The full path alone: a file's facts are read only where a criterion
    /// needs them, and its type comes from the directory listing where it can
    /// (links and entries of unknown type are still looked at). The DOS
    /// attributes are then not known unless a criterion reads them, so only
    /// dot-names go after the other files of a directory.
    PathOnly,
};

} // namespace quarry

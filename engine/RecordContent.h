#pragma once

namespace quarry {

/// What the records of a run must hold, which decides what is read per file.
enum class RecordContent {
    /// Every column of the results: the facts and xattrs of each match are read.
    AllColumns,
    /// The full path alone: a file's facts are read only where a criterion
    /// needs them, and its type comes from the directory listing where it can
    /// (links and entries of unknown type are still looked at). Of the DOS
    /// attributes only a shown file's hidden and system bits are read, which
    /// put it after the other files of its directory, as with AllColumns.
    PathOnly,
};

} // namespace quarry

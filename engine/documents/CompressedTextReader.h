#pragma once

#include "engine/documents/DocumentOutcome.h"

namespace quarry {

class DocumentText;

/// Reads a file that is one gzip, xz, bzip2 or zstd stream: its unpacked bytes
/// are its text, whatever they are and whatever the file is called.
class CompressedTextReader {
public:
    explicit CompressedTextReader(DocumentText& out) : out_(out) {}

    /// Unpacks the stream open as fd (from its start; the offset moves) into
    /// the text, up to the text's limit. Returns Extracted, Damaged (the
    /// stream breaks off or is corrupt) or Stopped.
    [[nodiscard]] DocumentOutcome read(int fd);

private:
    DocumentText& out_;
};

} // namespace quarry

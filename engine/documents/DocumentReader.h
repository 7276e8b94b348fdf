#pragma once

#include "engine/documents/DocumentOutcome.h"
#include "engine/documents/DocumentText.h"

#include <string>
#include <string_view>

namespace quarry {

struct RunState;

/// Takes the text out of the documents it knows: OpenDocument, Office Open
/// XML, EPUB, PDF, RTF and single gzip, xz, bzip2 or zstd streams, each
/// known by its content. One reader serves the files one thread tests, one
/// after another; its memory is reused.
class DocumentReader {
public:
    explicit DocumentReader(const RunState& run) : text_(run) {}

    /// Reads the document open as fd, whose first bytes are head (see
    /// documentKindOf()). The descriptor's offset is left anywhere. Returns
    /// Extracted (text() then holds its text, at most DocumentText::MaxLength
    /// bytes), NotADocument, Damaged or Stopped. Never throws.
    [[nodiscard]] DocumentOutcome read(int fd, std::string_view head);

    /// The text of the document last read; its terminating NUL may be read.
    const std::string& text() const noexcept { return text_.text(); }

private:
    DocumentOutcome readAs(int fd, std::string_view head);

    DocumentText text_;
};

} // namespace quarry

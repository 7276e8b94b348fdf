#pragma once

#include "engine/documents/DocumentOutcome.h"

#include <cstdint>

namespace quarry {

class DocumentText;

/// Reads the text of a PDF document page by page, in reading order, with
/// poppler. Strings that the page draws side by side make one word, so a word
/// set as two strings is found whole.
class PdfTextReader {
public:
    /// The most drawing operations read from one page: a page that draws more
    /// (an enormous or endless content stream) is cut there.
    static constexpr std::uint64_t MaxOperationsPerPage = std::uint64_t{4} << 20;

    explicit PdfTextReader(DocumentText& out) : out_(out) {}

    /// Reads the document open as fd (the offset is left as it is). Returns
    /// Extracted, Damaged (it cannot be opened or is encrypted) or Stopped.
    [[nodiscard]] DocumentOutcome read(int fd);

private:
    static bool shouldAbort(void* self);
    static void takeText(void* self, const char* text, int length);

    DocumentText& out_;
    std::uint64_t checks_ = 0; ///< abort checks made on the page at hand
};

} // namespace quarry

#pragma once

#include "engine/documents/DocumentOutcome.h"

#include <cstdint>

class PDFDoc;

namespace quarry {

class DocumentText;

/// Reads the text of a PDF document page by page, in reading order, with
/// poppler. Strings that the page draws side by side make one word, so a word
/// set as two strings is found whole.
class PdfTextReader {
public:
    /// The most drawing operations read from one page (counted as poppler asks
    /// whether to go on, about once an operation): a page that draws more (an
    /// enormous content stream) is cut there. Its words take memory until
    /// the page ends, some hundred bytes each.
    static constexpr std::uint64_t MaxOperationsPerPage = std::uint64_t{1} << 20;
    /// The most content streams a page may draw from: poppler looks at every
    /// one before the first operation, where no stop can reach it, so the text
    /// of a page made of more is not read.
    static constexpr int MaxContentParts = 1000;

    explicit PdfTextReader(DocumentText& out) : out_(out) {}

    /// Reads the document open as fd (the offset is left as it is). Returns
    /// Extracted, Damaged (it cannot be opened or is encrypted) or Stopped.
    [[nodiscard]] DocumentOutcome read(int fd);

private:
    bool readablePage(PDFDoc& document, int page) const;
    static bool shouldAbort(void* self);
    static void takeText(void* self, const char* text, int length);

    DocumentText& out_;
    std::uint64_t checks_ = 0; ///< abort checks made on the page at hand
};

} // namespace quarry

#pragma once

#include "engine/documents/DocumentOutcome.h"

#include <string_view>

struct archive;

namespace quarry {

class DocumentText;

/// Reads the text of the zip-based documents: OpenDocument (text, sheets,
/// slides and their templates), Office Open XML (word processing, sheets,
/// slides) and EPUB. The kind is told by the members the zip holds, not by
/// the file's name; a zip with none of their text parts is no document.
class ZipDocumentReader {
public:
    explicit ZipDocumentReader(DocumentText& out) : out_(out) {}

    /// Reads the zip open as fd (from its start; the offset moves) and appends
    /// the text of its text parts, in the order the zip lists them. Returns
    /// Extracted, NotADocument, Damaged (a part cannot be unpacked or parsed)
    /// or Stopped.
    [[nodiscard]] DocumentOutcome read(int fd);

private:
    enum class Part : unsigned char { Other, MimeType, OpenDocument, OfficeOpenXml, Xhtml };

    Part partOf(std::string_view name) const;
    [[nodiscard]] bool readMimeType(archive* zip);
    [[nodiscard]] DocumentOutcome readXmlPart(archive* zip, Part part);

    DocumentText& out_;
    bool epub_ = false; ///< the mimetype member says EPUB
};

} // namespace quarry

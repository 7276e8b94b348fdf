/*
 * Picks a reader for a file by the signature in its first bytes, rewinds the descriptor, and runs
 * that reader on the shared DocumentText. Any exception a reader throws becomes Damaged, and the
 * partly filled text is emptied first.
 */
#include "engine/documents/DocumentReader.h"

#include "engine/documents/CompressedTextReader.h"
#include "engine/documents/DocumentKind.h"
#include "engine/documents/PdfTextReader.h"
#include "engine/documents/RtfTextReader.h"
#include "engine/documents/ZipDocumentReader.h"

#include <new>
#include <unistd.h>

namespace quarry {

DocumentOutcome DocumentReader::read(int fd, std::string_view head) {
    text_.clear();
    // The libraries may run out of memory on a hostile file, and poppler may
    // throw; either way the file is searched as bytes.
    try {
        return readAs(fd, head);
    } catch (...) {
        // Without this, text() would show the part a failed reader wrote before throwing.
        text_.clear();
        return DocumentOutcome::Damaged;
    }
}

DocumentOutcome DocumentReader::readAs(int fd, std::string_view head) {
    const DocumentKind kind = documentKindOf(head);
    if (kind == DocumentKind::None)
        return DocumentOutcome::NotADocument;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return DocumentOutcome::Damaged;
    switch (kind) {
    case DocumentKind::Zip:
        return ZipDocumentReader(text_).read(fd);
    case DocumentKind::Pdf:
        return PdfTextReader(text_).read(fd);
    case DocumentKind::Rtf:
        return RtfTextReader(text_).read(fd);
    case DocumentKind::Compressed:
        return CompressedTextReader(text_).read(fd);
    case DocumentKind::None:
        break;
    }
    return DocumentOutcome::NotADocument;
}

} // namespace quarry

/*
 * Walks a zip's members with libarchive in listed order, sorting each by name into a Part and
 * skipping the others. The mimetype member sets epub_, which alone lets later .xhtml, .html and
 * .htm members count. Each text part is streamed through readEntryData into an XmlTextReader of
 * the matching flavour, which appends to out_. The first part that cannot be unpacked or parsed
 * ends the whole read as Damaged.
 */
#include "engine/documents/ZipDocumentReader.h"

#include "engine/documents/ArchiveHandle.h"
#include "engine/documents/DocumentText.h"
#include "engine/documents/XmlTextReader.h"

#include <archive.h>
#include <archive_entry.h>
#include <array>

namespace quarry {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Numbered parts such as word/header2.xml or ppt/slides/slide10.xml.
bool isNumberedPart(std::string_view name, std::string_view stem) {
    if (!startsWith(name, stem) || !endsWith(name, ".xml"))
        return false;
    // The number is what lies between stem and ".xml": word/header2.xml with stem word/header
    // gives "2". word/header.xml gives an empty number, which holds no non-digit and so also
    // matches.
    const std::string_view number = name.substr(stem.size(), name.size() - stem.size() - 4);
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

ZipDocumentReader::Part ZipDocumentReader::partOf(std::string_view name) const {
    if (name == "mimetype")
        return Part::MimeType;
    if (name == "content.xml")
        return Part::OpenDocument;
    if (name == "word/document.xml" || name == "word/footnotes.xml" ||
        name == "word/endnotes.xml" || isNumberedPart(name, "word/header") ||
        isNumberedPart(name, "word/footer") || name == "xl/sharedStrings.xml" ||
        isNumberedPart(name, "xl/worksheets/sheet") || isNumberedPart(name, "ppt/slides/slide") ||
        isNumberedPart(name, "ppt/notesSlides/notesSlide"))
        return Part::OfficeOpenXml;
    if (epub_ && (endsWith(name, ".xhtml") || endsWith(name, ".html") || endsWith(name, ".htm")))
        return Part::Xhtml;
    return Part::Other;
}

DocumentOutcome ZipDocumentReader::read(int fd) {
    // Reset for each zip so that an EPUB read earlier cannot make a later zip's HTML members
    // count.
    epub_ = false;
    ArchiveHandle zip;
    if (!zip || archive_read_support_format_zip(zip.get()) != ARCHIVE_OK ||
        archive_read_open_fd(zip.get(), fd, ArchiveHandle::BlockSize) != ARCHIVE_OK)
        return DocumentOutcome::Damaged;
    bool anyText = false;
    for (;;) {
        if (out_.stopping())
            return DocumentOutcome::Stopped;
        // When keepGoing() says no, the loop ends as if at the zip's end, and the outcome rests on
        // the parts read so far.
        if (!out_.keepGoing())
            break;
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(zip.get(), &entry);
        if (next == ARCHIVE_EOF)
            break;
        if (next != ARCHIVE_OK)
            return DocumentOutcome::Damaged;
        const char* path = archive_entry_pathname(entry);
        const Part part = path != nullptr ? partOf(path) : Part::Other;
        if (part == Part::Other)
            continue;
        if (part == Part::MimeType) {
            if (!readMimeType(zip.get()))
                return DocumentOutcome::Damaged;
            continue;
        }
        // Set before parsing, so a text part that yields no text still makes the zip Extracted
        // rather than NotADocument.
        anyText = true;
        const DocumentOutcome outcome = readXmlPart(zip.get(), part);
        if (outcome != DocumentOutcome::Extracted)
            return outcome;
        // Ends the line after each part so that the text of one part does not run into the next.
        out_.endLine();
    }
    return anyText ? DocumentOutcome::Extracted : DocumentOutcome::NotADocument;
}

// Both EPUB and OpenDocument name their type in a first member "mimetype";
// only EPUB's decides which parts hold text.
bool ZipDocumentReader::readMimeType(archive* zip) {
    // One read of at most 64 bytes is made, and the bytes got must equal the EPUB type exactly, so
    // a trailing newline or any other type leaves epub_ false.
    std::array<char, 64> type{};
    const la_ssize_t got = archive_read_data(zip, type.data(), type.size());
    if (got < 0)
        return false;
    epub_ = std::string_view(type.data(), static_cast<std::size_t>(got)) == "application/epub+zip";
    return true;
}

DocumentOutcome ZipDocumentReader::readXmlPart(archive* zip, Part part) {
    const XmlTextReader::Flavour flavour =
        part == Part::OpenDocument    ? XmlTextReader::Flavour::OpenDocument
        : part == Part::OfficeOpenXml ? XmlTextReader::Flavour::OfficeOpenXml
                                      : XmlTextReader::Flavour::Xhtml;
    XmlTextReader xml(flavour, out_);
    const EntryRead read =
        readEntryData(zip, out_, [&xml](std::string_view piece) { return xml.feed(piece); });
    switch (read) {
    case EntryRead::Stopped:
        return DocumentOutcome::Stopped;
    case EntryRead::Damaged:
        return DocumentOutcome::Damaged;
    // A Cut read keeps the text gathered and skips finish(), so the part's unclosed root is not
    // counted as damage.
    case EntryRead::Cut:
        return DocumentOutcome::Extracted;
    case EntryRead::Ended:
        break;
    }
    return xml.finish() ? DocumentOutcome::Extracted : DocumentOutcome::Damaged;
}

} // namespace quarry

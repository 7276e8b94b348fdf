#include "engine/documents/PdfTextReader.h"

#include "engine/documents/DocumentText.h"

#include <memory>
#include <mutex>
#include <poppler/Error.h>
#include <poppler/GlobalParams.h>
#include <poppler/Object.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>
#include <poppler/Stream.h>
#include <poppler/TextOutputDev.h>
#include <poppler/goo/gfile.h>
#include <unistd.h>

namespace quarry {

namespace {

// A damaged document is read as bytes; what poppler has to say about it
// would only clutter the terminal.
void ignorePopplerError(ErrorCategory /*category*/, Goffset /*position*/, const char* /*message*/) {
}

// poppler's settings (fonts, text encoding: UTF-8) are the process's, made
// once before the first document.
void startPoppler() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!globalParams)
            globalParams = std::make_unique<GlobalParams>();
        setErrorCallback(&ignorePopplerError);
    });
}

} // namespace

DocumentOutcome PdfTextReader::read(int fd) {
    startPoppler();
    // The file of the stream closes its own descriptor.
    const int own = ::dup(fd);
    if (own < 0)
        return DocumentOutcome::Damaged;
    std::unique_ptr<GooFile> file = GooFile::open(own);
    if (!file) {
        ::close(own);
        return DocumentOutcome::Damaged;
    }
    auto* stream = new FileStream(file.get(), 0, false, file->size(), Object(objNull));
    auto document = std::make_unique<PDFDoc>(stream); // owns the stream
    if (!document->isOk() || !document->okToCopy(true))
        return DocumentOutcome::Damaged;

    // In the order the page draws its text: words are still made of the
    // strings set side by side, and the page costs no layout analysis, which
    // would grow with its words and hold up a stop at its end.
    TextOutputDev output(&PdfTextReader::takeText, this, false, 0, true);
    if (!output.isOk())
        return DocumentOutcome::Damaged;
    const int pages = document->getNumPages();
    if (pages <= 0)
        return DocumentOutcome::Damaged;
    for (int page = 1; page <= pages; ++page) {
        if (out_.stopping())
            return DocumentOutcome::Stopped;
        if (!out_.keepGoing())
            break;
        checks_ = 0;
        if (!readablePage(*document, page))
            continue;
        document->displayPage(&output, page, 72, 72, 0, true, false, false,
                              &PdfTextReader::shouldAbort, this);
        out_.endLine();
    }
    return out_.stopping() ? DocumentOutcome::Stopped : DocumentOutcome::Extracted;
}

bool PdfTextReader::readablePage(PDFDoc& document, int page) const {
    Page* const p = document.getPage(page);
    if (p == nullptr)
        return false;
    const Object contents = p->getContents();
    return !contents.isArray() || contents.arrayGetLength() <= MaxContentParts;
}

bool PdfTextReader::shouldAbort(void* self) {
    auto* reader = static_cast<PdfTextReader*>(self);
    return ++reader->checks_ > MaxOperationsPerPage || !reader->out_.keepGoing();
}

void PdfTextReader::takeText(void* self, const char* text, int length) {
    auto* reader = static_cast<PdfTextReader*>(self);
    if (length > 0)
        reader->out_.append({text, static_cast<std::size_t>(length)});
}

} // namespace quarry

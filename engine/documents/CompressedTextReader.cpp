/*
 * Unpacks a file that is a single compressed stream into the document text. A libarchive reader,
 * limited to built-in decoders and the raw format, opens the descriptor. The one entry is then
 * read block by block through readEntryData(), and each block is counted as unpacked and appended.
 */
#include "engine/documents/CompressedTextReader.h"

#include "engine/documents/ArchiveHandle.h"
#include "engine/documents/DocumentText.h"

#include <archive.h>

namespace quarry {

namespace {

// Only the decoders built into the library: where one would run an outside
// program (ARCHIVE_WARN), it is not used.
bool supportStreams(archive* reader) {
    // With the raw format the decompressed stream appears as one entry, so the first header is all
    // that is read.
    return archive_read_support_filter_gzip(reader) == ARCHIVE_OK &&
           archive_read_support_filter_xz(reader) == ARCHIVE_OK &&
           archive_read_support_filter_bzip2(reader) == ARCHIVE_OK &&
           archive_read_support_filter_zstd(reader) == ARCHIVE_OK &&
           archive_read_support_format_raw(reader) == ARCHIVE_OK;
}

} // namespace

DocumentOutcome CompressedTextReader::read(int fd) {
    ArchiveHandle stream;
    if (!stream || !supportStreams(stream.get()) ||
        archive_read_open_fd(stream.get(), fd, ArchiveHandle::BlockSize) != ARCHIVE_OK)
        return DocumentOutcome::Damaged;
    archive_entry* entry = nullptr;
    if (archive_read_next_header(stream.get(), &entry) != ARCHIVE_OK)
        return DocumentOutcome::Damaged;
    const EntryRead read = readEntryData(stream.get(), out_, [this](std::string_view piece) {
        out_.countUnpacked(piece.size());
        out_.append(piece);
        return true;
    });
    switch (read) {
    case EntryRead::Stopped:
        return DocumentOutcome::Stopped;
    case EntryRead::Damaged:
        return DocumentOutcome::Damaged;
    case EntryRead::Ended:
    // A Cut read still counts as Extracted: the text holds everything unpacked before the limit
    // was reached.
    case EntryRead::Cut:
        break;
    }
    return DocumentOutcome::Extracted;
}

} // namespace quarry

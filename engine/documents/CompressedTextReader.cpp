#include "engine/documents/CompressedTextReader.h"

#include "engine/documents/ArchiveHandle.h"
#include "engine/documents/DocumentText.h"

#include <archive.h>
#include <array>

namespace quarry {

namespace {

// Only the decoders built into the library: where one would run an outside
// program (ARCHIVE_WARN), it is not used.
bool supportStreams(archive* reader) {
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
    std::array<char, ArchiveHandle::BlockSize> piece{};
    for (;;) {
        if (out_.stopping())
            return DocumentOutcome::Stopped;
        // A stream that unpacks without end is cut at the text's limit.
        if (!out_.keepGoing())
            return DocumentOutcome::Extracted;
        const la_ssize_t got = archive_read_data(stream.get(), piece.data(), piece.size());
        if (got < 0)
            return DocumentOutcome::Damaged;
        if (got == 0)
            return DocumentOutcome::Extracted;
        out_.countUnpacked(static_cast<std::size_t>(got));
        out_.append({piece.data(), static_cast<std::size_t>(got)});
    }
}

} // namespace quarry

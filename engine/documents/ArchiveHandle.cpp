/*
 * Creates and frees the libarchive reader that ArchiveHandle owns, and pulls one entry's data
 * through a fixed BlockSize buffer. The stop request and the text's limits are checked before
 * every read, so a stop or an endless stream takes effect within one block.
 */
#include "engine/documents/ArchiveHandle.h"

#include "engine/documents/DocumentText.h"

#include <archive.h>
#include <array>

namespace quarry {

ArchiveHandle::ArchiveHandle() : archive_(archive_read_new()) {}

ArchiveHandle::~ArchiveHandle() {
    if (archive_ != nullptr)
        archive_read_free(archive_);
}

EntryRead readEntryData(archive* reader, const DocumentText& text,
                        const std::function<bool(std::string_view piece)>& take) {
    std::array<char, ArchiveHandle::BlockSize> piece{};
    for (;;) {
        // Stop is checked before keepGoing(), which is also false on a stop, so that a stop
        // reports Stopped rather than Cut.
        if (text.stopping())
            return EntryRead::Stopped;
        if (!text.keepGoing())
            return EntryRead::Cut;
        const la_ssize_t got = archive_read_data(reader, piece.data(), piece.size());
        if (got < 0)
            return EntryRead::Damaged;
        if (got == 0)
            return EntryRead::Ended;
        if (!take({piece.data(), static_cast<std::size_t>(got)}))
            return EntryRead::Damaged;
    }
}

} // namespace quarry

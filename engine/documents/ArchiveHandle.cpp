#include "engine/documents/ArchiveHandle.h"

#include <archive.h>

namespace quarry {

ArchiveHandle::ArchiveHandle() : archive_(archive_read_new()) {}

ArchiveHandle::~ArchiveHandle() {
    if (archive_ != nullptr)
        archive_read_free(archive_);
}

} // namespace quarry

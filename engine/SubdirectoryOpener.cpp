/*
 * Decides which listing entries the walk goes down into, and whether each opened subdirectory is
 * entered. nextSubdirectory finds the next candidate index. open then opens that entry relative to
 * its parent, and rejects it when it lies on another file system or carries the hidden or system
 * bit. entryFacts_ and fullPath_ are scratch buffers that each call overwrites, and start_ holds
 * whatever stayOn last set.
 */
#include "engine/SubdirectoryOpener.h"

#include "engine/FileTester.h"
#include "platform/posix/DosAttrib.h"
#include "platform/posix/FileAttributes.h"

#include <cerrno>

namespace quarry {

std::size_t SubdirectoryOpener::nextSubdirectory(const posix::Directory& dir,
                                                 const posix::DirectoryListing& listing,
                                                 std::size_t from) {
    const auto& entries = listing.entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // An Unknown type may still be a directory, so the entry is kept here and settled by a
        // look below.
        if (entry.type != posix::EntryType::Directory && entry.type != posix::EntryType::Unknown)
            continue;
        if (isDotName(listing.name(entry)))
            continue; // hidden: never entered
        if (entry.type == posix::EntryType::Unknown) {
            const int error =
                posix::readEntryFacts(dir.fd(), listing.cName(entry), clock_, entryFacts_);
            // A failed look is not an error of the scan: the entry is just passed over.
            if (error != 0 || !entryFacts_.isDirectory())
                continue;
        }
        return i;
    }
    return entries.size();
}

// A directory that is there but cannot be read is entered all the same and
// yields nothing.
Entering SubdirectoryOpener::open(const posix::Directory& parent, const std::string& parentPath,
                                  const posix::DirectoryListing& listing,
                                  const posix::DirectoryEntry& entry, posix::Directory& child) {
    const char* name = listing.cName(entry);
    switch (child.openAt(parent, name)) {
    case 0:
        break;
    case ENOENT:  // gone since the listing
    case ENOTDIR: // replaced by a file
    case ELOOP:   // replaced by a link, which is never followed
        return Entering::Skip;
    default:
        return Entering::EnterUnreadable;
    }
    // The file-system test comes first, so an entry on another file system is dropped without its
    // attributes being read; child is open at this point and is closed before Skip.
    if (!sameFileSystem(child) || isHiddenOrSystem(parent, parentPath, name, child)) {
        child.close();
        return Entering::Skip;
    }
    return Entering::Enter;
}

// Dot-names are filtered before; this finds the DOS bits of the others.
bool SubdirectoryOpener::isHiddenOrSystem(const posix::Directory& parent,
                                          const std::string& parentPath, const char* name,
                                          const posix::Directory& child) {
    fullPath_.assign(parentPath).append(name);
    const posix::FileRef dir{parent.fd(), name, fullPath_.c_str()};
    const posix::StoredBits stored =
        posix::FileAttributes::readStoredBits(dir, child.isFatFileSystem());
    return (stored.bits & (posix::AttrHidden | posix::AttrSystem)) != 0;
}

bool SubdirectoryOpener::sameFileSystem(const posix::Directory& dir) const noexcept {
    // Mount ids decide only when both are known; with start_.mount 0, for example, device numbers
    // are compared instead.
    if (start_.mount != 0 && dir.mountId() != 0)
        return dir.mountId() == start_.mount;
    return dir.device() == start_.device;
}

} // namespace quarry

/*
 * Reads the facts of a directory entry with statx relative to its directory: first the entry
 * itself without following links, then, only for a symbolic link, its target. takeFacts copies the
 * chosen statx result into EntryFacts and turns the modification time into local time through the
 * caller's LocalTime.
 */
#include "platform/posix/EntryFacts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace quarry::posix {

namespace {

// A kernel may leave STATX_MNT_ID unset in stx_mask, so takeFacts checks the mask before using the
// mount id.
constexpr unsigned FactsMask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_MNT_ID;

EntryKind kindOf(mode_t mode, bool viaLink) noexcept {
    if (S_ISREG(mode)) {
        return viaLink ? EntryKind::LinkToRegularFile : EntryKind::RegularFile;
    }
    if (S_ISDIR(mode)) {
        return viaLink ? EntryKind::LinkToDirectory : EntryKind::Directory;
    }
    return EntryKind::Other;
}

void takeFacts(const struct statx& sx, bool viaLink, LocalTime& clock, EntryFacts& facts) {
    facts.kind = kindOf(sx.stx_mode, viaLink);
    facts.error = 0;
    facts.mode = sx.stx_mode;
    facts.size = static_cast<std::int64_t>(sx.stx_size);
    facts.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    facts.mountId = (sx.stx_mask & STATX_MNT_ID) != 0 ? sx.stx_mnt_id : 0;
    facts.lastWrite = clock.convert(sx.stx_mtime.tv_sec);
}

} // namespace

int readEntryFacts(int dirFd, const char* name, LocalTime& clock, EntryFacts& facts) {
    struct statx sx {};
    // AT_NO_AUTOMOUNT: looking at an entry must not mount anything.
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, FactsMask, &sx) != 0) {
        facts = EntryFacts{};
        facts.error = errno;
        return facts.error;
    }
    if (!S_ISLNK(sx.stx_mode)) {
        takeFacts(sx, false, clock, facts);
        return 0;
    }
    // Without AT_SYMLINK_NOFOLLOW this look follows the link, so sx now holds the target's facts.
    if (statx(dirFd, name, AT_NO_AUTOMOUNT, FactsMask, &sx) != 0) {
        facts = EntryFacts{};
        facts.error = errno; // ENOENT for a dangling link, ELOOP for a loop
        // Returns 0 because the link itself exists; only its target cannot be reached.
        return 0;
    }
    takeFacts(sx, true, clock, facts);
    return 0;
}

void readOpenFileFacts(const ReadableFile& file, LocalTime& clock, EntryFacts& facts) {
    // The reset leaves error, device and mountId at their defaults.
    facts = EntryFacts{};
    facts.kind = EntryKind::RegularFile;
    facts.mode = file.mode();
    facts.size = file.size();
    facts.lastWrite = clock.convert(file.lastWrite());
}

} // namespace quarry::posix

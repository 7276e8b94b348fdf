#pragma once

#include "platform/posix/XattrList.h"

#include <cstdint>
#include <string_view>
#include <sys/types.h>

namespace quarry::posix {

/// The DOS bits a file keeps beyond its mode and name, read on their own.
struct StoredBits {
    std::uint32_t bits = 0;
    /// The file system answered that it keeps no user xattrs at all: none of
    /// its files has DOS bits there.
    bool fileSystemKeepsNone = false;
};

/// The DOS attributes of files on Linux: read-only from the write bits, hidden
/// from a dot-name, and the bits kept in "user.DOSATTRIB"; on vfat and exfat
/// the real attributes through the FAT ioctls.
class FileAttributes {
public:
    /// The attributes (AttrReadOnly | AttrHidden | AttrSystem | AttrArchive) of
    /// the file at path named name, whose mode is known and whose xattrs were
    /// listed into xattrs (user.DOSATTRIB is read only when listed). On a FAT
    /// file system (fat true) the file is opened for the ioctl. Never fails: a
    /// DOSATTRIB value or FAT attributes that cannot be read or understood add
    /// no bits, so a file is never lost for them.
    [[nodiscard]] static std::uint8_t read(const char* path, std::string_view name, mode_t mode,
                                           const XattrList& xattrs, bool fat);
    /// The same for the entry `file.name` of the directory `file.dirFd`,
    /// looked up there where the kernel allows it (see FileRef).
    [[nodiscard]] static std::uint8_t read(const FileRef& file, mode_t mode,
                                           const XattrList& xattrs, bool fat);

    /// The bits a file keeps beyond its mode and name: those of its
    /// "user.DOSATTRIB" (read only when xattrs listed it) or, on a FAT file
    /// system, the driver's. Never fails: what cannot be read adds no bits.
    static std::uint32_t storedBits(const FileRef& file, const XattrList& xattrs, bool fat);
    /// The same with one look at "user.DOSATTRIB" alone (no listing first),
    /// or on a FAT file system one ioctl. Never fails: what cannot be read
    /// adds no bits.
    static StoredBits readStoredBits(const FileRef& file, bool fat);
    /// The four attributes of a file from its stored bits, its mode (no write
    /// bit: read-only) and its name (a dot-name: hidden).
    static std::uint8_t combine(std::uint32_t stored, mode_t mode, std::string_view name) noexcept;

    /// Reads the attributes of path on its own, through a FileHandle (so paths
    /// past PATH_MAX work too). Returns them, or the errno value of the file's status.
    static ErrnoOr<std::uint8_t> read(const char* path);

    /// Gives the file at path exactly the attributes asked for (the four
    /// changeable bits; others are ignored), through a FileHandle. Read-only set
    /// clears every write bit, cleared gives back the owner's; hidden, system and
    /// archive go to user.DOSATTRIB (a binary value is patched in place, the text
    /// form is written otherwise, no xattr is created for no bits) or to the FAT
    /// ioctl.
    /// Returns 0 or the errno value: EPERM for un-hiding a dot-name (its name
    /// hides it), ENOTSUP where the file system keeps no DOS bits.
    [[nodiscard]] static int write(const char* path, std::uint8_t attributes);
};

/// The last component of path (after the last '/').
std::string_view baseName(std::string_view path) noexcept;

} // namespace quarry::posix

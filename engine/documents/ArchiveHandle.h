#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

struct archive;

namespace quarry {

class DocumentText;

/// Owns a libarchive reader: made by the constructor (null when that
/// failed), closed and freed by the destructor.
class ArchiveHandle {
public:
    /// The size of the pieces read from the file and unpacked at a time: small
    /// enough that the stop request is asked many times a second.
    static constexpr std::size_t BlockSize = std::size_t{64} * 1024;

    ArchiveHandle();
    ~ArchiveHandle();
    ArchiveHandle(const ArchiveHandle&) = delete;
    ArchiveHandle& operator=(const ArchiveHandle&) = delete;

    explicit operator bool() const noexcept { return archive_ != nullptr; }
    archive* get() const noexcept { return archive_; }

private:
    archive* archive_;
};

/// How the data of an archive's entry was read.
enum class EntryRead { Ended, Cut, Stopped, Damaged };

/// Reads the data of the current entry of `reader` a BlockSize piece at a time and
/// hands each piece to `take`. Before each piece it asks `text` whether the search
/// stops (Stopped) and whether its limits are reached (Cut: data that unpacks without
/// end is cut there). Returns Ended after the last piece; Damaged when a read fails or
/// `take` refuses a piece.
EntryRead readEntryData(archive* reader, const DocumentText& text,
                        const std::function<bool(std::string_view piece)>& take);

} // namespace quarry

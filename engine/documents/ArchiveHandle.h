#pragma once

#include <cstddef>

struct archive;

namespace quarry {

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

} // namespace quarry

#pragma once

#include "engine/FactsFailure.h"
#include "engine/ListingPool.h"
#include "engine/ShownFile.h"
#include "engine/SubdirectoryOpener.h"
#include "platform/posix/Directory.h"
#include "platform/posix/DirectoryListing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quarry {

/// One directory of the walk, shared by the pieces of work on it (see
/// WorkList for who may touch what, and when).
struct WalkDirectory {
    /// Levels that keep their directory open for as long as the walk is below
    /// them. A deeper directory gives its descriptor up whenever no piece of
    /// work holds it, and opens it again by path for its next subdirectories,
    /// so a tree thousands of levels deep needs neither thousands of
    /// descriptors nor thousands of buffers.
    static constexpr std::size_t HeldLevels = 64;
    /// Subdirectories one step puts in line at a level that keeps its
    /// descriptor; a deeper level takes one at a time, as each waiting
    /// subdirectory would hold the descriptor open.
    static constexpr std::size_t SubdirectoriesPerStep = 64;

    /// Its parent, until its List piece has opened it: the parent's listing
    /// names it, and it is opened relative to the parent's descriptor.
    std::shared_ptr<WalkDirectory> parent;
    std::string path; ///< ending in '/'
    std::size_t depth = 0;
    std::uint32_t indexInParent = 0;
    FileSystemId fileSystem; ///< the start directory's: the walk stays on it

    // Written by the directory's List piece; only read by the pieces after it,
    // but for the descriptor, which a deep level gives up and opens again.
    posix::Directory dir;
    posix::DirectoryListing listing;
    Entering entering = Entering::Skip;

    /// The next entry to look at for a subdirectory: the piece that holds
    /// the directory's step to subdirectories has it.
    std::size_t nextSubdirectoryEntry = 0;

    // The reporter's: the hidden and system files, reported after the rest.
    std::vector<ShownFile> later;
    FactsFailure laterFailure;

    WalkDirectory() = default;
    /// The listing's memory goes to the pool of the thread the walk lets go
    /// of the directory on.
    ~WalkDirectory() { ListingPool::giveBack(std::move(listing)); }
    WalkDirectory(const WalkDirectory&) = delete;
    WalkDirectory& operator=(const WalkDirectory&) = delete;

    bool keepsDescriptor() const noexcept { return depth < HeldLevels; }
    std::size_t subdirectoriesPerStep() const noexcept {
        return keepsDescriptor() ? SubdirectoriesPerStep : 1;
    }
};

} // namespace quarry

#pragma once

#include "platform/posix/DirectoryListing.h"

namespace quarry {

/// Listings given back by directories the walk is done with, kept for the
/// next directories this thread lists: a listing keeps its memory, so a walk
/// that reuses them allocates next to nothing per directory. One pool per
/// thread; a few listings, none of a huge directory.
class ListingPool {
public:
    /// A cleared listing, with the memory of one given back when there is one.
    static posix::DirectoryListing take();
    /// Keeps listing for a later take() on this thread, unless the pool is
    /// full or the listing held a huge directory.
    static void giveBack(posix::DirectoryListing&& listing) noexcept;
};

} // namespace quarry

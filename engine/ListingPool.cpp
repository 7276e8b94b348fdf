#include "engine/ListingPool.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace quarry {

namespace {

// Enough for the directories that die between two listings of a walk; a
// listing of more entries than this gives its memory back at once.
constexpr std::size_t MostKept = 4;
constexpr std::size_t MostEntriesKept = 1024;

std::vector<posix::DirectoryListing>& pool() {
    thread_local std::vector<posix::DirectoryListing> listings;
    return listings;
}

} // namespace

posix::DirectoryListing ListingPool::take() {
    std::vector<posix::DirectoryListing>& listings = pool();
    if (listings.empty())
        return {};
    posix::DirectoryListing listing = std::move(listings.back());
    listings.pop_back();
    return listing;
}

void ListingPool::giveBack(posix::DirectoryListing&& listing) noexcept {
    std::vector<posix::DirectoryListing>& listings = pool();
    if (listing.empty() || listing.size() > MostEntriesKept || listings.size() >= MostKept)
        return;
    listing.clear();
    try {
        listings.push_back(std::move(listing));
    } catch (...) {
        // Out of memory: the listing goes, as it would without the pool.
    }
}

} // namespace quarry

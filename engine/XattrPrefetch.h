#pragma once

#include "engine/WildcardPattern.h"
#include "platform/posix/DirectoryListing.h"
#include "platform/posix/XattrList.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quarry {

/// What a second thread learnt of one file's xattrs ahead of the walk.
struct PrefetchedXattrs {
    enum class Kind : std::uint8_t {
        NotRead,  ///< not yet read
        Ready,    ///< the file has no EA: listError and storedBits say all
        AskAgain, ///< the file has EAs, whose names and sizes the walk reads itself
    };
    Kind kind = Kind::NotRead;
    int listError = 0;            ///< errno of the xattr listing, 0 when it was listed
    std::uint32_t storedBits = 0; ///< the DOS bits kept in user.DOSATTRIB or by the FAT driver
};

/// Lists the xattrs of one directory's candidate files on a thread of its own
/// while the walk reads their other facts, so that the two system calls each
/// file costs run side by side on two cores. The thread starts with the first
/// batch (and so takes the priority its creator has by then) and ends with
/// the object.
///
/// The thread goes through the batch in order and takes each candidate that
/// is still free. A file the walk asks for before the thread has come to it
/// is left to the walk, so neither side ever waits for the other for long.
/// Files with EAs are rare; for them the walk asks again, so that a file's EA
/// names and sizes always come from one listing.
class XattrPrefetch {
public:
    /// One directory: every entry that may be a regular file and whose name
    /// matches pattern is a candidate. The listing and the pattern must stay
    /// unchanged, and the descriptor open, until finish().
    struct Batch {
        int dirFd = -1;
        bool fatFileSystem = false;
        std::string directory; ///< absolute, ending in '/': for kernels without the *at calls
        const posix::DirectoryListing* listing = nullptr;
        const WildcardPattern* pattern = nullptr;
    };

    XattrPrefetch() = default;
    ~XattrPrefetch();
    XattrPrefetch(const XattrPrefetch&) = delete;
    XattrPrefetch& operator=(const XattrPrefetch&) = delete;

    /// Hands the batch to the thread; the batch before must be finished.
    /// Returns false, and starts nothing, when no thread can be made.
    [[nodiscard]] bool start(Batch batch);
    /// Whether a batch is started and not yet finished.
    bool active() const noexcept { return active_; }
    /// What the thread learnt of the candidate at index, once it is read
    /// (waiting while the thread reads it); nullptr when the thread has not
    /// come to it yet: the entry is then the caller's to read, and the thread
    /// passes it over.
    const PrefetchedXattrs* take(std::size_t index);
    /// Makes the thread give the batch up where it is, and waits until it no
    /// longer looks at the listing or the descriptor.
    void finish();

private:
    enum State : std::uint8_t { Free, Taken, Read };

    void run();
    void readBatch();
    PrefetchedXattrs readOne(const posix::DirectoryEntry& entry);

    // Owned by the walk between batches, by the thread while one runs; an
    // entry's result is the thread's from Taken until Read.
    Batch batch_;
    std::vector<PrefetchedXattrs> results_;
    std::unique_ptr<std::atomic<std::uint8_t>[]> states_;
    std::size_t statesSize_ = 0;
    posix::XattrList xattrs_;
    std::string fullPath_;

    // The hand-over, lock-free both ways: a directory of a few files takes
    // microseconds, less than putting a thread to sleep and waking it. The
    // slot holds the batch number and its phase (see the .cpp).
    std::atomic<std::uint32_t> slot_{0};
    std::uint32_t batchNumber_ = 0; ///< the walk's: the last batch posted
    std::atomic<bool> quit_{false};
    std::atomic<bool> giveUp_{false};

    bool active_ = false;
    std::thread thread_;
};

} // namespace quarry

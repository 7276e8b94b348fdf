#pragma once

#include "engine/FileFacts.h"
#include "engine/RecordContent.h"
#include "engine/RegexFinder.h"
#include "engine/RunState.h"
#include "engine/SearchCriteria.h"
#include "engine/TextFinder.h"
#include "engine/documents/DocumentReader.h"
#include "platform/posix/Directory.h"
#include "platform/posix/DirectoryListing.h"
#include "platform/posix/EntryFacts.h"
#include "platform/posix/LocalTime.h"
#include "platform/posix/ReadableFile.h"
#include "platform/posix/XattrList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarry {

/// A directory whose files are being tested: open, with its path (absolute,
/// ending in '/') and its listing.
struct ListedDirectory {
    const posix::Directory& dir;
    const std::string& path;
    const posix::DirectoryListing& listing;
};

/// What the tests of one file came to.
struct FileVerdict {
    enum class Gathered : std::uint8_t {
        Candidate, ///< tested: match and textError say how
        Skip,      ///< no candidate after all: gone, out of reach, not a regular file
        Failed,    ///< its facts could not be read; error says why, and the run fails
    };
    Gathered gathered = Gathered::Skip;
    bool match = false;
    bool textError = false;      ///< its text could not be read: it is reported with the error
    bool hiddenOrSystem = false; ///< a shown file that goes after the others of its directory
    int error = 0;               ///< with Failed, the errno

    /// Whether the file leaves a trace: a match, or a text error.
    bool shown() const noexcept { return gathered == Gathered::Candidate && (match || textError); }
};

/// Runs the per-file tests of one search on single directory entries and
/// gathers each candidate's facts. Reads only what the tests and the records
/// need. Each thread that tests files has its own tester: the buffers are
/// reused from file to file, and nothing is shared but the criteria and the
/// run's stop request.
class FileTester {
public:
    FileTester(const SearchCriteria& criteria, RecordContent content, const RunState& state);
    FileTester(const FileTester&) = delete;
    FileTester& operator=(const FileTester&) = delete;

    /// Tests the entry at index of where.listing, which may be a regular file
    /// and whose name the caller has matched. Every test runs, even after an
    /// earlier one has ruled the file out. Returns the verdict; facts() then
    /// describe a Candidate.
    FileVerdict test(const ListedDirectory& where, std::size_t index);

    /// The facts of the file last tested.
    const FileFacts& facts() const noexcept { return facts_; }

    /// Whether the xattrs decide a test (an EA test or an attribute test).
    bool xattrsDecide() const noexcept { return xattrsDecide_; }

private:
    using Gathered = FileVerdict::Gathered;

    Gathered readFacts(const ListedDirectory& where, const posix::DirectoryEntry& entry,
                       int& openError, int& error);
    [[nodiscard]] bool xattrFacts(const ListedDirectory& where, const posix::DirectoryEntry& entry);
    void readStoredHiddenOrSystem(const ListedDirectory& where, std::string_view name);
    void takeAttributes(std::uint8_t attributes) noexcept;
    bool textMatches(const ListedDirectory& where, const posix::DirectoryEntry& entry,
                     int openError, bool& readError);
    TextFinder::Result searchDocument();
    TextFinder::Result searchBytes();
    std::optional<std::string> findInText(const std::string& text);
    posix::FileRef fileRef(const ListedDirectory& where, std::string_view name);

    const SearchCriteria& criteria_;
    RecordContent content_;
    const RunState& state_;
    std::optional<TextFinder> textFinder_;
    std::optional<RegexFinder> regexFinder_; ///< in place of textFinder_ for a regex
    /// With a search inside documents: the reader of their text.
    std::optional<DocumentReader> documents_;
    bool xattrsDecide_ = false; ///< the EA or attribute test looks at the xattrs
    bool statNeeded_ = true;    ///< a test or the records need more than the type
    /// The device last found to keep no user xattrs, where paths alone are
    /// reported: its files are not asked for their DOS bits again.
    std::optional<std::uint64_t> deviceWithoutXattrs_;

    FileFacts facts_;
    std::string fullPath_; ///< the directory + the name of the entry at hand, for old kernels
    posix::LocalTime clock_;
    posix::EntryFacts entryFacts_;
    posix::XattrList xattrs_;
    posix::ReadableFile file_;
};

/// Whether an error met while reading an entry's facts says it is gone or out
/// of our reach (it is then passed over), rather than that the file system
/// cannot be trusted.
bool isOutOfReach(int error) noexcept;

/// Whether name is a dot-name, hidden by its name.
inline bool isDotName(std::string_view name) noexcept {
    return !name.empty() && name.front() == '.';
}

} // namespace quarry

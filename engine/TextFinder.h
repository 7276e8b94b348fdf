#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

namespace posix {
class ReadableFile;
}
struct RunState;

/// Looks for one search text in the contents of files. One finder serves a
/// whole run: the tables are built once and the read buffer is reused for
/// every file. Not thread-safe; one search at a time.
///
/// "?" in the text matches any single byte. Without case sensitivity the
/// bytes a to z and A to Z compare equal; bytes of 128 and above always
/// compare exactly. Files are read in blocks, and a text that spans two blocks
/// is found; the first occurrence in the file wins.
class TextFinder {
public:
    static constexpr std::size_t MaxExcerptLength = 80;
    static constexpr std::size_t BlockSize = std::size_t{128} * 1024;

    enum class Status { Found, NotFound, ReadError, Stopped };

    struct Result {
        Status status = Status::NotFound;
        /// When found: the bytes from the match up to the first NUL, CR or LF,
        /// at most MaxExcerptLength and never past the bytes read.
        std::string excerpt;
        int error = 0; ///< the errno of a failed read
    };

    /// Prepares a search for the whole of text, however long. An empty text
    /// finds nothing.
    TextFinder(std::string_view text, bool caseSensitive);
    ~TextFinder();
    TextFinder(const TextFinder&) = delete;
    TextFinder& operator=(const TextFinder&) = delete;

    /// Reads file from its current offset until the text is found or the data
    /// ends. Returns Found with the excerpt, NotFound, or ReadError with the
    /// errno of the read that failed; Stopped when the run is asked to stop
    /// before the answer is known (it is looked at before every block, so a
    /// file of many gigabytes holds a stop up for one block only). Leaves the
    /// file open.
    Result search(posix::ReadableFile& file, const RunState& run);

    /// Looks for the text in text, a whole text in memory (its terminating NUL
    /// is read, as the byte after the data). Returns the excerpt from the
    /// first occurrence, by the same rule as search(), or nothing.
    std::optional<std::string> find(const std::string& text) const;

    /// The text as it is searched: upper-cased when case is ignored.
    const std::string& pattern() const noexcept { return pattern_; }

    /// Looks for the text in data[0, n); data[n] must be readable (it may choose a
    /// shift). Returns the offset of the first occurrence, or npos.
    std::size_t find(const unsigned char* data, std::size_t n) const noexcept {
        return scan(data, n);
    }

private:
    struct Probe {
        unsigned char byte;
        std::size_t position;
    };

    static constexpr std::size_t CacheLine = 64;
    static constexpr std::size_t PageSize = 4096;

    void buildTables();
    void allocateBlock(std::size_t carryMax);
    std::size_t scan(const unsigned char* hay, std::size_t n) const noexcept;
    template <bool IgnoreCase>
    std::size_t scanAs(const unsigned char* hay, std::size_t n) const noexcept;
    template <bool IgnoreCase>
    std::size_t scanPairsAs(const unsigned char* hay, std::size_t n) const noexcept;
    static std::string excerptAt(const unsigned char* data, std::size_t at, std::size_t n);

    /// Frees the block with the alignment it was allocated with.
    struct AlignedDelete {
        void operator()(unsigned char* block) const noexcept;
    };

    std::string pattern_;
    bool caseSensitive_;
    std::size_t shift_[256] = {};
    std::vector<Probe> probes_; ///< the non-'?' bytes, rarest first
    /// Room for the bytes carried over from the block before (the text's length
    /// less one, rounded up to a cache line), a block, and one spare byte that
    /// the quick search may look at to choose its shift. Reads land on a
    /// page boundary, and the carried bytes lie just before it: the kernel
    /// copies into an aligned destination about twice as fast.
    std::unique_ptr<unsigned char[], AlignedDelete> block_;
    std::size_t carryRoom_ = 0;
};

} // namespace quarry

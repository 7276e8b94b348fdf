#pragma once

#include "engine/TextFinder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class FilteredRE2;
class RE2;
} // namespace re2

namespace quarry {

namespace posix {
class ReadableFile;
}
struct RunState;

/// Why a regular expression was refused: the engine's own words and where it stumbled.
struct RegexError {
    std::string message;  ///< as the engine words it, with the part of the pattern at fault
    std::size_t position; ///< byte offset in the pattern, 0 for its first character

    /// Returns "at character N: MESSAGE", N counted from 1.
    std::string describe() const;
};

/// Returns why `pattern` (RE2 syntax) cannot be searched for, with or without regard
/// to letter case: a syntax error, or a pattern too large for the memory a finder may
/// take. Returns nullopt when a RegexFinder can search for it.
[[nodiscard]] std::optional<RegexError> checkRegex(std::string_view pattern, bool caseSensitive);

/// Looks for a regular expression (RE2 syntax, UTF-8) in a text, line by line as grep
/// does: `^` and `$` match at the start and the end of every line, and no match spans a
/// line end. RE2 matches in time linear in the text, so no pattern can make a search run
/// away. One finder serves a whole run on one thread: its buffer is reused from text to
/// text. Not thread-safe.
///
/// The text comes in pieces (blocks of a file, or text a document yields as it is read):
/// start(), then feed() or room() and take() for each piece, then finish(). A match may
/// span pieces. A line is held until its end arrives, up to MaxLineLength bytes; in a
/// longer line a match is still found unless it is itself longer than MatchOverlap and
/// crosses the point where the line was cut.
class RegexFinder {
public:
    static constexpr std::size_t MaxLineLength = std::size_t{1} << 20;
    static constexpr std::size_t MatchOverlap = std::size_t{64} * 1024;
    static constexpr std::size_t PieceSize = TextFinder::BlockSize;

    /// Prepares a search for `pattern`. A pattern that checkRegex() refuses finds nothing.
    RegexFinder(std::string_view pattern, bool caseSensitive);
    ~RegexFinder();
    RegexFinder(const RegexFinder&) = delete;
    RegexFinder& operator=(const RegexFinder&) = delete;

    /// Whether the pattern compiled.
    bool valid() const noexcept;

    /// Begins a new text.
    void start() noexcept;
    /// Room for the next piece, PieceSize bytes; take() then says how many were written.
    char* room();
    /// Takes the first `count` bytes written into room(). Returns the excerpt of the first
    /// match when one is found in the lines now complete, else nullopt.
    std::optional<std::string> take(std::size_t count);
    /// Copies `piece` in and takes it, as room() and take() would.
    std::optional<std::string> feed(std::string_view piece);
    /// Ends the text: its last line (one without a line end) is searched too. Returns the
    /// excerpt of a match there, else nullopt.
    std::optional<std::string> finish();

    /// Reads `file` from its current offset until a match is found or the data ends, as
    /// TextFinder::search does, with the same results: the excerpt runs from the start of
    /// the match. Leaves the file open.
    TextFinder::Result search(posix::ReadableFile& file, const RunState& run);

private:
    struct Probe;

    /// A set of probes, bit i for probes_[i].
    using ProbeSet = std::uint32_t;
    /// Up to this many probes, whether the filter passes is known for every set of them.
    static constexpr std::size_t MaxTabledProbes = 10;
    static constexpr std::size_t PageSize = 4096;

    /// Frees the buffer with the alignment it was allocated with.
    struct AlignedDelete {
        void operator()(char* block) const noexcept;
    };

    void buildProbes(const std::vector<std::string>& atoms);
    void matchProbesExactly(std::string_view run);
    void tabulateFilter();
    std::optional<std::string> searchLines(std::size_t end);
    bool mayMatch(std::size_t from, std::size_t end);
    ProbeSet allProbes() const noexcept;
    bool passes(ProbeSet found);
    bool askFilter(ProbeSet found);
    void keepFrom(std::size_t from);

    std::unique_ptr<re2::FilteredRE2> filter_;
    const re2::RE2* regex_ = nullptr;
    bool caseSensitive_;
    std::vector<Probe> probes_;
    std::size_t atomCount_ = 0;
    bool probesFoldRisk_ = false; ///< a probe holds a letter that a non-ASCII one folds to

    std::vector<bool> passTable_; ///< by ProbeSet, when there are few enough probes
    std::vector<int> atoms_;      ///< reused from question to question
    std::vector<int> passing_;

    /// [context byte] [held line] [new piece] [one spare byte for the literal search].
    std::unique_ptr<char[], AlignedDelete> buffer_;
    std::size_t capacity_ = 0;
    std::size_t held_ = 0;    ///< bytes in the buffer, the context byte among them
    bool hasContext_ = false; ///< buffer_[0] is the byte before the held text
};

} // namespace quarry

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarry {

struct RunState;

/// The text taken out of one document, as one UTF-8 string, with the limits
/// that keep a hostile document from holding memory or the run: at most
/// MaxLength bytes of text, at most MaxUnpacked bytes unpacked from its parts
/// to get it, and the run's stop request, which every reader asks through
/// keepGoing() between its steps.
class DocumentText {
public:
    /// The most text kept from one document; the rest is not searched. Each
    /// thread that tests files may hold this much at once.
    static constexpr std::size_t MaxLength = std::size_t{64} << 20;
    /// The most bytes unpacked (decompressed parts, XML markup) for one document.
    static constexpr std::uint64_t MaxUnpacked = std::uint64_t{1} << 30;

    explicit DocumentText(const RunState& run) : run_(run) {}

    /// Appends text, cut at MaxLength.
    void append(std::string_view text);
    void append(char c);
    /// Appends a line end unless the text is empty or already ends a line, so
    /// that paragraphs never run into one another.
    void endLine();
    /// Counts bytes unpacked on the way to the text.
    void countUnpacked(std::size_t bytes) noexcept { unpacked_ += bytes; }

    /// Whether reading should go on: false once the text is full, too much
    /// has been unpacked, or the run is asked to stop.
    bool keepGoing() const noexcept;
    /// Whether the run is asked to stop (the text is then of no use).
    bool stopping() const noexcept;

    /// The text so far. Its terminating NUL may be read.
    const std::string& text() const noexcept { return text_; }
    /// Empties the text for the next document, keeping its memory.
    void clear() noexcept;

private:
    const RunState& run_;
    std::string text_;
    std::uint64_t unpacked_ = 0;
};

} // namespace quarry

#include "engine/TextFinder.h"

#include "engine/AsciiCase.h"
#include "engine/FrequencyRank.h"
#include "engine/RunState.h"
#include "platform/posix/ReadableFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarry {

namespace {

unsigned char foldByte(unsigned char c) noexcept {
    return static_cast<unsigned char>(foldAscii(static_cast<char>(c)));
}

// How often a byte of the folded pattern occurs in the data it is compared
// with: without case sensitivity 'E' stands for both 'E' and 'e'.
std::uint32_t rankOf(unsigned char c, bool caseSensitive) {
    std::uint32_t rank = FrequencyRank[c];
    if (!caseSensitive && c >= 'A' && c <= 'Z')
        rank += FrequencyRank[c + ('a' - 'A')];
    return rank;
}

} // namespace

TextFinder::TextFinder(std::string_view text, bool caseSensitive)
    : pattern_(text), caseSensitive_(caseSensitive) {
    if (!caseSensitive_)
        std::transform(pattern_.begin(), pattern_.end(), pattern_.begin(), foldAscii);
    buildTables();
}

TextFinder::~TextFinder() = default;

void TextFinder::buildTables() {
    const std::size_t length = pattern_.size();
    std::fill(std::begin(shift_), std::end(shift_), length + 1);
    std::size_t lastWildcard = length;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(pattern_[i]);
        if (c == '?') {
            lastWildcard = i;
            continue;
        }
        shift_[c] = length - i;
        probes_.push_back({c, i});
    }
    // A '?' matches whatever byte lands on it, so no shift may jump past it.
    if (lastWildcard < length) {
        const std::size_t limit = length - lastWildcard;
        for (auto& s : shift_)
            s = std::min(s, limit);
    }
    std::stable_sort(probes_.begin(), probes_.end(), [this](Probe a, Probe b) {
        const auto rankA = rankOf(a.byte, caseSensitive_);
        const auto rankB = rankOf(b.byte, caseSensitive_);
        return rankA != rankB ? rankA < rankB : a.position > b.position;
    });
}

// Quick search: memchr finds the next place of the rarest byte, the other bytes
// are compared rarest first, and the byte just after the window chooses the
// shift. hay[n] must be readable.
std::size_t TextFinder::scan(const unsigned char* hay, std::size_t n) const noexcept {
    const std::size_t length = pattern_.size();
    if (length == 0 || n < length)
        return std::string_view::npos;
    if (probes_.empty())
        return 0;
    if (probes_.size() >= 2)
        return caseSensitive_ ? scanPairsAs<false>(hay, n) : scanPairsAs<true>(hay, n);
    return caseSensitive_ ? scanAs<false>(hay, n) : scanAs<true>(hay, n);
}

namespace {

/// The other case of a folded byte: the lower-case letter of an upper-case one, else
/// the byte itself.
unsigned char otherCase(unsigned char folded) noexcept {
    return folded >= 'A' && folded <= 'Z' ? static_cast<unsigned char>(folded + ('a' - 'A'))
                                          : folded;
}

#if defined(__SSE2__)
/// Bytes of `data[0, 16)` equal to `byte`, or with case ignored to `other` too, as a
/// vector of all-ones bytes.
template <bool IgnoreCase>
__m128i equalBytes(const unsigned char* data, __m128i byte, __m128i other) noexcept {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i equal = _mm_cmpeq_epi8(v, byte);
    return IgnoreCase ? _mm_or_si128(equal, _mm_cmpeq_epi8(v, other)) : equal;
}
#endif

} // namespace

// The two rarest bytes of the text are looked for together, 32 places at a time: a
// place is compared whole only where both stand at their distance. With one rare byte
// alone, a text like "_nozzle" stops at every "z" of "size".
template <bool IgnoreCase>
std::size_t TextFinder::scanPairsAs(const unsigned char* hay, std::size_t n) const noexcept {
    const std::size_t lastStart = n - pattern_.size();
    auto at = [hay](std::size_t i) { return IgnoreCase ? foldByte(hay[i]) : hay[i]; };
    auto matchesAt = [&](std::size_t s) {
        return std::all_of(probes_.begin(), probes_.end(),
                           [&](Probe p) { return at(s + p.position) == p.byte; });
    };
    std::size_t s = 0;
#if defined(__SSE2__)
    constexpr std::size_t Step = 32;
    const Probe first = probes_[0];
    const Probe second = probes_[1];
    const __m128i firstByte = _mm_set1_epi8(static_cast<char>(first.byte));
    const __m128i firstOther = _mm_set1_epi8(static_cast<char>(otherCase(first.byte)));
    const __m128i secondByte = _mm_set1_epi8(static_cast<char>(second.byte));
    const __m128i secondOther = _mm_set1_epi8(static_cast<char>(otherCase(second.byte)));
    const auto places = [&](const unsigned char* from) {
        const __m128i both =
            _mm_and_si128(equalBytes<IgnoreCase>(from + first.position, firstByte, firstOther),
                          equalBytes<IgnoreCase>(from + second.position, secondByte, secondOther));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(both));
    };
    // Every load stays inside hay[0, n).
    const std::size_t reach = std::max(first.position, second.position) + Step;
    for (; s + reach <= n; s += Step) {
        std::uint32_t candidates = places(hay + s) | places(hay + s + 16) << 16U;
        while (candidates != 0) {
            const std::size_t place = s + static_cast<std::size_t>(std::countr_zero(candidates));
            if (place > lastStart)
                return std::string_view::npos;
            if (matchesAt(place))
                return place;
            candidates &= candidates - 1;
        }
    }
#endif
    for (; s <= lastStart; ++s) {
        if (matchesAt(s))
            return s;
    }
    return std::string_view::npos;
}

// Without case the data is folded byte by byte as it is compared, never
// copied; a letter as the rarest byte is looked for in both cases at once.
template <bool IgnoreCase>
std::size_t TextFinder::scanAs(const unsigned char* hay, std::size_t n) const noexcept {
    const std::size_t length = pattern_.size();
    const Probe first = probes_.front();
    const unsigned char upper = first.byte;
    const unsigned char lower = IgnoreCase && upper >= 'A' && upper <= 'Z'
                                    ? static_cast<unsigned char>(upper + ('a' - 'A'))
                                    : upper;
    const std::size_t lastStart = n - length;
    // Every search for the rarest byte ends here, so a place found once stays
    // valid until the window has passed it.
    const unsigned char* const end = hay + lastStart + first.position + 1;
    const unsigned char* nextUpper = nullptr;
    const unsigned char* nextLower = nullptr;
    auto findFrom = [end](const unsigned char* from, unsigned char byte) {
        const void* hit = std::memchr(from, byte, static_cast<std::size_t>(end - from));
        return hit != nullptr ? static_cast<const unsigned char*>(hit) : end;
    };
    auto at = [hay](std::size_t i) { return IgnoreCase ? foldByte(hay[i]) : hay[i]; };

    std::size_t s = 0;
    while (s <= lastStart) {
        const unsigned char* from = hay + s + first.position;
        if (nextUpper < from)
            nextUpper = findFrom(from, upper);
        const unsigned char* hit = nextUpper;
        if (lower != upper) {
            if (nextLower < from)
                nextLower = findFrom(from, lower);
            hit = std::min(hit, nextLower);
        }
        if (hit == end)
            return std::string_view::npos;
        s = static_cast<std::size_t>(hit - hay) - first.position;
        const bool all = std::all_of(probes_.begin() + 1, probes_.end(),
                                     [&](Probe p) { return at(s + p.position) == p.byte; });
        if (all)
            return s;
        s += shift_[at(s + length)];
    }
    return std::string_view::npos;
}

std::string TextFinder::excerptAt(const unsigned char* data, std::size_t at, std::size_t n) {
    const unsigned char* begin = data + at;
    const unsigned char* end = begin + std::min(MaxExcerptLength, n - at);
    const unsigned char* stop = std::find_if(
        begin, end, [](unsigned char c) { return c == '\0' || c == '\r' || c == '\n'; });
    return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(stop - begin)};
}

TextFinder::Result TextFinder::search(posix::ReadableFile& file, const RunState& run) {
    if (pattern_.empty())
        return {};
    const std::size_t carryMax = pattern_.size() - 1;
    if (!block_)
        allocateBlock(carryMax);
    unsigned char* const readAt = block_.get() + carryRoom_;
    std::size_t kept = 0;
    for (;;) {
        if (run.stopping())
            return {Status::Stopped, {}, 0};
        const ErrnoOr<std::size_t> read = file.read(readAt, BlockSize);
        if (!read.ok())
            return {Status::ReadError, {}, read.error()};
        const std::size_t got = read.value();
        if (got == 0)
            return {};
        unsigned char* const data = readAt - kept;
        const std::size_t n = kept + got;
        data[n] = 0;
        const std::size_t at = scan(data, n);
        if (at != std::string_view::npos)
            return {Status::Found, excerptAt(data, at, n), 0};
        // Keep the tail that could begin an occurrence ending in the next block.
        kept = std::min(carryMax, n);
        std::memmove(readAt - kept, data + n - kept, kept);
    }
}

std::optional<std::string> TextFinder::find(const std::string& text) const {
    if (pattern_.empty())
        return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(text.c_str());
    const std::size_t at = scan(data, text.size());
    if (at == std::string_view::npos)
        return std::nullopt;
    return excerptAt(data, at, text.size());
}

void TextFinder::allocateBlock(std::size_t carryMax) {
    carryRoom_ = (carryMax + CacheLine - 1) / CacheLine * CacheLine;
    const std::size_t bytes = (carryRoom_ + BlockSize + 1 + PageSize - 1) / PageSize * PageSize;
    block_.reset(static_cast<unsigned char*>(::operator new[](bytes, std::align_val_t{PageSize})));
}

void TextFinder::AlignedDelete::operator()(unsigned char* block) const noexcept {
    ::operator delete[](block, std::align_val_t{PageSize});
}

} // namespace quarry

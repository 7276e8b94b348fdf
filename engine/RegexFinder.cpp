#include "engine/RegexFinder.h"

#include "engine/AsciiCase.h"
#include "engine/RunState.h"
#include "platform/posix/ReadableFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <re2/filtered_re2.h>
#include <re2/re2.h>

namespace quarry {

namespace {

/// Atoms shorter than this tell too little to be worth a pass over the text.
constexpr int MinAtomLength = 3;
/// Atoms that share at least this long a start are looked for by that start alone.
constexpr std::size_t SharedStartLength = 4;

RE2::Options optionsFor(bool caseSensitive) {
    RE2::Options options;
    options.set_log_errors(false);
    options.set_case_sensitive(caseSensitive);
    // Lines are matched one by one, as grep does: no match takes in a line end.
    options.set_never_nl(true);
    return options;
}

/// Multi-line mode, so that ^ and $ match at every line end. A group of its own keeps the
/// user's pattern whole.
std::string multiLine(std::string_view pattern) {
    return "(?m:" + std::string(pattern) + ")";
}

/// The index of the last character of the class opening at pattern[i] == '[': a ']'
/// right after the '[' (or "[^") is a member, not the end.
std::size_t classOpeningEnd(std::string_view pattern, std::size_t i) {
    if (i + 1 < pattern.size() && pattern[i + 1] == '^') {
        ++i;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == ']') {
        ++i;
    }
    return i;
}

/// The first ')' that closes no group: parentheses escaped or in a class do not count.
std::size_t unmatchedParenthesis(std::string_view pattern) {
    int depth = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            inClass = true;
            i = classOpeningEnd(pattern, i);
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth < 0) {
            return i;
        }
    }
    return 0;
}

/// Where in the pattern the error lies. RE2 names the piece at fault but not its place;
/// the piece is found again in the pattern, or known from the kind of error.
std::size_t errorPosition(std::string_view pattern, const RE2& refused) {
    switch (refused.error_code()) {
    case RE2::ErrorMissingParen:
        return pattern.size();
    case RE2::ErrorUnexpectedParen:
        return unmatchedParenthesis(pattern);
    case RE2::ErrorTrailingBackslash:
        return pattern.empty() ? 0 : pattern.size() - 1;
    default:
        break;
    }
    const std::size_t at = pattern.find(refused.error_arg());
    return at == std::string_view::npos ? 0 : at;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t sharedStart(std::string_view a, std::string_view b) {
    const auto [endA, endB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(endA - a.begin());
}

bool isQuantifier(char c) {
    return c == '?' || c == '*' || c == '+' || c == '{';
}

/// The escapes of a letter that stand for a class or a position and end there.
constexpr std::string_view OneLetterEscapes = "sSdDwWbBAzntrfva";

/// Whether `c`, written bare at the top level of a pattern, stands for itself.
bool isPlainCharacter(char c) {
    constexpr std::string_view Special = "\\.+*?()|[]{}^$";
    return static_cast<unsigned char>(c) < 0x80 && Special.find(c) == std::string_view::npos;
}

/// The longest run of characters that every match of the case-sensitive `pattern` holds
/// exactly as written, or "" when none is known. Only runs at the top level of a pattern
/// with no alternation there count; a run ends at a group, a class, an anchor, an escape
/// other than one of punctuation, and before a character a quantifier may drop. A
/// pattern with flags ("(?i)") gives none.
std::string exactRequiredRun(std::string_view pattern) {
    std::string longest;
    std::string run;
    const auto endRun = [&] {
        if (run.size() > longest.size()) {
            longest = run;
        }
        run.clear();
    };
    int depth = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool escaped = c == '\\' && i + 1 < pattern.size();
        if (inClass) {
            i += escaped ? 1 : 0;
            inClass = escaped || c != ']';
            continue;
        }
        if (c == '(' && i + 1 < pattern.size() && pattern[i + 1] == '?' &&
            !(i + 2 < pattern.size() && pattern[i + 2] == ':')) {
            return {}; // flags, or a named group: not worth telling apart
        }
        char literal = 0;
        if (escaped) {
            const char next = pattern[++i];
            if (std::isalnum(static_cast<unsigned char>(next)) == 0) {
                literal = static_cast<unsigned char>(next) < 0x80 ? next : '\0';
            } else if (OneLetterEscapes.find(next) == std::string_view::npos) {
                return {}; // \x41, \101, \pL, \Q..\E: longer than they look
            }
        } else if (c == '{') {
            // A count, not characters of the text.
            const auto close = pattern.find('}', i);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (depth == 0 && isPlainCharacter(c)) {
            literal = c;
        } else if (c == '|' && depth == 0) {
            return {};
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == '[') {
            inClass = true;
            i = classOpeningEnd(pattern, i);
        }
        if (literal == 0 || depth != 0) {
            endRun();
            continue;
        }
        const char after = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (after == '+') {
            run.push_back(literal); // at least once, but what follows is not next to it
            endRun();
        } else if (isQuantifier(after)) {
            endRun();
        } else {
            run.push_back(literal);
        }
    }
    endRun();
    return longest;
}

/// The excerpt rule of the text test: from `at`, up to the first NUL, CR or LF, at most
/// TextFinder::MaxExcerptLength bytes and never past `end`.
std::string excerpt(const char* at, const char* end) {
    const char* last = at + std::min<std::size_t>(TextFinder::MaxExcerptLength,
                                                  static_cast<std::size_t>(end - at));
    const char* stop =
        std::find_if(at, last, [](char c) { return c == '\0' || c == '\r' || c == '\n'; });
    return {at, static_cast<std::size_t>(stop - at)};
}

} // namespace

std::string RegexError::describe() const {
    return "at character " + std::to_string(position + 1) + ": " + message;
}

std::optional<RegexError> checkRegex(std::string_view pattern, bool caseSensitive) {
    // The pattern alone, so that the error speaks of what the user wrote; then as it is
    // searched for, which may be larger.
    const RE2 alone(re2::StringPiece(pattern.data(), pattern.size()), optionsFor(caseSensitive));
    if (!alone.ok()) {
        return RegexError{alone.error(), errorPosition(pattern, alone)};
    }
    const RE2 searched(multiLine(pattern), optionsFor(caseSensitive));
    if (!searched.ok()) {
        return RegexError{searched.error(), 0};
    }
    return std::nullopt;
}

/// A literal that every match needs (or one of several that some match needs), looked for
/// before the regular expression runs: most texts lack it, and a literal search is many
/// times faster.
struct RegexFinder::Probe {
    std::unique_ptr<TextFinder> literal; ///< case ignored: the atoms are lower-cased
    std::vector<int> atoms;              ///< the atoms its presence stands for
};

RegexFinder::RegexFinder(std::string_view pattern, bool caseSensitive)
    : filter_(std::make_unique<re2::FilteredRE2>(MinAtomLength)), caseSensitive_(caseSensitive) {
    int id = 0;
    const std::string whole = multiLine(pattern);
    if (filter_->Add(whole, optionsFor(caseSensitive), &id) != RE2::NoError) {
        return;
    }
    std::vector<std::string> atoms;
    filter_->Compile(&atoms);
    regex_ = &filter_->GetRE2(id);
    buildProbes(atoms);
    if (caseSensitive_) {
        matchProbesExactly(exactRequiredRun(pattern));
    }
    tabulateFilter();
}

RegexFinder::~RegexFinder() = default;

bool RegexFinder::valid() const noexcept {
    return regex_ != nullptr;
}

// The filter's atoms are lower-cased, so they are looked for without case. An atom that
// is not ASCII is taken as present: the literal search folds ASCII letters only. Atoms
// with a long common start (the filter spells out "ab[0-9]" as ten atoms) are looked for
// by that start once.
void RegexFinder::buildProbes(const std::vector<std::string>& atoms) {
    atomCount_ = atoms.size();
    std::vector<int> order;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        if (isAscii(atoms[i])) {
            order.push_back(static_cast<int>(i));
        }
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return atoms[a] < atoms[b]; });
    for (std::size_t i = 0; i < order.size();) {
        std::string_view start = atoms[order[i]];
        std::size_t j = i + 1;
        while (j < order.size()) {
            const std::size_t shared = sharedStart(start, atoms[order[j]]);
            if (shared < SharedStartLength) {
                break;
            }
            start = start.substr(0, shared);
            ++j;
        }
        Probe probe{std::make_unique<TextFinder>(start, false),
                    std::vector<int>(order.begin() + static_cast<std::ptrdiff_t>(i),
                                     order.begin() + static_cast<std::ptrdiff_t>(j))};
        // Without case, RE2 lets the Kelvin sign match k and the long s match s.
        if (!caseSensitive_ && start.find_first_of("ks") != std::string_view::npos) {
            probesFoldRisk_ = true;
        }
        probes_.push_back(std::move(probe));
        i = j;
    }
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        if (!isAscii(atoms[i])) {
            probes_.push_back({nullptr, {static_cast<int>(i)}});
        }
    }
    // Those taken as present come first; then the longest, which are the likeliest to be
    // missing and so to settle the question after one pass.
    std::stable_sort(probes_.begin(), probes_.end(), [](const Probe& a, const Probe& b) {
        const std::size_t lengthA = a.literal ? a.literal->pattern().size() : SIZE_MAX;
        const std::size_t lengthB = b.literal ? b.literal->pattern().size() : SIZE_MAX;
        return lengthA > lengthB;
    });
}

// The filter's atoms are lower-cased even where the pattern is matched with case. A probe
// that is part of a run every match holds as written is looked for as written: where that
// is missing no match can be, and a search with case is the faster one.
void RegexFinder::matchProbesExactly(std::string_view run) {
    if (run.empty()) {
        return;
    }
    // As the probes hold their text: folded.
    std::string folded(run);
    std::transform(folded.begin(), folded.end(), folded.begin(), foldAscii);
    for (Probe& probe : probes_) {
        if (probe.literal == nullptr) {
            continue;
        }
        const std::string_view text = probe.literal->pattern();
        if (const auto at = folded.find(text); at != std::string::npos) {
            probe.literal = std::make_unique<TextFinder>(run.substr(at, text.size()), true);
        }
    }
}

void RegexFinder::start() noexcept {
    held_ = 0;
    hasContext_ = false;
}

// The first piece of a text lands on a page boundary: the kernel copies into an aligned
// destination about twice as fast.
char* RegexFinder::room() {
    const std::size_t needed = held_ + PieceSize + 1;
    if (capacity_ < needed) {
        const std::size_t capacity = (needed + PageSize - 1) / PageSize * PageSize;
        std::unique_ptr<char[], AlignedDelete> grown(
            static_cast<char*>(::operator new[](capacity, std::align_val_t{PageSize})));
        if (held_ > 0) {
            std::memcpy(grown.get(), buffer_.get(), held_);
        }
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    return buffer_.get() + held_;
}

void RegexFinder::AlignedDelete::operator()(char* block) const noexcept {
    ::operator delete[](block, std::align_val_t{PageSize});
}

std::optional<std::string> RegexFinder::take(std::size_t count) {
    const std::size_t before = held_;
    held_ += count;
    if (regex_ == nullptr || count == 0) {
        return std::nullopt;
    }
    const char* data = buffer_.get();
    const void* lastEnd = ::memrchr(data + before, '\n', count);
    if (lastEnd != nullptr) {
        const auto end = static_cast<std::size_t>(static_cast<const char*>(lastEnd) - data);
        auto found = searchLines(end);
        // The line end stays as the context of the next line's start.
        keepFrom(end);
        return found;
    }
    if (held_ < MaxLineLength) {
        return std::nullopt;
    }
    // A line this long is searched as far as it came, all but its last byte, which says
    // whether $ or \b hold before it; the search goes on with its tail.
    auto found = searchLines(held_ - 1);
    keepFrom(held_ - 1 - MatchOverlap - 1);
    return found;
}

std::optional<std::string> RegexFinder::feed(std::string_view piece) {
    while (!piece.empty()) {
        const std::size_t count = std::min(piece.size(), PieceSize);
        std::memcpy(room(), piece.data(), count);
        piece.remove_prefix(count);
        if (auto found = take(count)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RegexFinder::finish() {
    const std::size_t from = hasContext_ ? 1 : 0;
    if (regex_ == nullptr || held_ <= from) {
        return std::nullopt;
    }
    return searchLines(held_);
}

// Searches the held bytes from after the context byte up to `end`; the bytes around them
// are the context of ^, $ and \b.
std::optional<std::string> RegexFinder::searchLines(std::size_t end) {
    const std::size_t from = hasContext_ ? 1 : 0;
    if (end < from || !mayMatch(from, end)) {
        return std::nullopt;
    }
    const re2::StringPiece text(buffer_.get(), held_);
    re2::StringPiece match;
    if (!regex_->Match(text, from, end, RE2::UNANCHORED, &match, 1)) {
        return std::nullopt;
    }
    return excerpt(match.data(), buffer_.get() + held_);
}

// Whether the filter lets a match through, given the probes found in buffer[from, end).
bool RegexFinder::mayMatch(std::size_t from, std::size_t end) {
    if (atomCount_ == 0) {
        return true; // the filter knows no literal every match needs
    }
    const auto* data = reinterpret_cast<const unsigned char*>(buffer_.get()) + from;
    const std::size_t length = end - from;
    if (probesFoldRisk_ && (std::memchr(data, 0xE2, length) != nullptr ||
                            std::memchr(data, 0xC5, length) != nullptr)) {
        return true; // the Kelvin sign or the long s may be there
    }
    // The byte after `end` is held, or is the spare byte of the buffer.
    // Probes past the tabled ones are taken as present, never looked for.
    ProbeSet found = 0;
    ProbeSet unknown = allProbes();
    for (std::size_t i = 0; i < std::min(probes_.size(), MaxTabledProbes); ++i) {
        const Probe& probe = probes_[i];
        const ProbeSet bit = ProbeSet{1} << i;
        unknown &= ~bit;
        if (probe.literal == nullptr ||
            probe.literal->find(data, length) != std::string_view::npos) {
            found |= bit;
            if (passes(found)) {
                return true;
            }
        } else if (!passes(found | unknown)) {
            return false; // not even with every probe still to look for
        }
    }
    return passes(found);
}

RegexFinder::ProbeSet RegexFinder::allProbes() const noexcept {
    return probes_.size() >= MaxTabledProbes ? ~ProbeSet{0} : (ProbeSet{1} << probes_.size()) - 1;
}

// Whether the filter lets a match through with the atoms of the probes in `found`. For a
// few probes the answers are worked out once, for every set of them.
bool RegexFinder::passes(ProbeSet found) {
    if (!passTable_.empty()) {
        return passTable_[found & allProbes()];
    }
    return askFilter(found);
}

bool RegexFinder::askFilter(ProbeSet found) {
    atoms_.clear();
    for (std::size_t i = 0; i < probes_.size(); ++i) {
        if (i >= MaxTabledProbes || (found & (ProbeSet{1} << i)) != 0) {
            atoms_.insert(atoms_.end(), probes_[i].atoms.begin(), probes_[i].atoms.end());
        }
    }
    filter_->AllPotentials(atoms_, &passing_);
    return !passing_.empty();
}

void RegexFinder::tabulateFilter() {
    if (probes_.size() > MaxTabledProbes) {
        return;
    }
    passTable_.resize(std::size_t{1} << probes_.size());
    for (std::size_t set = 0; set < passTable_.size(); ++set) {
        passTable_[set] = askFilter(static_cast<ProbeSet>(set));
    }
}

// Keeps the held bytes from `from` on, the first of them as context only.
void RegexFinder::keepFrom(std::size_t from) {
    std::memmove(buffer_.get(), buffer_.get() + from, held_ - from);
    held_ -= from;
    hasContext_ = true;
}

TextFinder::Result RegexFinder::search(posix::ReadableFile& file, const RunState& run) {
    using Status = TextFinder::Status;
    if (regex_ == nullptr) {
        return {};
    }
    start();
    for (;;) {
        if (run.stopping()) {
            return {Status::Stopped, {}, 0};
        }
        const ErrnoOr<std::size_t> read = file.read(room(), PieceSize);
        if (!read.ok()) {
            return {Status::ReadError, {}, read.error()};
        }
        auto found = read.value() == 0 ? finish() : take(read.value());
        if (found) {
            return {Status::Found, std::move(*found), 0};
        }
        if (read.value() == 0) {
            return {};
        }
    }
}

} // namespace quarry

/*
 * Matches names against a '*' and '?' pattern without regard to case. The constructor decodes the
 * pattern as UTF-8 into folded characters, keeps a byte copy when all of them are ASCII, and sorts
 * the pattern into a shape. matches settles Everything and Nothing at once. It sends all-ASCII
 * names to byte comparisons chosen by shape, and decodes any other name character by character.
 * Both general matchers backtrack only to the last '*'.
 */
#include "engine/WildcardPattern.h"

#include "engine/AsciiCase.h"
#include "engine/CaseFolding.h"
#include "engine/Utf8Decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quarry {

namespace {

bool equalFolded(std::string_view folded, std::string_view name) noexcept {
    return folded.size() == name.size() &&
           std::equal(folded.begin(), folded.end(), name.begin(),
                      [](char f, char n) { return f == foldAscii(n); });
}

bool isWildcard(char32_t c) {
    return c == '*' || c == '?';
}

// Eight bytes at a time: names are short, and this runs for every entry.
bool isAscii(std::string_view text) noexcept {
    // OR-ing every byte into seen and testing each lane's high bit gives one test for the whole
    // name; memcpy reads unaligned words without breaking aliasing rules.
    constexpr std::uint64_t HighBits = 0x8080808080808080ULL;
    const char* p = text.data();
    std::size_t left = text.size();
    std::uint64_t seen = 0;
    for (; left >= sizeof(std::uint64_t); left -= sizeof(std::uint64_t), p += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        seen |= word;
    }
    for (; left > 0; --left, ++p)
        seen |= static_cast<unsigned char>(*p);
    return (seen & HighBits) == 0;
}

} // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) {
    for (std::size_t at = 0; at < pattern.size();) {
        const DecodedCharacter c = decodeUtf8(pattern, at);
        folded_.push_back(foldCase(c.value));
        at += c.length;
    }
    // Decided on folded values; when true, asciiFolded_ holds the same characters as single bytes,
    // folded once more by foldAscii.
    asciiPattern_ = std::all_of(folded_.begin(), folded_.end(), [](char32_t c) { return c < 0x80; });
    if (asciiPattern_) {
        for (const char32_t c : folded_)
            asciiFolded_.push_back(foldAscii(static_cast<char>(c)));
    }

    const auto first = folded_.begin();
    const auto last = folded_.end();
    if (folded_.empty()) {
        shape_ = Shape::Nothing;
    } else if (pattern == "*.*" || std::all_of(first, last, [](char32_t c) { return c == '*'; })) {
        shape_ = Shape::Everything;
    } else if (!asciiPattern_) {
        shape_ = Shape::General;
    } else if (std::none_of(first, last, isWildcard)) {
        shape_ = Shape::Literal;
    } else if (folded_.front() == '*' && std::none_of(first + 1, last, isWildcard)) {
        shape_ = Shape::Suffix;
        asciiFolded_.erase(0, 1);
    } else if (folded_.back() == '*' && std::none_of(first, last - 1, isWildcard)) {
        shape_ = Shape::Prefix;
        asciiFolded_.pop_back();
    }
}

bool WildcardPattern::matches(std::string_view name) const noexcept {
    switch (shape_) {
    case Shape::Everything:
        return true;
    case Shape::Nothing:
        return false;
    default:
        break;
    }
    // An ASCII name against a non-ASCII pattern fails without further work; any name with a high
    // byte is decoded against folded_.
    if (isAscii(name))
        return asciiPattern_ && matchesAscii(name);
    return matchesCharacters(name);
}

bool WildcardPattern::matchesAscii(std::string_view name) const noexcept {
    switch (shape_) {
    case Shape::Literal:
        return equalFolded(asciiFolded_, name);
    case Shape::Suffix:
        return name.size() >= asciiFolded_.size() &&
               equalFolded(asciiFolded_, name.substr(name.size() - asciiFolded_.size()));
    case Shape::Prefix:
        return name.size() >= asciiFolded_.size() &&
               equalFolded(asciiFolded_, name.substr(0, asciiFolded_.size()));
    default:
        return matchesAsciiGeneral(name);
    }
}

// Greedy matching with one backtrack point: on a mismatch the last '*' takes one
// more byte. Linear in practice, never exponential.
bool WildcardPattern::matchesAsciiGeneral(std::string_view name) const noexcept {
    const std::string& pattern = asciiFolded_;
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = std::string::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        // For "a*c" against "abcbc", the 'c' first meets offset 2, then the left-over "bc" sends p
        // back past the '*' until the '*' has taken "bcb" and the last 'c' ends both.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == foldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// The same matching by characters, decoded from the name as it goes: n and
// starN are byte offsets into the name, p and starP indexes of characters.
bool WildcardPattern::matchesCharacters(std::string_view name) const noexcept {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = std::string::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < folded_.size() && folded_[p] == '*') {
            starP = p++;
            starN = n;
            // A '*' takes nothing yet, so the name is not decoded for it.
            continue;
        }
        const DecodedCharacter c = decodeUtf8(name, n);
        if (p < folded_.size() && (folded_[p] == '?' || folded_[p] == foldCase(c.value))) {
            ++p;
            n += c.length;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            // Backtracking steps by a whole decoded character, never into the middle of one, and
            // an invalid byte counts as one character for '?' too.
            starN += decodeUtf8(name, starN).length;
            n = starN;
        } else {
            return false;
        }
    }
    while (p < folded_.size() && folded_[p] == '*')
        ++p;
    return p == folded_.size();
}

} // namespace quarry

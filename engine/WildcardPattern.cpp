#include "engine/WildcardPattern.h"

#include "engine/AsciiCase.h"

#include <algorithm>

namespace quarry {

namespace {

bool equalFolded(std::string_view folded, std::string_view name) noexcept {
    return folded.size() == name.size() &&
           std::equal(folded.begin(), folded.end(), name.begin(),
                      [](char f, char n) { return f == foldAscii(n); });
}

bool isWildcard(char c) {
    return c == '*' || c == '?';
}

} // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) : folded_(pattern) {
    for (char& c : folded_)
        c = foldAscii(c);

    if (pattern.empty()) {
        shape_ = Shape::Nothing;
    } else if (pattern == "*.*" || pattern.find_first_not_of('*') == std::string_view::npos) {
        shape_ = Shape::Everything;
    } else if (std::none_of(pattern.begin(), pattern.end(), isWildcard)) {
        shape_ = Shape::Literal;
    } else if (pattern.front() == '*' &&
               std::none_of(pattern.begin() + 1, pattern.end(), isWildcard)) {
        shape_ = Shape::Suffix;
        folded_.erase(0, 1);
    } else if (pattern.back() == '*' &&
               std::none_of(pattern.begin(), pattern.end() - 1, isWildcard)) {
        shape_ = Shape::Prefix;
        folded_.pop_back();
    }
}

bool WildcardPattern::matches(std::string_view name) const noexcept {
    switch (shape_) {
    case Shape::Everything:
        return true;
    case Shape::Nothing:
        return false;
    case Shape::Literal:
        return equalFolded(folded_, name);
    case Shape::Suffix:
        return name.size() >= folded_.size() &&
               equalFolded(folded_, name.substr(name.size() - folded_.size()));
    case Shape::Prefix:
        return name.size() >= folded_.size() &&
               equalFolded(folded_, name.substr(0, folded_.size()));
    case Shape::General:
        break;
    }
    return matchesGeneral(name);
}

// Greedy matching with one backtrack point: on a mismatch the last '*' takes one
// more byte. Linear in practice, never exponential.
bool WildcardPattern::matchesGeneral(std::string_view name) const noexcept {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < folded_.size() && folded_[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < folded_.size() && (folded_[p] == '?' || folded_[p] == foldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < folded_.size() && folded_[p] == '*')
        ++p;
    return p == folded_.size();
}

} // namespace quarry

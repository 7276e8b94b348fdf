#include "platform/profile/ProfileText.h"

#include "platform/base/Trimmed.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

namespace quarry {

namespace {

constexpr std::string_view HexPrefix = "hex:";
constexpr std::string_view ByteArrayPrefix = "@ByteArray(";
/// What lines are trimmed of: a file written elsewhere may end its lines in \r.
constexpr std::string_view LineBlanks = " \t\r";

/// The name of a `[section]` line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line, LineBlanks);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
        return std::nullopt;
    }
    return trimmed(line.substr(1, line.size() - 2), LineBlanks);
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

/// The key and raw value of a `key=value` line; comments and other lines give nothing.
std::optional<Entry> entryOf(std::string_view line) {
    const std::string_view content = trimmed(line, LineBlanks);
    if (content.empty() || content.front() == ';' || content.front() == '#') {
        return std::nullopt;
    }
    const auto equals = content.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return std::nullopt;
    }
    return Entry{trimmed(content.substr(0, equals), LineBlanks),
                 trimmed(content.substr(equals + 1), LineBlanks)};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> decodeHex(std::string_view digits) {
    if (digits.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexDigit(digits[i]);
        const int low = hexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

/// Reads the digits of a numeric escape (\x.. or \0..) from `s` at `pos`.
std::optional<unsigned> numericEscape(std::string_view s, std::size_t& pos, unsigned base) {
    unsigned value = 0;
    const std::size_t start = pos;
    while (pos < s.size()) {
        const int digit = hexDigit(s[pos]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) {
            break;
        }
        value = value * base + static_cast<unsigned>(digit);
        if (value > 0xff) {
            return std::nullopt;
        }
        ++pos;
    }
    if (pos == start && base == 16) {
        return std::nullopt;
    }
    return value;
}

/// Undoes the backslash escapes that QSettings writes into INI values.
std::optional<std::string> unescapeQSettings(std::string_view s) {
    static constexpr std::string_view simple = "abfnrtv\"'\\?";
    static constexpr std::string_view meaning = "\a\b\f\n\r\t\v\"'\\?";
    std::string bytes;
    for (std::size_t pos = 0; pos < s.size();) {
        const char c = s[pos++];
        if (c != '\\') {
            bytes.push_back(c);
            continue;
        }
        if (pos == s.size()) {
            return std::nullopt;
        }
        const char kind = s[pos++];
        std::optional<unsigned> code;
        if (kind == 'x') {
            code = numericEscape(s, pos, 16);
        } else if (kind == '0') {
            code = numericEscape(s, pos, 8);
        } else if (const auto at = simple.find(kind); at != std::string_view::npos) {
            code = static_cast<unsigned char>(meaning[at]);
        }
        if (!code) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(*code));
    }
    return bytes;
}

std::optional<std::string> decodeValue(std::string_view value) {
    if (value.starts_with(HexPrefix)) {
        return decodeHex(value.substr(HexPrefix.size()));
    }
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with(ByteArrayPrefix)) {
        if (!value.ends_with(')')) {
            return std::nullopt;
        }
        value = value.substr(ByteArrayPrefix.size(), value.size() - ByteArrayPrefix.size() - 1);
    }
    return unescapeQSettings(value);
}

std::string encodeValue(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(HexPrefix);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(digits[byte >> 4U]);
        text.push_back(digits[byte & 0x0fU]);
    }
    return text;
}

} // namespace

bool isStorableProfileName(std::string_view name, std::string_view forbidden) {
    return !name.empty() && trimmed(name, LineBlanks) == name &&
           name.find_first_of(forbidden) == std::string_view::npos && name.front() != ';' &&
           name.front() != '#' && name.front() != '[';
}

ProfileText::ProfileText(std::string text) : text_(std::move(text)) {
    // One pass with memchr: a profile of many megabytes is split in milliseconds.
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    for (const char* at = begin; at < end;) {
        const auto* newline = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* lineEnd = newline != nullptr ? newline : end;
        const std::size_t index = lines_.size();
        lines_.push_back(
            {static_cast<std::size_t>(at - begin), static_cast<std::size_t>(lineEnd - at)});
        if (sectionName(line(index))) {
            if (!sections_.empty()) {
                sections_.back().end = index;
            }
            sections_.push_back({index, index});
        }
        at = lineEnd + 1;
    }
    if (!sections_.empty()) {
        sections_.back().end = lines_.size();
    }
}

std::string_view ProfileText::line(std::size_t index) const {
    return std::string_view(text_).substr(lines_[index].offset, lines_[index].size);
}

const ProfileText::KeyIndex& ProfileText::indexOf(std::string_view application) const {
    if (const auto known = indexes_.find(application); known != indexes_.end()) {
        return known->second;
    }
    KeyIndex& index = indexes_[std::string(application)];
    bool first = true; // a section may be split over several [headers]
    for (const Section& section : sections_) {
        if (*sectionName(line(section.header)) != application) {
            continue;
        }
        if (first) {
            index.insertAt = section.header + 1;
        }
        for (std::size_t i = section.header + 1; i < section.end; ++i) {
            const std::string_view text = line(i);
            if (first && !trimmed(text, LineBlanks).empty()) {
                index.insertAt = i + 1;
            }
            if (const auto entry = entryOf(text)) {
                index.lines[entry->key].push_back(i);
            }
        }
        first = false;
    }
    return index;
}

std::optional<std::string> ProfileText::value(std::string_view application,
                                              std::string_view key) const {
    const KeyIndex& index = indexOf(application);
    const auto found = index.lines.find(key);
    if (found == index.lines.end()) {
        return std::nullopt;
    }
    for (const std::size_t i : found->second) {
        if (auto bytes = decodeValue(entryOf(line(i))->value)) {
            return bytes;
        }
    }
    return std::nullopt;
}

std::string ProfileText::withEntries(std::string_view application,
                                     std::span<const ProfileEntry> entries) const {
    // The last bytes of each key, in the order the keys first came.
    std::vector<std::pair<std::string_view, std::string_view>> wanted;
    for (const ProfileEntry& entry : entries) {
        const auto same = std::find_if(wanted.begin(), wanted.end(),
                                       [&](const auto& w) { return w.first == entry.key; });
        if (same != wanted.end()) {
            same->second = entry.bytes;
        } else {
            wanted.emplace_back(entry.key, entry.bytes);
        }
    }
    const KeyIndex& index = indexOf(application);
    std::map<std::size_t, std::string> replaced; // line → its new text
    std::set<std::size_t> dropped;               // later lines of a replaced key
    std::string added;                           // new lines of the section, each ended
    for (const auto& [key, bytes] : wanted) {
        std::string text = std::string(key) + "=" + encodeValue(bytes);
        const auto found = index.lines.find(key);
        if (found == index.lines.end()) {
            added += text;
            added += '\n';
            continue;
        }
        replaced[found->second.front()] = std::move(text);
        for (auto later = std::next(found->second.begin()); later != found->second.end(); ++later) {
            dropped.insert(*later);
        }
    }
    if (!added.empty() && !index.insertAt) {
        std::string section;
        if (!lines_.empty() && !trimmed(line(lines_.size() - 1), LineBlanks).empty()) {
            section += '\n';
        }
        section += "[" + std::string(application) + "]\n";
        added.insert(0, section);
    }
    const std::size_t insertAt = index.insertAt.value_or(lines_.size());

    std::string out;
    out.reserve(text_.size() + added.size() + 64 * replaced.size() + 2);
    // Untouched lines are copied a run at a time, with the line ends between them.
    std::size_t runStart = 0;
    const auto copyRun = [&](std::size_t runEnd) {
        if (runEnd > runStart) {
            const std::size_t from = lines_[runStart].offset;
            const std::size_t to = lines_[runEnd - 1].offset + lines_[runEnd - 1].size;
            out.append(text_, from, to - from);
            out += '\n';
        }
    };
    for (std::size_t i = 0; i <= lines_.size(); ++i) {
        const bool edited = i < lines_.size() && (replaced.contains(i) || dropped.contains(i));
        if (i == insertAt || edited || i == lines_.size()) {
            copyRun(i);
            runStart = i + (edited ? 1 : 0);
        }
        if (i == insertAt) {
            out += added;
        }
        if (const auto change = replaced.find(i); change != replaced.end()) {
            out += change->second;
            out += '\n';
        }
    }
    return out;
}

} // namespace quarry

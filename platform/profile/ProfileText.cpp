#include "platform/profile/ProfileText.h"

#include "platform/base/Trimmed.h"
#include "platform/posix/WriteAll.h"

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <unordered_map>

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

/// The lines of an open file, read a buffer at a time from its start: the memory a
/// pass takes does not grow with the file.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buffer_(std::size_t{1} << 20) {}

    /// The next line without its "\n"; nothing at the end of the file or on a failed
    /// read (then error() is set). The view lasts until the next call.
    std::optional<std::string_view> next() {
        for (;;) {
            const char* begin = buffer_.data() + start_;
            if (const auto* newline =
                    static_cast<const char*>(std::memchr(begin, '\n', end_ - start_))) {
                const std::string_view line(begin, static_cast<std::size_t>(newline - begin));
                start_ = static_cast<std::size_t>(newline - buffer_.data()) + 1;
                return line;
            }
            if (ended_) {
                if (start_ == end_) {
                    return std::nullopt;
                }
                const std::string_view last(begin, end_ - start_);
                start_ = end_;
                return last;
            }
            fill();
        }
    }

    /// The next line whose first character other than `blanks` is `first`, the lines
    /// before it passed over unread; nothing at the end of the file or on a failed read.
    /// The view lasts until the next call. A pass over lines that no one reads costs a
    /// search for one byte, not a split into lines.
    std::optional<std::string_view> nextOpeningWith(char first, std::string_view blanks) {
        for (;;) {
            // start_ always stands at the start of a line.
            const char* begin = buffer_.data() + start_;
            const char* end = buffer_.data() + end_;
            for (const char* at = begin;
                 (at = static_cast<const char*>(std::memchr(at, first, end - at))) != nullptr;
                 ++at) {
                const char* lineStart = at;
                while (lineStart > begin && blanks.find(lineStart[-1]) != std::string_view::npos) {
                    --lineStart;
                }
                if (lineStart == begin || lineStart[-1] == '\n') {
                    start_ = static_cast<std::size_t>(lineStart - buffer_.data());
                    return next();
                }
            }
            if (ended_) {
                start_ = end_;
                return std::nullopt;
            }
            // Keep the unfinished last line: its opening may be in what is read next.
            if (const auto* newline =
                    static_cast<const char*>(::memrchr(begin, '\n', end - begin))) {
                start_ = static_cast<std::size_t>(newline - buffer_.data()) + 1;
            }
            fill();
        }
    }

    int error() const { return error_; }

private:
    /// Moves the unread rest to the front, grows the buffer for a line longer than it,
    /// and reads more.
    void fill() {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
        if (end_ == buffer_.size()) {
            buffer_.resize(buffer_.size() * 2);
        }
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                error_ = errno;
            }
            if (n <= 0) {
                ended_ = true;
            } else {
                end_ += static_cast<std::size_t>(n);
            }
            return;
        }
    }

    int fd_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    int error_ = 0;
};

/// Collects output and writes it to a file a buffer at a time.
class BufferedWriter {
public:
    explicit BufferedWriter(int fd) : fd_(fd) { buffer_.reserve(Size); }

    void line(std::string_view text) {
        append(text);
        append("\n");
    }
    void append(std::string_view text) {
        if (buffer_.size() + text.size() > Size) {
            flush();
        }
        if (text.size() >= Size) {
            if (error_ == 0) {
                error_ = posix::writeAll(fd_, text);
            }
            return;
        }
        buffer_ += text;
    }
    /// Writes what is held. Returns 0 or the errno of the first failed write.
    int flush() {
        if (error_ == 0 && !buffer_.empty()) {
            error_ = posix::writeAll(fd_, buffer_);
        }
        buffer_.clear();
        return error_;
    }

private:
    static constexpr std::size_t Size = std::size_t{1} << 20;
    int fd_;
    std::string buffer_;
    int error_ = 0;
};

bool isBlank(std::string_view line) {
    return trimmed(line, LineBlanks).empty();
}

} // namespace

bool isStorableProfileName(std::string_view name, std::string_view forbidden) {
    return !name.empty() && trimmed(name, LineBlanks) == name &&
           name.find_first_of(forbidden) == std::string_view::npos && name.front() != ';' &&
           name.front() != '#' && name.front() != '[';
}

ErrnoOr<ProfileValues> findProfileValues(int fd, std::string_view application,
                                         const std::set<std::string, std::less<>>& keys) {
    ProfileValues found;
    for (const std::string& key : keys) {
        found.emplace(key, std::nullopt);
    }
    std::size_t missing = keys.size();
    // The first characters the wanted keys can start with: most lines of a large
    // section are someone else's keys, and are passed over on their first character.
    std::bitset<256> keyOpenings;
    for (const std::string& key : keys) {
        if (!key.empty()) {
            keyOpenings.set(static_cast<unsigned char>(key.front()));
        }
    }
    LineReader reader(fd);
    bool inSection = false;
    // Outside the section only a header can matter.
    while (const auto line = inSection ? reader.next() : reader.nextOpeningWith('[', LineBlanks)) {
        const auto opening = line->find_first_not_of(LineBlanks);
        if (opening == std::string_view::npos) {
            continue;
        }
        if ((*line)[opening] == '[') {
            if (const auto name = sectionName(*line)) {
                inSection = *name == application;
            }
            continue;
        }
        if (!inSection || !keyOpenings.test(static_cast<unsigned char>((*line)[opening]))) {
            continue;
        }
        const auto entry = entryOf(*line);
        if (!entry) {
            continue;
        }
        const auto wanted = found.find(entry->key);
        if (wanted == found.end() || wanted->second) {
            continue;
        }
        // A later line of the key counts when an earlier one cannot be decoded.
        if ((wanted->second = decodeValue(entry->value)) && --missing == 0) {
            break;
        }
    }
    if (reader.error() != 0) {
        return ErrnoOr<ProfileValues>::failure(reader.error());
    }
    return found;
}

int copyProfileWithEntries(int in, int out, std::span<const ProfileSection> changes) {
    // What each section still has to place: key → its bytes; the order of new keys.
    struct Pending {
        std::unordered_map<std::string_view, std::string_view> bytes;
        std::vector<std::string_view> order;
        std::unordered_map<std::string_view, bool> placed;
        bool seen = false;
    };
    std::vector<Pending> pending(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        for (const ProfileEntry& entry : changes[i].entries) {
            if (pending[i].bytes.insert_or_assign(entry.key, entry.bytes).second) {
                pending[i].order.push_back(entry.key);
            }
        }
    }
    const auto changeOf = [&](std::string_view name) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (changes[i].application == name) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return -1;
    };
    const auto entryLine = [](std::string_view key, std::string_view bytes) {
        return std::string(key) + "=" + encodeValue(bytes);
    };

    BufferedWriter writer(out);
    std::ptrdiff_t current = -1; // the change of the section being copied
    bool firstOccurrence = false;
    std::vector<std::string> heldBlanks; // blank lines after the last non-blank one
    bool lastWasBlank = true;            // of the whole file, for a new section's blank line
    // New keys go after the last non-blank line of a section's first [header].
    const auto placeNewKeys = [&] {
        if (current < 0 || !firstOccurrence) {
            return;
        }
        Pending& p = pending[static_cast<std::size_t>(current)];
        for (const std::string_view key : p.order) {
            if (!p.placed[key]) {
                writer.line(entryLine(key, p.bytes[key]));
                p.placed[key] = true;
            }
        }
    };
    const auto releaseBlanks = [&] {
        for (const std::string& blank : heldBlanks) {
            writer.line(blank);
        }
        heldBlanks.clear();
    };
    if (in >= 0) {
        LineReader reader(in);
        while (const auto line = reader.next()) {
            lastWasBlank = isBlank(*line);
            if (const auto name = sectionName(*line)) {
                placeNewKeys();
                releaseBlanks();
                current = changeOf(*name);
                firstOccurrence = current >= 0 && !pending[static_cast<std::size_t>(current)].seen;
                if (current >= 0) {
                    pending[static_cast<std::size_t>(current)].seen = true;
                }
                writer.line(*line);
                continue;
            }
            if (current < 0) {
                writer.line(*line);
                continue;
            }
            if (firstOccurrence && lastWasBlank) {
                heldBlanks.emplace_back(*line);
                continue;
            }
            Pending& p = pending[static_cast<std::size_t>(current)];
            const auto entry = entryOf(*line);
            const auto change = entry ? p.bytes.find(entry->key) : p.bytes.end();
            if (change != p.bytes.end() && p.placed[change->first]) {
                continue; // a later duplicate of a key already set goes
            }
            releaseBlanks();
            if (change != p.bytes.end()) {
                writer.line(entryLine(change->first, change->second));
                p.placed[change->first] = true;
            } else {
                writer.line(*line);
            }
        }
        if (reader.error() != 0) {
            return reader.error();
        }
    }
    placeNewKeys();
    releaseBlanks();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (pending[i].seen || pending[i].order.empty()) {
            continue;
        }
        if (!lastWasBlank) {
            writer.line("");
        }
        writer.line("[" + changes[i].application + "]");
        for (const std::string_view key : pending[i].order) {
            writer.line(entryLine(key, pending[i].bytes[key]));
        }
        lastWasBlank = false;
    }
    return writer.flush();
}

} // namespace quarry

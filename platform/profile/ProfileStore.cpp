#include "platform/profile/ProfileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quarry {

namespace {

constexpr std::string_view HexPrefix = "hex:";
constexpr std::string_view ByteArrayPrefix = "@ByteArray(";

/// Result of reading the whole profile file: errno 0 with its text, or the error.
struct FileText {
    int error = 0;
    std::string text;
};

FileText readWholeFile(const std::filesystem::path& file) {
    FileText result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.error = errno;
            result.text.clear();
            break;
        }
        if (n == 0) {
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

/// The name of a `[section]` line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
        return std::nullopt;
    }
    return trim(line.substr(1, line.size() - 2));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

/// The key and raw value of a `key=value` line; comments and other lines give nothing.
std::optional<Entry> entryOf(std::string_view line) {
    const std::string_view content = trim(line);
    if (content.empty() || content.front() == ';' || content.front() == '#') {
        return std::nullopt;
    }
    const auto equals = content.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return std::nullopt;
    }
    return Entry{trim(content.substr(0, equals)), trim(content.substr(equals + 1))};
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

bool isStorableName(std::string_view name, std::string_view forbidden) {
    return !name.empty() && trim(name) == name &&
           name.find_first_of(forbidden) == std::string_view::npos && name.front() != ';' &&
           name.front() != '#' && name.front() != '[';
}

/// Where an entry of one section stands in the file, and where a new one would go.
struct EntryLines {
    std::vector<std::size_t> matches;    ///< lines holding the key, first one first
    std::optional<std::size_t> insertAt; ///< after the section's last non-blank line
};

EntryLines findEntry(const std::vector<std::string>& lines, std::string_view application,
                     std::string_view key) {
    EntryLines found;
    bool inSection = false;
    int occurrence = 0; // a section may be split over several [headers]
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            inSection = *name == application;
            if (inSection && ++occurrence == 1) {
                found.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (occurrence == 1 && !trim(lines[i]).empty()) {
            found.insertAt = i + 1;
        }
        if (const auto entry = entryOf(lines[i]); entry && entry->key == key) {
            found.matches.push_back(i);
        }
    }
    return found;
}

/// The bytes of the entry `key` of section `application` in `lines`: the first of its
/// lines whose value can be decoded, or nothing.
std::optional<std::string> valueIn(const std::vector<std::string>& lines,
                                   std::string_view application, std::string_view key) {
    for (const std::size_t line : findEntry(lines, application, key).matches) {
        if (auto bytes = decodeValue(entryOf(lines[line])->value)) {
            return bytes;
        }
    }
    return std::nullopt;
}

/// Creates the folders of `dir` that are missing, private to the user.
int makeFolders(const std::filesystem::path& dir) {
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        return errno;
    }
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// The permission bits (and owner) the replacement of `file` takes over: the file's
/// own, or private to the user for a new profile.
struct FileOwnership {
    mode_t mode = 0600;
    std::optional<std::pair<uid_t, gid_t>> owner;
};

FileOwnership ownershipOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return {};
    }
    return {info.st_mode & 07777, std::pair{info.st_uid, info.st_gid}};
}

/// Replaces `file` by `text` so that a reader sees either the old or the new file.
int replaceAtomically(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path dir = file.parent_path();
    const FileOwnership ownership = ownershipOf(file);
    std::string temporary = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    if (ownership.owner) {
        // Only root can give a file away; anyone else keeps the file as their own.
        [[maybe_unused]] const int ignored =
            ::fchown(fd, ownership.owner->first, ownership.owner->second);
    }
    int error = ::fchmod(fd, ownership.mode) == 0 ? 0 : errno;
    if (error == 0) {
        error = writeAll(fd, text);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(dir);
    return 0;
}

/// An exclusive lock on the lock file beside the profile, held while the object
/// lives: writers in other windows and processes wait for it, so none of them
/// replaces the profile with a copy read before another writer's change.
class WriterLock {
public:
    explicit WriterLock(const std::filesystem::path& lockFile)
        : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = errno;
                break;
            }
        }
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock() {
        if (fd_ >= 0) {
            ::close(fd_); // closing the last descriptor releases the lock
        }
    }

    /// 0 when the lock is held, else the errno of the failed step.
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

/// Sets `entry` in section `application` of `lines`: the first line holding its key
/// is replaced and later ones dropped, else the entry is added to the section (the
/// section to the end of the file).
void setEntry(std::vector<std::string>& lines, std::string_view application,
              const ProfileEntry& entry) {
    std::string line = std::string(entry.key) + "=" + encodeValue(entry.bytes);
    const EntryLines found = findEntry(lines, application, entry.key);
    if (!found.matches.empty()) {
        lines[found.matches.front()] = std::move(line);
        // Later duplicates would only confuse the next reader.
        for (auto it = found.matches.rbegin(); it != std::prev(found.matches.rend()); ++it) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*it));
        }
    } else if (found.insertAt) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*found.insertAt), std::move(line));
    } else {
        if (!lines.empty() && !trim(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.push_back("[" + std::string(application) + "]");
        lines.push_back(std::move(line));
    }
}

/// The file a write replaces: the target of a linked profile, so the link survives.
std::filesystem::path writeTarget(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_symlink(file, error)) {
        auto target = std::filesystem::weakly_canonical(file, error);
        if (!error) {
            return target;
        }
    }
    return file;
}

} // namespace

ProfileStore::ProfileStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path ProfileStore::userProfilePath() {
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "quarry" / "profile.ini";
}

std::optional<std::size_t> ProfileStore::querySize(std::string_view application,
                                                   std::string_view key) const {
    const auto bytes = read(application, key);
    if (!bytes) {
        return std::nullopt;
    }
    return bytes->size();
}

std::optional<std::string> ProfileStore::read(std::string_view application,
                                              std::string_view key) const {
    const FileText file = readWholeFile(file_);
    std::optional<std::string> bytes;
    if (file.error == 0) {
        bytes = valueIn(splitLines(file.text), application, key);
    }
    bases_[{std::string(application), std::string(key)}] = {bytes, bytes};
    return bytes;
}

void ProfileStore::hold(std::string_view application, std::string_view key,
                        std::string_view bytes) {
    bases_[{std::string(application), std::string(key)}].held = std::string(bytes);
}

int ProfileStore::write(std::string_view application, std::string_view key, std::string_view bytes,
                        WriteMode mode) {
    const ProfileEntry entry{key, bytes};
    return writeEntries(application, std::span(&entry, 1), mode);
}

bool ProfileStore::isOwnChange(const BasisKey& entry, std::string_view bytes,
                               const std::optional<std::string>& onDiskNow) const {
    const auto known = bases_.find(entry);
    if (known == bases_.end()) {
        return true;
    }
    const Basis& basis = known->second;
    if (basis.held != bytes) {
        return true;
    }
    return basis.held != basis.onDisk && onDiskNow == basis.onDisk;
}

int ProfileStore::writeEntries(std::string_view application, std::span<const ProfileEntry> entries,
                               WriteMode mode) {
    const bool storable = isStorableName(application, "[]\n\r") &&
                          std::ranges::all_of(entries, [](const ProfileEntry& entry) {
                              return isStorableName(entry.key, "=\n\r");
                          });
    if (!storable) {
        return EINVAL;
    }
    const std::filesystem::path target = writeTarget(file_);
    if (const int error = makeFolders(target.parent_path()); error != 0) {
        return error;
    }
    const WriterLock lock(lockPath(target));
    if (lock.error() != 0) {
        return lock.error();
    }
    const FileText file = readWholeFile(target);
    if (file.error != 0 && file.error != ENOENT) {
        return file.error;
    }
    std::vector<std::string> lines = splitLines(file.text);
    std::vector<std::pair<BasisKey, std::string_view>> written;
    for (const ProfileEntry& entry : entries) {
        BasisKey basisKey{std::string(application), std::string(entry.key)};
        if (mode == WriteMode::OwnChanges &&
            !isOwnChange(basisKey, entry.bytes, valueIn(lines, application, entry.key))) {
            continue;
        }
        setEntry(lines, application, entry);
        written.emplace_back(std::move(basisKey), entry.bytes);
    }
    if (written.empty()) {
        return 0;
    }
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    if (const int error = replaceAtomically(target, text); error != 0) {
        return error;
    }
    for (auto& [basisKey, bytes] : written) {
        bases_[std::move(basisKey)] = {std::string(bytes), std::string(bytes)};
    }
    return 0;
}

std::filesystem::path ProfileStore::lockPath(const std::filesystem::path& profile) {
    return profile.parent_path() / ("." + profile.filename().string() + ".lock");
}

} // namespace quarry

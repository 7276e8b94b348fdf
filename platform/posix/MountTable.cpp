/*
 * Reads mountinfo-format lines into MountEntry records and answers questions from them. load must
 * run first: it clears and refills entries_, which the other methods only read. Parsing decodes
 * octal escapes and drops any line whose mount point is not absolute. fileSystemName resolves a
 * path with realpath and takes the name from the mount that holds it; only when no mount holds it
 * does it ask statfs for a magic number.
 */
#include "platform/posix/MountTable.h"

#include "platform/posix/FileSystemName.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/statfs.h>
#include <unordered_set>

namespace quarry::posix {

namespace {

// Places where the system keeps its own mounts, never a user's drive.
constexpr std::string_view SystemMountAreas[] = {"/proc", "/sys", "/dev", "/run", "/snap"};

bool isOctal(char c) noexcept {
    return c >= '0' && c <= '7';
}

/// The kernel writes space, tab, newline and backslash in a path as \ooo.
std::string unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // All three digits must be octal and inside the field. "\040" becomes a space, while a
        // lone "\" or "\09x" is copied as is.
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            // For example, "\134" gives 1*64 + 3*8 + 4 = 92, a backslash.
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out.push_back(static_cast<char>(value));
            // This skips the three digits; the loop's ++i then steps past the last one.
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

// The match must end at a '/' boundary: "/proc" holds "/proc/1" but not "/processes".
bool isUnder(std::string_view path, std::string_view area) noexcept {
    return path == area ||
           (path.starts_with(area) && path.size() > area.size() && path[area.size()] == '/');
}

bool holdsPath(std::string_view mountPoint, std::string_view path) noexcept {
    // The root needs its own case: with "/" as the area, the boundary test would look for "//" and
    // fail for every path.
    return mountPoint == "/" || isUnder(path, mountPoint);
}

bool isInSystemArea(std::string_view mountPoint) noexcept {
    return std::ranges::any_of(SystemMountAreas,
                               [&](std::string_view area) { return isUnder(mountPoint, area); });
}

/// Parses "36 35 98:0 /root /mnt rw,noatime shared:1 - ext4 /dev/sda1 rw".
bool parseLine(const std::string& line, MountEntry& entry) {
    std::istringstream in(line);
    std::string majorMinor;
    std::string root;
    std::string mountPoint;
    std::string options;
    // A missing or non-numeric leading field makes the whole line fail here.
    if (!(in >> entry.mountId >> entry.parentId >> majorMinor >> root >> mountPoint >> options)) {
        return false;
    }
    std::string field;
    // The loop also stops at the end of the line; the next check rejects that case.
    while (in >> field && field != "-") {
        // optional fields such as shared:1 or master:2
    }
    std::string type;
    std::string source;
    // Both type and source must follow "-". The super options after them are not read.
    if (field != "-" || !(in >> type >> source)) {
        return false;
    }
    entry.root = unescape(root);
    entry.mountPoint = unescape(mountPoint);
    entry.type = unescape(type);
    entry.source = unescape(source);
    // An empty or relative mount point rejects the line, so every kept entry is absolute.
    return !entry.mountPoint.empty() && entry.mountPoint.front() == '/';
}

} // namespace

int MountTable::load(const std::string& mountinfoPath) {
    // The table is cleared first, so a failed open leaves it empty rather than holding the old
    // entries.
    entries_.clear();
    std::ifstream file(mountinfoPath);
    if (!file) {
        return errno != 0 ? errno : ENOENT;
    }
    std::string line;
    // A read error partway through ends the loop like end of file. load still returns 0, keeping
    // the lines read so far.
    while (std::getline(file, line)) {
        MountEntry entry;
        if (parseLine(line, entry)) {
            entries_.push_back(std::move(entry));
        }
    }
    return 0;
}

std::vector<std::string> MountTable::driveRoots() const {
    std::vector<std::string> roots;
    // seen keeps only the first mount of each point, so a point mounted twice is listed once, at
    // its first position in mountinfo order.
    std::unordered_set<std::string> seen;
    for (const MountEntry& entry : entries_) {
        if (FileSystemName::isPseudoType(entry.type) || isInSystemArea(entry.mountPoint) ||
            seen.contains(entry.mountPoint)) {
            continue;
        }
        seen.insert(entry.mountPoint);
        roots.push_back(entry.mountPoint);
    }
    return roots;
}

const MountEntry* MountTable::mountOf(const std::string& resolvedPath) const noexcept {
    // For "/mnt/usb/a" with mounts on "/", "/mnt" and "/mnt/usb", all three hold the path and the
    // longest, "/mnt/usb", wins.
    const MountEntry* best = nullptr;
    for (const MountEntry& entry : entries_) {
        // ">=": of two mounts on one point the later one covers the earlier.
        if (holdsPath(entry.mountPoint, resolvedPath) &&
            (best == nullptr || entry.mountPoint.size() >= best->mountPoint.size())) {
            best = &entry;
        }
    }
    return best;
}

std::string MountTable::fileSystemName(const std::string& path) const {
    // realpath allocates the result when given nullptr; the unique_ptr frees it on every return. A
    // path that does not exist fails here and gives "".
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        return {};
    }
    if (const MountEntry* mount = mountOf(resolved.get())) {
        return FileSystemName::fromMountType(mount->type);
    }
    // In a chroot or a container the kernel lists no mount at or above the root, yet
    // the file system still says what it is.
    struct statfs info {};
    // If statfs fails, this also returns "".
    if (::statfs(resolved.get(), &info) != 0) {
        return {};
    }
    // f_type is cut to 32 bits to match the table; a number not in the table gives "".
    return FileSystemName::fromMagic(static_cast<std::uint32_t>(info.f_type));
}

} // namespace quarry::posix

#include "platform/profile/ProfileStore.h"

#include "platform/base/ErrnoOr.h"
#include "platform/posix/WriteAll.h"
#include "platform/profile/ProfileSafety.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quarry {

namespace {

constexpr std::string_view NoHomeRefusal =
    "no home folder is known (HOME is not set to an absolute path, and the password "
    "database names none for this user)";

/// The rest of the open file `fd`, or the errno of the failed read. `sizeHint`: the
/// file's size, read in one go when it has not changed.
ErrnoOr<std::string> readRest(int fd, std::size_t sizeHint) {
    std::string text(sizeHint + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            text.resize(text.size() * 2);
        }
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return ErrnoOr<std::string>::failure(errno);
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    text.resize(used);
    return text;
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

void syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// Replaces `file` by `text` so that a reader sees either the old or the new file, with
/// the permission bits `mode`.
int replaceAtomically(const std::filesystem::path& file, std::string_view text, mode_t mode) {
    const std::filesystem::path dir = file.parent_path();
    std::string temporary = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0) {
        error = posix::writeAll(fd, text);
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

/// The permission bits a replacement of `file` takes: the file's own, or private to
/// the user for a new profile.
mode_t fileModeOf(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0600;
}

/// The home folder the password database gives the user, or empty.
std::filesystem::path passwordDatabaseHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    for (;;) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
            return {};
        }
        return found->pw_dir;
    }
}

} // namespace

ProfileStore::ProfileStore(std::filesystem::path file) : file_(std::move(file)) {}
ProfileStore::~ProfileStore() = default;
ProfileStore::ProfileStore(ProfileStore&&) noexcept = default;
ProfileStore& ProfileStore::operator=(ProfileStore&&) noexcept = default;

std::filesystem::path ProfileStore::userProfilePath() {
    const auto profileIn = [](const std::filesystem::path& config) {
        return config / "quarry" / "profile.ini";
    };
    // Relative values are ignored, as the XDG base directory rules say: they would
    // name a folder below wherever the program happens to be started.
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        return profileIn(config);
    }
    std::filesystem::path home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] == '/') {
        home = variable;
    } else {
        home = passwordDatabaseHome();
    }
    return home.empty() ? std::filesystem::path() : profileIn(home / ".config");
}

ProfileStore::FileIdentity ProfileStore::identityOf(const struct stat& info) {
    constexpr std::int64_t NsPerSecond = 1'000'000'000;
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            info.st_mtim.tv_sec * NsPerSecond + info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec * NsPerSecond + info.st_ctim.tv_nsec};
}

std::optional<std::string> ProfileStore::folderRefusal() const {
    if (file_.empty()) {
        return std::string(NoHomeRefusal);
    }
    const uid_t user = ::geteuid();
    if (auto why = profileFolderRefusal(file_.parent_path(), user)) {
        return why;
    }
    const std::filesystem::path target = writeTarget(file_);
    if (target != file_) {
        return profileFolderRefusal(target.parent_path(), user);
    }
    return std::nullopt;
}

ProfileStore::Snapshot ProfileStore::readFile(const std::filesystem::path& file) const {
    Snapshot snapshot;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        snapshot.error = errno;
        if (snapshot.error == ENOENT) {
            snapshot.identity = FileIdentity{}; // stays missing until made
        }
        return snapshot;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        snapshot.error = errno;
    } else if (auto why = profileFileRefusal(file, info, ::geteuid())) {
        snapshot.refusal = std::move(why);
    } else {
        ErrnoOr<std::string> text = readRest(fd, static_cast<std::size_t>(info.st_size));
        if (text.ok()) {
            snapshot.text = std::make_unique<ProfileText>(std::move(text).value());
            snapshot.identity = identityOf(info);
        } else {
            snapshot.error = text.error();
        }
    }
    ::close(fd);
    return snapshot;
}

std::optional<ProfileStore::FileIdentity> ProfileStore::identityNow() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) {
        return identityOf(info);
    }
    return errno == ENOENT ? std::optional(FileIdentity{}) : std::nullopt;
}

const ProfileText& ProfileStore::current() const {
    // An unreadable file has no identity: it is tried again each time.
    if (text_ != nullptr && identity_ && identityNow() == identity_) {
        return *text_;
    }
    refusal_ = folderRefusal();
    Snapshot snapshot;
    if (!refusal_) {
        snapshot = readFile(file_);
        refusal_ = std::move(snapshot.refusal);
    }
    text_ = snapshot.text != nullptr ? std::move(snapshot.text) : std::make_unique<ProfileText>();
    identity_ = refusal_ ? std::nullopt : snapshot.identity;
    return *text_;
}

std::optional<std::string> ProfileStore::refusal() const {
    (void)current();
    return refusal_;
}

std::string ProfileStore::describe(int error) const {
    if (error == Refused && refusal_) {
        return *refusal_;
    }
    return std::generic_category().message(error);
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
    BasisKey basisKey{std::string(application), std::string(key)};
    if (const auto staged = staged_.find(basisKey); staged != staged_.end()) {
        return staged->second;
    }
    std::optional<std::string> bytes = current().value(application, key);
    bases_[std::move(basisKey)] = {bytes, bytes};
    return bytes;
}

void ProfileStore::hold(std::string_view application, std::string_view key,
                        std::string_view bytes) {
    bases_[{std::string(application), std::string(key)}].held = std::string(bytes);
}

void ProfileStore::stage(std::string_view application, std::string_view key,
                         std::string_view bytes) {
    staged_[{std::string(application), std::string(key)}] = std::string(bytes);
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

std::vector<ProfileStore::ChangeSet> ProfileStore::changeSets(std::string_view application,
                                                              std::span<const ProfileEntry> entries,
                                                              WriteMode mode) const {
    std::vector<ChangeSet> sets;
    for (const auto& [basisKey, bytes] : staged_) {
        if (sets.empty() || sets.back().application != basisKey.first) {
            sets.push_back({basisKey.first, {}, WriteMode::OwnChanges});
        }
        sets.back().entries.push_back({basisKey.second, bytes});
    }
    sets.push_back({std::string(application), {entries.begin(), entries.end()}, mode});
    return sets;
}

int ProfileStore::refusedWrite(const std::vector<ChangeSet>& sets) {
    for (const ChangeSet& set : sets) {
        for (const ProfileEntry& entry : set.entries) {
            const auto known = bases_.find({set.application, std::string(entry.key)});
            if (set.mode == WriteMode::Replace || known == bases_.end() ||
                known->second.held != entry.bytes) {
                return Refused;
            }
        }
    }
    staged_.clear();
    return 0;
}

int ProfileStore::writeEntries(std::string_view application, std::span<const ProfileEntry> entries,
                               WriteMode mode) {
    const bool storable = isStorableProfileName(application, "[]\n\r") &&
                          std::ranges::all_of(entries, [](const ProfileEntry& entry) {
                              return isStorableProfileName(entry.key, "=\n\r");
                          });
    if (!storable) {
        return EINVAL;
    }
    return writeChangeSets(changeSets(application, entries, mode));
}

int ProfileStore::writeChangeSets(const std::vector<ChangeSet>& sets) {
    // The folders are judged before any is made, and again after: one made meanwhile
    // by someone else is as unsafe as one that was there.
    refusal_ = folderRefusal();
    if (refusal_) {
        return refusedWrite(sets);
    }
    const std::filesystem::path target = writeTarget(file_);
    if (const int error = makeFolders(target.parent_path()); error != 0) {
        return error;
    }
    refusal_ = folderRefusal();
    if (refusal_) {
        return refusedWrite(sets);
    }
    const WriterLock lock(lockPath(target));
    if (lock.error() != 0) {
        return lock.error();
    }
    // Under the lock the file is what the next writer will see; the copy in memory
    // serves when nobody replaced the file since it was read.
    Snapshot snapshot;
    if (text_ != nullptr && identity_ && identityNow() == identity_) {
        snapshot.identity = identity_;
    } else {
        snapshot = readFile(target);
        if (snapshot.refusal) {
            refusal_ = std::move(snapshot.refusal);
            return refusedWrite(sets);
        }
        if (snapshot.error != 0 && snapshot.error != ENOENT) {
            return snapshot.error;
        }
        text_ =
            snapshot.text != nullptr ? std::move(snapshot.text) : std::make_unique<ProfileText>();
        identity_ = snapshot.identity;
    }

    std::vector<std::pair<BasisKey, std::string_view>> written;
    std::unique_ptr<ProfileText> changed;
    for (const ChangeSet& set : sets) {
        const ProfileText& base = changed != nullptr ? *changed : *text_;
        std::vector<ProfileEntry> toSet;
        for (const ProfileEntry& entry : set.entries) {
            BasisKey basisKey{set.application, std::string(entry.key)};
            if (set.mode == WriteMode::OwnChanges &&
                !isOwnChange(basisKey, entry.bytes, base.value(set.application, entry.key))) {
                continue;
            }
            toSet.push_back(entry);
            written.emplace_back(std::move(basisKey), entry.bytes);
        }
        if (!toSet.empty()) {
            changed = std::make_unique<ProfileText>(base.withEntries(set.application, toSet));
        }
    }
    if (changed == nullptr) {
        staged_.clear();
        return 0;
    }
    if (const int error = replaceAtomically(target, changed->text(), fileModeOf(target));
        error != 0) {
        return error;
    }
    text_ = std::move(changed);
    identity_ = identityNow();
    for (auto& [basisKey, bytes] : written) {
        bases_[std::move(basisKey)] = {std::string(bytes), std::string(bytes)};
    }
    staged_.clear();
    return 0;
}

std::filesystem::path ProfileStore::lockPath(const std::filesystem::path& profile) {
    return profile.parent_path() / ("." + profile.filename().string() + ".lock");
}

} // namespace quarry

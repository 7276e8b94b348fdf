/*
 * Keeps one profile file of per-application sections and answers reads of its entries from a
 * cache, which followFile() drops whenever the file's identity (device, inode, size and change
 * times) differs or a refusal is on record. Reads take staged values first, else the file's, and
 * record for each entry the bytes seen on disk and the bytes the caller holds. Writes gather
 * staged and given entries into change sets, judge the folders before and after making them, take
 * the lock file beside the target and, under it, copy the profile into a temporary file that
 * replaces it by rename. In OwnChanges mode an entry is written only when isOwnChange() finds the
 * caller changed it, so a newer value from another writer survives.
 */
#include "platform/profile/ProfileStore.h"

#include "platform/base/ErrnoOr.h"
#include "platform/base/LocalText.h"
#include "platform/base/Translatable.h"
#include "platform/posix/WriteAll.h"
#include "platform/profile/ProfileSafety.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quarry {

namespace {

// folderRefusal() returns this text whenever file_ is empty, which is what userProfilePath() gives
// when no absolute XDG_CONFIG_HOME, HOME or password-database home exists.
constexpr std::string_view NoHomeRefusal =
    QUARRY_TR("Profile", "no home folder is known (HOME is not set to an absolute path, and "
                         "the password database names none for this user)");

/// Creates the folders of `dir` that are missing, private to the user.
int makeFolders(const std::filesystem::path& dir) {
    // Builds the path one component at a time: "/a/b" tries "/", then "/a", then "/a/b", each with
    // mode 0700 (less the umask); EEXIST is accepted, so folders already there keep their own
    // modes.
    std::filesystem::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    // A non-folder at the end of the path also gave EEXIST above, so only this check turns it into
    // ENOTDIR.
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        return errno;
    }
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Makes the rename durable across a crash; failures are ignored, since the file has already been
// replaced.
void syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// Replaces `file` by what `write` writes to the descriptor it is given, so that a
/// reader sees either the old or the new file, with the permission bits `mode`.
int replaceAtomically(const std::filesystem::path& file, mode_t mode,
                      const std::function<int(int fd)>& write) {
    const std::filesystem::path dir = file.parent_path();
    // The temporary lies in the same folder, so the rename stays on one file system; "profile.ini"
    // gives ".profile.ini.XXXXXX", the Xs filled in by mkostemp, which creates the file
    // exclusively.
    std::string temporary = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // The first error is kept; each later step runs only while none has occurred, except close,
    // which always runs.
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (error == 0) {
        error = write(fd);
    }
    // Flushing before the rename keeps the new name from pointing at unwritten data after a crash.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = errno;
    }
    // On any failure the temporary is removed and the old file stays as it was.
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
    // O_NOFOLLOW makes the open fail when the lock file's name is a symbolic link.
    explicit WriterLock(const std::filesystem::path& lockFile)
        : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        // flock blocks until the lock is exclusive; an interrupting signal retries, any other
        // error is recorded while the descriptor stays open for the destructor.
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
    // -1 when the open failed.
    int fd_;
    int error_ = 0;
};

/// The file a write replaces: the target of a linked profile, so the link survives.
std::filesystem::path writeTarget(const std::filesystem::path& file) {
    std::error_code error;
    // weakly_canonical resolves every link on the way, also in the folders; when checking or
    // resolving fails, the name as given is replaced.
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
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type; a
    // missing file gets 0600.
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0600;
}

/// The home folder the password database gives the user, or empty.
std::filesystem::path passwordDatabaseHome() {
    // sysconf may return -1, hence the 16384 fallback; on ERANGE the buffer doubles up to 1 MiB,
    // and ERANGE at that size returns empty.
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
        // A relative or missing home counts as none, as a relative HOME does in userProfilePath().
        if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
            return {};
        }
        return found->pw_dir;
    }
}

} // namespace

// The relative name is made absolute against the current folder; when that fails it stays
// relative, and an empty name stays empty.
ProfileStore::ProfileStore(std::filesystem::path file) : file_(std::move(file)) {
    // A relative name has no folder to judge or to write the replacement in.
    if (!file_.empty() && file_.is_relative()) {
        std::error_code error;
        if (auto absolute = std::filesystem::absolute(file_, error); !error) {
            file_ = std::move(absolute);
        }
    }
}
ProfileStore::~ProfileStore() = default;
ProfileStore::ProfileStore(ProfileStore&&) noexcept = default;
ProfileStore& ProfileStore::operator=(ProfileStore&&) noexcept = default;

std::filesystem::path ProfileStore::userProfilePath() {
    // For XDG_CONFIG_HOME=/c this gives /c/quarry/profile.ini; otherwise
    // <home>/.config/quarry/profile.ini, or an empty path when no home is known.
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

// A replacement by rename changes the inode and an edit in place changes the size or times; times
// are in nanoseconds, so tv_sec 2 and tv_nsec 5 give 2000000005.
ProfileStore::FileIdentity ProfileStore::identityOf(const struct stat& info) {
    constexpr std::int64_t NsPerSecond = 1'000'000'000;
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            info.st_mtim.tv_sec * NsPerSecond + info.st_mtim.tv_nsec,
            info.st_ctim.tv_sec * NsPerSecond + info.st_ctim.tv_nsec};
}

std::optional<std::string> ProfileStore::folderRefusal() const {
    if (file_.empty()) {
        return std::string(localText("Profile", NoHomeRefusal));
    }
    const uid_t user = ::geteuid();
    // The folder of the name as given is judged, and for a linked profile also the folder of its
    // target.
    if (auto why = profileFolderRefusal(file_.parent_path(), user)) {
        return why;
    }
    const std::filesystem::path target = writeTarget(file_);
    if (target != file_) {
        return profileFolderRefusal(target.parent_path(), user);
    }
    return std::nullopt;
}

std::optional<ProfileStore::FileIdentity> ProfileStore::identityNow() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) {
        return identityOf(info);
    }
    // A missing file yields a default FileIdentity, a known state that can be compared; any other
    // stat failure yields no identity at all.
    return errno == ENOENT ? std::optional(FileIdentity{}) : std::nullopt;
}

void ProfileStore::followFile() const {
    const auto now = identityNow();
    // An unreadable file has no identity: it is tried again each time.
    if (now && now == identity_ && !refusal_) {
        return;
    }
    values_.clear();
    identity_ = now;
    refusal_ = folderRefusal();
}

ErrnoOr<int> ProfileStore::openFile(const std::filesystem::path& file) const {
    // The file is judged through fstat of the descriptor it will be read from; a missing file
    // gives -1, read as an empty profile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ErrnoOr<int>(-1) : ErrnoOr<int>::failure(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return ErrnoOr<int>::failure(error);
    }
    if (auto why = profileFileRefusal(file, info, ::geteuid())) {
        ::close(fd);
        // The reason is kept for describe() and refusal(); the caller sees only Refused.
        refusal_ = std::move(why);
        return ErrnoOr<int>::failure(Refused);
    }
    return fd;
}

int ProfileStore::learnValues(std::string_view application,
                              const std::set<std::string, std::less<>>& keys, int fd) const {
    // Only keys not yet cached are looked up; a key the file lacks is cached as nullopt, so it is
    // not asked for again.
    std::set<std::string, std::less<>> unknown;
    for (const std::string& key : keys) {
        if (!values_.contains({std::string(application), key})) {
            unknown.insert(key);
        }
    }
    if (unknown.empty()) {
        return 0;
    }
    if (fd < 0) { // no file: every entry is missing
        for (const std::string& key : unknown) {
            values_[{std::string(application), key}] = std::nullopt;
        }
        return 0;
    }
    ErrnoOr<ProfileValues> found = findProfileValues(fd, application, unknown);
    if (!found.ok()) {
        return found.error();
    }
    for (auto& [key, bytes] : std::move(found).value()) {
        values_[{std::string(application), key}] = std::move(bytes);
    }
    return 0;
}

void ProfileStore::prefetch(std::string_view application,
                            std::span<const std::string_view> keys) const {
    followFile();
    // Nothing is read when a refusal stands, or when every key is cached and the file's identity
    // is known.
    const bool known = std::ranges::all_of(keys, [&](std::string_view key) {
        return values_.contains({std::string(application), std::string(key)});
    });
    if (refusal_ || (known && identity_)) {
        return;
    }
    const ErrnoOr<int> fd = openFile(file_);
    // An unreadable profile reads as empty, as a missing one.
    const std::set<std::string, std::less<>> wanted(keys.begin(), keys.end());
    if (!fd.ok()) {
        // A refused file teaches nothing; any other open failure caches the keys as missing.
        if (fd.error() != Refused) {
            (void)learnValues(application, wanted, -1);
        }
        identity_.reset(); // tried again next time
        return;
    }
    if (learnValues(application, wanted, fd.value()) != 0) {
        // A failed lookup drops the whole cache and the identity, so the next call rereads the
        // file.
        values_.clear();
        identity_.reset();
    }
    if (fd.value() >= 0) {
        ::close(fd.value());
    }
}

std::optional<std::string> ProfileStore::refusal() const {
    // followFile() judges the folders; when they pass, opening the file judges the file as well,
    // and the descriptor is closed at once.
    followFile();
    if (!refusal_) {
        const ErrnoOr<int> fd = openFile(file_);
        if (fd.ok() && fd.value() >= 0) {
            ::close(fd.value());
        }
    }
    return refusal_;
}

std::string ProfileStore::describe(int error) const {
    if (error == Refused && refusal_) {
        return *refusal_;
    }
    // Any other code is an errno value, described by the standard message.
    return std::generic_category().message(error);
}

std::optional<std::size_t> ProfileStore::querySize(std::string_view application,
                                                   std::string_view key) const {
    // Sizes the value read() gives, a staged one included.
    const auto bytes = read(application, key);
    if (!bytes) {
        return std::nullopt;
    }
    return bytes->size();
}

std::optional<std::string> ProfileStore::read(std::string_view application,
                                              std::string_view key) const {
    BasisKey basisKey{std::string(application), std::string(key)};
    // A staged value is returned without reading the file and without touching its basis.
    if (const auto staged = staged_.find(basisKey); staged != staged_.end()) {
        return staged->second;
    }
    const std::string_view keys[] = {key};
    prefetch(application, keys);
    std::optional<std::string> bytes;
    // While a refusal stands, every entry reads as missing.
    if (const auto known = values_.find(basisKey); known != values_.end() && !refusal_) {
        bytes = known->second;
    }
    // The basis records the value read both as seen on disk and as held by the caller.
    bases_[std::move(basisKey)] = {bytes, bytes};
    return bytes;
}

void ProfileStore::hold(std::string_view application, std::string_view key,
                        std::string_view bytes) {
    // Changes only the held bytes; an entry not read before is created with a default-constructed
    // onDisk.
    bases_[{std::string(application), std::string(key)}].held = std::string(bytes);
}

void ProfileStore::stage(std::string_view application, std::string_view key,
                         std::string_view bytes) {
    // Kept until the next write, which stores it with OwnChanges; read() returns it meanwhile.
    staged_[{std::string(application), std::string(key)}] = std::string(bytes);
}

int ProfileStore::write(std::string_view application, std::string_view key, std::string_view bytes,
                        WriteMode mode) {
    const ProfileEntry entry{key, bytes};
    return writeEntries(application, std::span(&entry, 1), mode);
}

// Example: read "a", hold "b", write "b": written if the disk still shows "a", skipped if another
// writer made it "c"; writing the held "a" unchanged is skipped. An entry never read, or bytes
// other than the held ones, are always written.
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
    // Consecutive staged entries of one application, in staged_'s order, form one OwnChanges set;
    // the caller's entries with their mode come last.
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

// A refused write still succeeds, and drops the staged entries, when every entry is OwnChanges and
// equals its held bytes: nothing the caller changed is lost. Any other entry yields Refused.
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
    // Both checks happen before any file access, failing with EINVAL.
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
    followFile();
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
    // The lock lies beside the target, not beside a link to it, so writers through different links
    // share it.
    const WriterLock lock(lockPath(target));
    if (lock.error() != 0) {
        return lock.error();
    }
    // Under the lock the file is what the next writer will see: the values known of it
    // serve when nobody replaced it since they were read.
    followFile();
    // A missing target gives -1, and the copy starts from an empty profile.
    const ErrnoOr<int> opened = openFile(target);
    if (!opened.ok()) {
        return opened.error() == Refused ? refusedWrite(sets) : opened.error();
    }
    const int in = opened.value();
    const auto closeInput = [in] {
        if (in >= 0) {
            ::close(in);
        }
    };
    std::vector<ProfileSection> sections;
    std::vector<std::pair<BasisKey, std::string_view>> written;
    for (const ChangeSet& set : sets) {
        if (set.mode == WriteMode::OwnChanges) {
            std::set<std::string, std::less<>> keys;
            for (const ProfileEntry& entry : set.entries) {
                keys.emplace(entry.key);
            }
            // Caches the entries' current values from the file; followFile() above dropped the
            // cache if the file changed.
            if (const int error = learnValues(set.application, keys, in); error != 0) {
                closeInput();
                return error;
            }
            // The lookup moved the read position; the copy below reads from the start.
            if (in >= 0 && ::lseek(in, 0, SEEK_SET) != 0) {
                const int error = errno;
                closeInput();
                return error;
            }
        }
        ProfileSection section{set.application, {}};
        for (const ProfileEntry& entry : set.entries) {
            BasisKey basisKey{set.application, std::string(entry.key)};
            if (set.mode == WriteMode::OwnChanges &&
                !isOwnChange(basisKey, entry.bytes, values_[basisKey])) {
                continue;
            }
            section.entries.push_back(entry);
            written.emplace_back(std::move(basisKey), entry.bytes);
        }
        // Entries for one application from several sets join one section; a section left empty is
        // not added.
        const auto same =
            std::ranges::find(sections, set.application, &ProfileSection::application);
        if (same != sections.end()) {
            same->entries.insert(same->entries.end(), section.entries.begin(),
                                 section.entries.end());
        } else if (!section.entries.empty()) {
            sections.push_back(std::move(section));
        }
    }
    // Nothing needs writing: the file is left untouched, but the staged entries count as stored.
    if (sections.empty()) {
        closeInput();
        staged_.clear();
        return 0;
    }
    const int error = replaceAtomically(target, fileModeOf(target), [&](int out) {
        return copyProfileWithEntries(in, out, sections);
    });
    closeInput();
    if (error != 0) {
        return error;
    }
    // The copy kept every other entry: what is known of them still holds.
    identity_ = identityNow();
    for (auto& [basisKey, bytes] : written) {
        values_[basisKey] = std::string(bytes);
        bases_[std::move(basisKey)] = {std::string(bytes), std::string(bytes)};
    }
    staged_.clear();
    return 0;
}

// "/x/profile.ini" gives "/x/.profile.ini.lock".
std::filesystem::path ProfileStore::lockPath(const std::filesystem::path& profile) {
    return profile.parent_path() / ("." + profile.filename().string() + ".lock");
}

} // namespace quarry

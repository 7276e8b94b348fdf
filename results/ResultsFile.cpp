#include "results/ResultsFile.h"

#include "platform/posix/WriteAll.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quarry {

namespace {

/// Bytes formatted before each write: few system calls, little memory.
constexpr std::size_t ChunkBytes = std::size_t{1} << 20U;

/// A new file's name is the target's with a dot before and a random tail after; the
/// target's part is cut so that the whole stays within the longest name allowed.
constexpr std::size_t MaxKeptNameBytes = NAME_MAX - 16;

/// The file a save replaces: the one a link at `path` leads to, else `path` itself.
std::string resolvedTarget(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path; // no such file yet (or a dangling link, which the save replaces)
    }
    std::string target(real);
    std::free(real); // NOLINT(cppcoreguidelines-no-malloc): realpath's own buffer
    return target;
}

/// A file open for writing, removed again unless it was given its final name.
class NewFile {
public:
    NewFile() = default;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    /// Creates a file of a fresh name beside `target`, with the permissions a new
    /// file gets (the umask applies). Returns 0 or the errno of the creation.
    [[nodiscard]] int create(const std::string& target) {
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        const std::string stem = folder + "/." + name.substr(0, MaxKeptNameBytes) + ".";
        std::random_device seed;
        std::minstd_rand tails(seed());
        constexpr int Attempts = 100;
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            std::string candidate = stem + std::to_string(tails() % 1000000U) + "~";
            const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  0666); // NOLINT(cppcoreguidelines-pro-type-vararg)
            if (fd >= 0) {
                fd_ = fd;
                path_ = std::move(candidate);
                return 0;
            }
            if (errno != EEXIST) {
                return errno;
            }
        }
        return EEXIST;
    }

    int fd() const { return fd_; }

    /// Flushes the file to the disk, closes it and gives it the name `target`.
    /// Returns 0 or the errno of the step that failed.
    [[nodiscard]] int commit(const std::string& target) {
        if (::fsync(fd_) != 0 && errno != EINVAL) { // EINVAL: a file system without it
            return errno;
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            return errno;
        }
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        return 0;
    }

private:
    int fd_ = -1;
    std::string path_;
};

/// Refuses a target that is there and may not be replaced: a folder, or a file the
/// user has no right to write (a rename would replace it all the same).
int checkExistingTarget(const std::string& target, int newFd) {
    struct stat facts {};
    if (::stat(target.c_str(), &facts) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (S_ISDIR(facts.st_mode)) {
        return EISDIR;
    }
    if (::access(target.c_str(), W_OK) != 0) {
        return errno;
    }
    // The replacement keeps the permissions of the file it replaces; where they
    // cannot be taken over it keeps those of a new file.
    (void)::fchmod(newFd, facts.st_mode & 07777U);
    return 0;
}

int writeRecords(int fd, RecordFormat format, std::span<const ResultRecord> records,
                 ResultsFileProgress& progress) {
    const RecordFormatter formatter(format, false);
    std::string buffer;
    buffer.reserve(ChunkBytes + 4096);
    buffer = formatter.header();
    std::size_t done = 0;
    for (const ResultRecord& record : records) {
        formatter.append(record, buffer);
        ++done;
        if (buffer.size() >= ChunkBytes) {
            if (progress.stopRequested.load(std::memory_order_relaxed)) {
                return ECANCELED;
            }
            if (const int error = posix::writeAll(fd, buffer); error != 0) {
                return error;
            }
            buffer.clear();
            progress.rowsWritten.store(done, std::memory_order_relaxed);
        }
    }
    if (const int error = posix::writeAll(fd, buffer); error != 0) {
        return error;
    }
    progress.rowsWritten.store(done, std::memory_order_relaxed);
    return 0;
}

} // namespace

int WriteResultsFile(const std::string& path, RecordFormat format,
                     std::span<const ResultRecord> records, ResultsFileProgress& progress) {
    const std::string target = resolvedTarget(path);
    NewFile file;
    if (const int error = file.create(target); error != 0) {
        return error;
    }
    if (const int error = checkExistingTarget(target, file.fd()); error != 0) {
        return error;
    }
    if (const int error = writeRecords(file.fd(), format, records, progress); error != 0) {
        return error;
    }
    if (progress.stopRequested.load(std::memory_order_relaxed)) {
        return ECANCELED;
    }
    return file.commit(target);
}

} // namespace quarry

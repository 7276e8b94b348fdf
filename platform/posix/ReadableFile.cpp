#include "platform/posix/ReadableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarry::posix {

ReadableFile::~ReadableFile() {
    close();
}

int ReadableFile::openAt(int dirFd, const char* name) {
    close();
    // O_NONBLOCK: should a FIFO have taken the file's place since it was
    // listed, the open returns at once instead of waiting for a writer. On the
    // regular file that is then checked for, the flag changes nothing, so it
    // stays on and costs no further call.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    int error = fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    if (error != 0) {
        ::close(fd);
        return error;
    }
    fd_ = fd;
    size_ = st.st_size;
    lastWrite_ = st.st_mtim.tv_sec;
    mode_ = st.st_mode;
    return 0;
}

ErrnoOr<std::size_t> ReadableFile::read(void* buffer, std::size_t capacity) {
    if (fd_ < 0) {
        return ErrnoOr<std::size_t>::failure(EBADF);
    }
    if (atEnd_) {
        return 0;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, capacity);
        if (n >= 0) {
            const auto got = static_cast<std::size_t>(n);
            offset_ += n;
            // A short read that has brought all the bytes the file had when it
            // was opened is its end: the read that would return 0 is saved,
            // which is one call in two for the many small files of a tree.
            // Files whose size says nothing (size 0, as in /proc) read on to 0.
            atEnd_ = got < capacity && size_ > 0 && offset_ >= size_;
            return got;
        }
        if (errno != EINTR) {
            return ErrnoOr<std::size_t>::failure(errno);
        }
    }
}

int ReadableFile::rewind() {
    if (fd_ < 0) {
        return EBADF;
    }
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        return errno;
    }
    offset_ = 0;
    atEnd_ = false;
    return 0;
}

void ReadableFile::close() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    size_ = 0;
    lastWrite_ = 0;
    offset_ = 0;
    mode_ = 0;
    atEnd_ = false;
}

} // namespace quarry::posix

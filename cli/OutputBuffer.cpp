#include "cli/OutputBuffer.h"

#include <cerrno>
#include <unistd.h>

namespace quarry::cli {

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

OutputBuffer::OutputBuffer(int fd, bool writeEachRecord, std::size_t capacity)
    : fd_(fd), writeEachRecord_(writeEachRecord), capacity_(capacity) {
    buffer_.reserve(capacity_ + 4096);
}

OutputBuffer::~OutputBuffer() {
    flush();
}

int OutputBuffer::recordDone() {
    if (writeEachRecord_ || buffer_.size() >= capacity_) {
        return flush();
    }
    return 0;
}

int OutputBuffer::flush() {
    const int error = writeAll(fd_, buffer_);
    buffer_.clear();
    return error;
}

} // namespace quarry::cli

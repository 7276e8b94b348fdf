#include "cli/OutputBuffer.h"

namespace quarry::cli {

OutputBuffer::OutputBuffer(int fd, bool writeEachRecord, std::size_t capacity)
    : fd_(fd), writeEachRecord_(writeEachRecord), capacity_(capacity) {
    buffer_.reserve(capacity_ + 4096);
}

OutputBuffer::~OutputBuffer() {
    // Whoever cares about a failed write flushes before; here nobody could hear it.
    (void)flush();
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

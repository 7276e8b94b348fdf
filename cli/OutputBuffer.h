#pragma once

#include "platform/posix/WriteAll.h"

#include <cstddef>
#include <string>

namespace quarry::cli {

/// Collects output for one file descriptor and writes it in large pieces, so a
/// run with a million matches costs few system calls. For a terminal each
/// finished record is written at once, so matches show as they are found.
class OutputBuffer {
public:
    OutputBuffer(int fd, bool writeEachRecord, std::size_t capacity = 1U << 20U);
    ~OutputBuffer();
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    /// The buffer to append one record to; call recordDone() after.
    std::string& text() { return buffer_; }

    /// Writes the buffer out when it is full or records are written one by one.
    /// Returns 0, or the errno of a failed write (the bytes are then dropped).
    [[nodiscard]] int recordDone();

    /// True when every record is written at once (the output is a terminal).
    bool writesEachRecord() const { return writeEachRecord_; }

    /// Writes out everything buffered. Returns 0 or the errno of a failed write.
    [[nodiscard]] int flush();

private:
    int fd_;
    bool writeEachRecord_;
    std::size_t capacity_;
    std::string buffer_;
};

// The program's own messages go to stderr the same way as the records.
using posix::writeAll;

} // namespace quarry::cli

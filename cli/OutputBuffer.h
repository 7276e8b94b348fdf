#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
    int recordDone();

    /// True when every record is written at once (the output is a terminal).
    bool writesEachRecord() const { return writeEachRecord_; }

    /// Writes out everything buffered. Returns 0 or the errno of a failed write.
    int flush();

private:
    int fd_;
    bool writeEachRecord_;
    std::size_t capacity_;
    std::string buffer_;
};

/// Writes all of `bytes` to `fd`, going on after short writes and signals.
/// Returns 0 or the errno of the failed write.
int writeAll(int fd, std::string_view bytes);

} // namespace quarry::cli

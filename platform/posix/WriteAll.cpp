/*
 * Calls write() until every byte is out, retrying after EINTR and skipping past each partial
 * write. writeToStandardError uses it for stderr and discards the result.
 */
#include "platform/posix/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace quarry::posix {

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

void writeToStandardError(std::string_view bytes) {
    static_cast<void>(writeAll(STDERR_FILENO, bytes));
}

} // namespace quarry::posix

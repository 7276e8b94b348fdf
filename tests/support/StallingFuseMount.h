#pragma once

#include "tests/support/TempTree.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace quarry::testing {

/// A FUSE file system for one test whose server stops answering on request, as a network
/// share does when its server goes away: every stat(), statfs(), open() or read on it then
/// waits in the kernel, and not even SIGKILL ends a thread waiting so. It holds
/// "file.txt", "folder/" and "folder/inner.txt".
///
/// The mount is made in a mount namespace of this test process's own where the process
/// may make one (root, before a second thread starts), so other programs never meet it;
/// else where every program sees it. At the end it is detached lazily and its server
/// killed, so every call still waiting on it fails with ENOTCONN and nothing stays stuck.
/// Needs /dev/fuse and the right to mount it (root or fusermount3); tests skip themselves
/// with whyUnavailable() when mounted() is false.
class StallingFuseMount {
public:
    /// Mounts it on a new temporary folder, as the mount type "fuse." + subtype.
    explicit StallingFuseMount(std::string_view subtype = "quarrytest");
    /// Mounts it on `mountPoint`, an existing empty folder (inside a tree to search, say).
    StallingFuseMount(std::string mountPoint, std::string_view subtype);
    ~StallingFuseMount();
    StallingFuseMount(const StallingFuseMount&) = delete;
    StallingFuseMount& operator=(const StallingFuseMount&) = delete;

    /// Whether the file system is mounted and answering or stalled on request.
    bool mounted() const noexcept { return serverPid_ > 0; }
    /// Why it is not mounted: a sentence for GTEST_SKIP or QSKIP; "" when it is.
    const std::string& whyUnavailable() const noexcept { return whyUnavailable_; }

    /// The mount point, without a trailing '/'.
    const std::string& root() const noexcept { return point_; }
    /// root() + "/" + relative.
    std::string path(std::string_view relative) const;
    /// The type the mount table lists: "fuse." + subtype.
    const std::string& type() const noexcept { return type_; }

    /// From now on the server takes no request: every call on the mount waits. Returns
    /// once the server holds (false when it did not say so within two seconds).
    bool stall();
    /// The server answers again, the calls that waited as well.
    bool resume();

private:
    void mount(std::string_view subtype);
    bool signalServer(int signalNumber, char acknowledgement);
    void unmount();
    std::string serverErrors() const;

    TempTree tree_;
    std::string point_;
    std::string type_;
    std::string whyUnavailable_;
    pid_t serverPid_ = -1;
    int acknowledgements_ = -1; ///< read end of the server's standard output
};

} // namespace quarry::testing

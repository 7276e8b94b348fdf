// The server of StallingFuseMount: a small FUSE file system whose server stops answering
// on request, as a network share does when its server goes away. It holds
//   /file.txt           "quarry\n"
//   /folder/            a folder
//   /folder/inner.txt   "inner\n"
// SIGUSR1 makes every request from then on wait, SIGUSR2 lets them go on; each is
// acknowledged with one byte on standard output ('s' or 'r') once it holds. The kernel is
// told to cache nothing, so every stat(), statfs() or open() on the mount reaches the
// server.
//
// Usage: quarry_stalling_fuse_server MOUNTPOINT [-o subtype=NAME]. Runs in the foreground,
// single-threaded, until it is unmounted or killed; killing it makes every call still
// waiting on the mount fail with ENOTCONN.
#define FUSE_USE_VERSION 31

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fuse.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t stalled = 0;

void acknowledge(char what) {
    // Nothing can be done about a failed write in a signal handler; the mount's owner
    // then waits for the byte in vain and says so.
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, &what, 1);
}

void stall(int /*signal*/) {
    stalled = 1;
    acknowledge('s');
}

void resume(int /*signal*/) {
    stalled = 0;
    acknowledge('r');
}

/// Every request passes here first: while the server is stalled it does not return.
void waitWhileStalled() {
    const timespec pause{.tv_sec = 0, .tv_nsec = 10'000'000};
    while (stalled != 0) {
        ::nanosleep(&pause, nullptr);
    }
}

struct Entry {
    std::string_view path;
    const char* content; ///< nullptr: a folder
};

constexpr std::array<Entry, 4> Entries{{
    {"/", nullptr},
    {"/file.txt", "quarry\n"},
    {"/folder", nullptr},
    {"/folder/inner.txt", "inner\n"},
}};

const Entry* find(std::string_view path) {
    for (const Entry& entry : Entries) {
        if (entry.path == path) {
            return &entry;
        }
    }
    return nullptr;
}

/// Whether `path` is an entry right inside the folder `folder`.
bool isChildOf(std::string_view path, std::string_view folder) {
    const std::size_t prefix = folder == "/" ? 1 : folder.size() + 1;
    return path.size() > prefix && path.starts_with(folder) && path[prefix - 1] == '/' &&
           path.substr(prefix).find('/') == std::string_view::npos;
}

void* onInit(fuse_conn_info* /*connection*/, fuse_config* config) {
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return nullptr;
}

int onGetattr(const char* path, struct stat* facts, fuse_file_info* /*file*/) {
    waitWhileStalled();
    const Entry* entry = find(path);
    if (entry == nullptr) {
        return -ENOENT;
    }
    *facts = {};
    if (entry->content == nullptr) {
        facts->st_mode = S_IFDIR | 0755;
        facts->st_nlink = 2;
    } else {
        facts->st_mode = S_IFREG | 0644;
        facts->st_nlink = 1;
        facts->st_size = static_cast<off_t>(std::strlen(entry->content));
    }
    return 0;
}

int onAccess(const char* path, int /*mask*/) {
    waitWhileStalled();
    return find(path) != nullptr ? 0 : -ENOENT;
}

int onOpendir(const char* path, fuse_file_info* /*file*/) {
    waitWhileStalled();
    const Entry* entry = find(path);
    if (entry == nullptr) {
        return -ENOENT;
    }
    return entry->content == nullptr ? 0 : -ENOTDIR;
}

int onReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t /*offset*/,
              fuse_file_info* /*file*/, fuse_readdir_flags /*flags*/) {
    waitWhileStalled();
    const std::string_view folder = path;
    fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags{});
    fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags{});
    for (const Entry& entry : Entries) {
        if (isChildOf(entry.path, folder)) {
            const std::string name(entry.path.substr(entry.path.rfind('/') + 1));
            fill(buffer, name.c_str(), nullptr, 0, fuse_fill_dir_flags{});
        }
    }
    return 0;
}

int onOpen(const char* path, fuse_file_info* /*file*/) {
    waitWhileStalled();
    const Entry* entry = find(path);
    if (entry == nullptr) {
        return -ENOENT;
    }
    return entry->content != nullptr ? 0 : -EISDIR;
}

int onRead(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* /*file*/) {
    waitWhileStalled();
    const Entry* entry = find(path);
    if (entry == nullptr || entry->content == nullptr) {
        return -ENOENT;
    }
    const std::string_view content = entry->content;
    if (offset < 0 || static_cast<std::size_t>(offset) >= content.size()) {
        return 0;
    }
    const std::string_view part = content.substr(static_cast<std::size_t>(offset), size);
    std::memcpy(buffer, part.data(), part.size());
    return static_cast<int>(part.size());
}

int onStatfs(const char* /*path*/, struct statvfs* facts) {
    waitWhileStalled();
    *facts = {};
    facts->f_bsize = 4096;
    facts->f_frsize = 4096;
    facts->f_blocks = 1024;
    facts->f_bfree = 512;
    facts->f_bavail = 512;
    facts->f_namemax = 255;
    return 0;
}

fuse_operations operations() {
    fuse_operations ops{};
    ops.init = onInit;
    ops.getattr = onGetattr;
    ops.access = onAccess;
    ops.opendir = onOpendir;
    ops.readdir = onReaddir;
    ops.open = onOpen;
    ops.read = onRead;
    ops.statfs = onStatfs;
    return ops;
}

void onSignal(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigaction(number, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    onSignal(SIGUSR1, stall);
    onSignal(SIGUSR2, resume);
    // Foreground and single-threaded: one request that waits holds up all the others,
    // as with a server that went away.
    std::string foreground = "-f";
    std::string singleThreaded = "-s";
    std::vector<char*> arguments{argv[0], foreground.data(), singleThreaded.data()};
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    const fuse_operations ops = operations();
    return fuse_main(static_cast<int>(arguments.size()) - 1, arguments.data(), &ops, nullptr);
}

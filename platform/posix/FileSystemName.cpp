#include "platform/posix/FileSystemName.h"

#include <algorithm>
#include <array>

namespace quarry::posix {

namespace {

constexpr auto PseudoTypes = std::to_array<std::string_view>(
    {"proc",       "sysfs",    "devtmpfs",  "devpts",      "cgroup", "cgroup2",
     "securityfs", "debugfs",  "tracefs",   "pstore",      "bpf",    "mqueue",
     "hugetlbfs",  "configfs", "fusectl",   "binfmt_misc", "autofs", "rpc_pipefs",
     "nsfs",       "efivarfs", "selinuxfs", "nfsd",        "rootfs", "xenfs"});

constexpr auto NetworkTypes = std::to_array<std::string_view>(
    {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "ceph", "afs", "glusterfs", "davfs", "ncpfs",
     "coda", "lustre", "fuse.sshfs", "fuse.rclone", "fuse.glusterfs", "fuse.s3fs", "fuse.curlftpfs",
     "fuse.smbnetfs"});

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& list, std::string_view type) noexcept {
    return std::find(list.begin(), list.end(), type) != list.end();
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

} // namespace

bool FileSystemName::isNetworkType(std::string_view type) noexcept {
    return isOneOf(NetworkTypes, type);
}

bool FileSystemName::isPseudoType(std::string_view type) noexcept {
    return isOneOf(PseudoTypes, type);
}

std::string FileSystemName::fromMountType(std::string_view type) {
    if (type == "iso9660" || type == "udf") {
        return "CDFS";
    }
    if (isNetworkType(type)) {
        return "NET:" + upper(type);
    }
    return upper(type);
}

bool FileSystemName::isCdRom(std::string_view name) noexcept {
    return name == "CDFS";
}

bool FileSystemName::isNetwork(std::string_view name) noexcept {
    return name.find("NET") != std::string_view::npos || name.find("LAN") != std::string_view::npos;
}

} // namespace quarry::posix

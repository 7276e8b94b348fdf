#include "platform/profile/ProfileSafety.h"

#include "platform/base/LocalText.h"
#include "platform/base/Translatable.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace quarry {

namespace {

namespace fs = std::filesystem;

constexpr const char* Context = "Profile";

/// `why`, a reason marked below, in the user's language about `path`.
std::string reason(std::string_view why, const fs::path& path) {
    return filledIn(localText(Context, why), {path.string()});
}

bool belongsToUserOrRoot(const struct stat& info, uid_t user) {
    return info.st_uid == user || info.st_uid == 0;
}

/// Whether `group` is the user's private group: the user's primary group, named as the
/// user, with no other member. Such a group is where a umask of 002 comes from (the
/// login's rule for user groups), and its write bit lets no one else in.
bool isPrivateGroup(gid_t group, uid_t user) {
    std::vector<char> buffer(16384);
    struct passwd account {};
    struct passwd* foundAccount = nullptr;
    if (::getpwuid_r(user, &account, buffer.data(), buffer.size(), &foundAccount) != 0 ||
        foundAccount == nullptr || account.pw_gid != group) {
        return false;
    }
    const std::string name = account.pw_name;
    std::vector<char> groupBuffer(65536);
    struct group entry {};
    struct group* foundGroup = nullptr;
    if (::getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 ||
        foundGroup == nullptr || name != entry.gr_name) {
        return false;
    }
    for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member) {
        if (name != *member) {
            return false;
        }
    }
    return true;
}

bool othersCanWrite(const struct stat& info, uid_t user) {
    return (info.st_mode & S_IWOTH) != 0 ||
           ((info.st_mode & S_IWGRP) != 0 && !isPrivateGroup(info.st_gid, user));
}

/// Why the existing `folder` is unsafe, or nothing. `holdsProfile`: the folder the
/// profile itself lies in, where a sticky bit does not keep others from adding a
/// file under the profile's name.
std::optional<std::string> judgeFolder(const fs::path& folder, const struct stat& info, uid_t user,
                                       bool holdsProfile) {
    if (!belongsToUserOrRoot(info, user)) {
        return reason(QUARRY_TR("Profile", "the folder %1 belongs to another user"), folder);
    }
    const bool sticky = (info.st_mode & S_ISVTX) != 0;
    if (othersCanWrite(info, user) && (holdsProfile || !sticky)) {
        return reason(QUARRY_TR("Profile", "the folder %1 can be written by other users"), folder);
    }
    return std::nullopt;
}

/// Judges `folder` and every folder above it, from the root down; stops at the first
/// one that does not exist (or is no folder: a write there fails on its own).
std::optional<std::string> judgeChain(const fs::path& folder, uid_t user) {
    std::vector<fs::path> chain;
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        chain.push_back(at);
        if (at == at.parent_path()) {
            break;
        }
    }
    for (std::size_t i = chain.size(); i-- > 0;) {
        struct stat info {};
        if (::stat(chain[i].c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return std::nullopt;
        }
        if (auto why = judgeFolder(chain[i], info, user, i == 0)) {
            return why;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> profileFolderRefusal(const fs::path& folder, uid_t user) {
    std::error_code error;
    fs::path literal = fs::absolute(folder, error).lexically_normal();
    if (!literal.has_filename() && literal.has_relative_path()) {
        literal = literal.parent_path(); // "/a/b/" is the folder "/a/b"
    }
    if (error) {
        return reason(QUARRY_TR("Profile", "the folder %1 cannot be found"), folder);
    }
    if (auto why = judgeChain(literal, user)) {
        return why;
    }
    // Through a link the profile lies in other folders, which must qualify as well.
    const fs::path resolved = fs::weakly_canonical(literal, error);
    if (!error && resolved != literal) {
        return judgeChain(resolved, user);
    }
    return std::nullopt;
}

std::optional<std::string> profileFileRefusal(const fs::path& file, const struct stat& info,
                                              uid_t user) {
    if (!belongsToUserOrRoot(info, user)) {
        return reason(QUARRY_TR("Profile", "the file %1 belongs to another user"), file);
    }
    if (othersCanWrite(info, user)) {
        return reason(QUARRY_TR("Profile", "the file %1 can be written by other users"), file);
    }
    return std::nullopt;
}

} // namespace quarry

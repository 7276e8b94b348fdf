#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

struct stat;

namespace quarry {

/// Returns why a profile kept in `folder` must not be used by `user`, in words of the
/// user's language (localText(): "the folder /tmp/quarry can be written by other
/// users"), or nothing when it may. A
/// folder qualifies when it and every folder above it belong to the user or to root,
/// and no other user can write to it (a group write bit counts only for a group other
/// than the user's private one); a folder above it may be writable by all when
/// its sticky bit keeps others from replacing what the user put there (/tmp). Both
/// the path as given and the folders it leads to through links are judged; folders
/// that do not exist yet are not (they are made private to the user).
std::optional<std::string> profileFolderRefusal(const std::filesystem::path& folder, uid_t user);

/// Returns why the profile file `file`, described by `info`, must not be read or
/// replaced by `user`, or nothing when it belongs to the user (or root) and no other
/// user can write to it.
std::optional<std::string> profileFileRefusal(const std::filesystem::path& file,
                                              const struct stat& info, uid_t user);

} // namespace quarry

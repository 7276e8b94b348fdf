/*
 * Turns typed text into the absolute directory that Add offers, and keeps the Search page's start
 * paths as list box items with a two-character mark before each path. contains and
 * containsWithSubdirectories compare whole item texts against entryText, so a path matches only
 * when it is exactly the same. entries() strips the mark off again and returns the paths in list
 * order for the search.
 */
#include "search/StartPathList.h"

#include "platform/base/Trimmed.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarry {

namespace {

// Both marks are two characters long, so entries() can strip either one using IncludedMark.size().
constexpr std::string_view IncludedMark = "+ ";
constexpr std::string_view AloneMark = "- ";

// "~" gives home, "~/docs" gives home + "/docs" and "docs" gives home + "/docs"; an absolute path
// is returned unchanged. "~user" counts as relative, so it becomes home + "/~user".
std::string expandHome(std::string_view path, std::string_view home) {
    if (path == "~") {
        return std::string(home);
    }
    if (path.starts_with("~/")) {
        return std::string(home) + std::string(path.substr(1));
    }
    if (!path.starts_with('/')) {
        return std::string(home) + "/" + std::string(path);
    }
    return std::string(path);
}

} // namespace

std::string homeFolder() {
    // A HOME that is not absolute is ignored, and the password entry is used instead.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/";
}

bool isDirectory(const std::string& path) {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

bool pathExists(const std::string& path) {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0;
}

std::string absoluteTypedPath(std::string_view typed, std::string_view home) {
    // A name may end in a blank; only a path that does not exist that way loses them.
    std::string_view text = typed;
    // Existence is tested on the untrimmed text, so "docs " keeps its blank only when a name with
    // that blank exists; otherwise it becomes "docs".
    if (!pathExists(expandHome(typed, home))) {
        text = trimmed(typed);
    }
    if (text.empty()) {
        return {};
    }
    std::string path = std::filesystem::path(expandHome(text, home)).lexically_normal().string();
    // lexically_normal keeps a trailing separator ("/usr/" stays "/usr/"), so it is removed here;
    // size() > 1 spares "/" itself.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string startPathCandidate(const std::string& absolutePath) {
    // An empty path stays empty so that Add can ignore it. Anything that is not a directory,
    // including a path that does not exist, yields its parent.
    if (absolutePath.empty() || isDirectory(absolutePath)) {
        return absolutePath;
    }
    return parentFolder(absolutePath);
}

std::string parentFolder(const std::string& absolutePath) {
    const auto slash = absolutePath.rfind('/');
    // A path without a slash, or with only the leading one ("/etc"), gives the root.
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return absolutePath.substr(0, slash);
}

StartPathList::StartPathList(gui::WindowObject& window, int listId)
    : list_(window, listId, gui::ListBoxClass) {}

std::string StartPathList::entryText(std::string_view path, Subdirectories subdirectories) {
    std::string text(subdirectories == Subdirectories::Included ? IncludedMark : AloneMark);
    text += path;
    return text;
}

bool StartPathList::contains(std::string_view path) const {
    const std::string included = entryText(path, Subdirectories::Included);
    const std::string alone = entryText(path, Subdirectories::Excluded);
    for (int i = 0; i < count(); ++i) {
        const std::string entry = list_.itemText(i);
        if (entry == included || entry == alone) {
            return true;
        }
    }
    return false;
}

bool StartPathList::containsWithSubdirectories(std::string_view path) const {
    const std::string included = entryText(path, Subdirectories::Included);
    for (int i = 0; i < count(); ++i) {
        if (list_.itemText(i) == included) {
            return true;
        }
    }
    return false;
}

void StartPathList::insert(std::string_view path, Subdirectories subdirectories) {
    list_.insertItem(entryText(path, subdirectories), gui::InsertSortedAscending);
}

void StartPathList::deleteSelected() {
    // Walks backwards so that deleting an item does not shift the indices still to be visited.
    for (int i = count() - 1; i >= 0; --i) {
        if (list_.isItemSelected(i)) {
            list_.deleteItem(i);
        }
    }
}

void StartPathList::setAllSelected(bool selected) {
    for (int i = 0; i < count(); ++i) {
        list_.selectItem(i, selected);
    }
}

int StartPathList::count() const {
    return list_.itemCount();
}

std::vector<StartPath> StartPathList::entries() const {
    std::vector<StartPath> paths;
    for (int i = 0; i < count(); ++i) {
        const std::string entry = list_.itemText(i);
        // Items shorter than a mark cannot hold one, so they are skipped.
        if (entry.size() < IncludedMark.size()) {
            continue;
        }
        paths.push_back({.includeSubdirectories = entry.starts_with(IncludedMark),
                         .path = entry.substr(IncludedMark.size())});
    }
    return paths;
}

} // namespace quarry

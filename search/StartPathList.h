#pragma once

#include "engine/StartPath.h"
#include "platform/gui/ControlRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// Returns the directory a typed path stands for: blanks around it removed unless the
/// path exists with them, "~" at its start the home folder, a relative path made absolute
/// against the home folder, "." and ".." resolved lexically and a trailing '/' dropped
/// (except on "/"). "" for a text of blanks only.
std::string absoluteTypedPath(std::string_view typed, std::string_view home);

/// Returns the home folder ($HOME, else the password entry), "/" when neither is known.
std::string homeFolder();

/// Returns what Add puts into the list for an absolute path: the path itself when it is a
/// directory, else (a file, or nothing that exists) the directory that holds it.
std::string startPathCandidate(const std::string& absolutePath);

/// Returns the folder that holds an absolute path: "/" for one at the root. Looks at
/// nothing on disk.
std::string parentFolder(const std::string& absolutePath);

/// Returns whether `path` names an existing directory.
bool isDirectory(const std::string& path);
/// Returns whether anything exists at `path`.
bool pathExists(const std::string& path);

/// Whether a start path is searched with the folders below it.
enum class Subdirectories { Included, Excluded };

/// The start path list of the Search page: entries "+ PATH" (with the directories below)
/// and "- PATH" (the directory alone), in ascending order. Paths keep their case and are
/// compared exactly. GUI thread only.
class StartPathList {
public:
    /// Binds the list box `listId` of `window`, which must be loaded.
    StartPathList(gui::WindowObject& window, int listId);

    /// Returns whether the path is listed with either mark.
    bool contains(std::string_view path) const;
    /// Returns whether the path is listed with the mark "+".
    bool containsWithSubdirectories(std::string_view path) const;
    /// Inserts the entry in sorted order.
    void insert(std::string_view path, Subdirectories subdirectories);
    /// Removes every selected entry; nothing when none is selected.
    void deleteSelected();
    /// Selects every entry.
    void selectAll() { setAllSelected(true); }
    /// Deselects every entry.
    void deselectAll() { setAllSelected(false); }
    int count() const;
    /// The entries from first to last, as the search walks them.
    std::vector<StartPath> entries() const;

    /// The list text of an entry: "+ PATH" or "- PATH".
    static std::string entryText(std::string_view path, Subdirectories subdirectories);

private:
    void setAllSelected(bool selected);

    gui::ControlRef list_;
};

} // namespace quarry

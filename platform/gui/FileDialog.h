#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quarry::gui {

class WindowObject;

/// One file dialog as it is about to be shown.
struct FileDialogRequest {
    std::string title;
    std::string initialName;
    WindowObject* owner = nullptr;
};

/// Shows the modal open-file dialog centred over `owner` with `title`. An initial name
/// with "*" or "?" is a name filter ("*": every file), any other names the file
/// preselected. Returns the chosen file's full path, "" when cancelled or when the
/// program is ending on the system's request.
std::string openFileDialog(WindowObject* owner, std::string_view title,
                           std::string_view initialName = "*");

/// Replaces the dialog with `replacement` (tests, scripted runs); an empty function
/// restores the real dialog. Returns the previous presenter.
using FileDialogPresenter = std::function<std::string(const FileDialogRequest&)>;
FileDialogPresenter setFileDialogPresenter(FileDialogPresenter replacement);

} // namespace quarry::gui

#pragma once

#include "engine/RecordFormatter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarry {

namespace gui {
class WindowObject;
}

/// Where Save Results As writes, and how.
struct SaveTarget {
    std::string path; ///< the file's path as the file system takes it (raw bytes)
    RecordFormat format = RecordFormat::Tsv;
};

/// The dialog that asks where to save the results: the desktop's own save dialog, with
/// a file type per format. The name's extension chooses the format; a name without a
/// known one takes the format of the file type chosen. The dialog itself asks before
/// an existing file is replaced.
class SaveResultsDialog {
public:
    /// The format a file name asks for by its extension (.tsv, .csv, .json or .txt,
    /// letter case ignored); none for any other name.
    static std::optional<RecordFormat> formatOfName(std::string_view path);

    /// Shows the dialog over `page`. Returns the file and format chosen; none when
    /// cancelled or when the program is ending on the system's request.
    static std::optional<SaveTarget> ask(gui::WindowObject& page);

    /// Replaces the dialog with `replacement` (tests, scripted runs), which returns the
    /// path chosen or "" for Cancel; an empty function restores the real dialog.
    /// Returns the previous presenter.
    using Presenter = std::function<std::string()>;
    static Presenter setPresenter(Presenter replacement);
};

} // namespace quarry

#pragma once

namespace quarry {

struct ResultsContext;

/// Opens the selected files in the user's editor (one editor per file, or one for
/// all), after asking unless the user said not to. A program that cannot be started
/// is reported with message 8.
void EditSelected(const ResultsContext& context);

/// Opens each selected file with the desktop's default action for it, after asking
/// unless the user said not to. For a file that cannot be opened the status lines
/// say why ("No application is set to open PATH", or "Cannot open PATH: " and the
/// reason), and the walk goes on.
void RunSelected(const ResultsContext& context);

/// Shows the folder of each selected file in the file manager. A folder that cannot
/// be shown (no file manager or application answered, a path past PATH_MAX) is
/// reported on the status lines.
void OpenSelectedFolders(const ResultsContext& context);

/// Opens a terminal in the folder of each selected file.
void OpenSelectedCommandLines(const ResultsContext& context);

} // namespace quarry

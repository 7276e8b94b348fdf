#pragma once

namespace quarry {

struct ResultsContext;

/// Opens the selected files in the user's editor (one editor per file, or one for
/// all), after asking unless the user said not to. A program that cannot be started
/// is reported with message 8.
void EditSelected(const ResultsContext& context);

/// Opens each selected file with the desktop's default action for it, after asking
/// unless the user said not to. Files that cannot be opened are skipped.
void RunSelected(const ResultsContext& context);

/// Shows the folder of each selected file in the file manager.
void OpenSelectedFolders(const ResultsContext& context);

/// Opens a terminal in the folder of each selected file.
void OpenSelectedCommandLines(const ResultsContext& context);

} // namespace quarry

#pragma once

#include <string_view>

namespace quarry {

struct ResultsContext;

/// Asks, then moves each selected file to the trash (or deletes it where no trash
/// takes it) and removes its record; a file that stays is reported and stays selected.
void DeleteSelected(const ResultsContext& context);

/// Runs the Change Attributes dialog over the selected files.
void ChangeSelectedAttributes(const ResultsContext& context);

/// Renames the file of record `row` to `newName` (the text the user typed in place).
/// Returns true when the file now has that name and the record follows it; false
/// when the record keeps its old name.
bool RenameRecord(const ResultsContext& context, int row, std::string_view newName);

/// Starts a drag of the files the user picked up with the pointer over record `row`.
void DragOut(const ResultsContext& context, int row);

/// Puts the full paths of the selected records, in container order, on the clipboard
/// as a drag hands them over: as text, one a line, and as a list of file URIs. With
/// nothing selected the clipboard keeps what it holds.
void CopySelectedPaths(const ResultsContext& context);

} // namespace quarry

#pragma once

namespace quarry {

struct ResultsContext;

/// Delete on the Results page: one question, then each selected file to the trash.
class DeleteAction {
public:
    /// Asks message 14 (No is the default); on Yes moves each selected file to the
    /// trash, or unlinks it where no trash can take it, and removes its record. A file
    /// that stays is reported ("Failed to delete file : PATH") and stays selected; a
    /// file already gone is reported ("File not found : PATH") and its record goes.
    /// The title then counts the records left; the status lines say how many files
    /// were deleted for good. Nothing happens without a selection.
    static void run(const ResultsContext& context);
};

} // namespace quarry

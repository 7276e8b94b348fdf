#pragma once

#include <string>
#include <vector>

namespace quarry {

struct ResultsContext;

/// Delete on the Results page: one question, each selected file to the trash, and one
/// more question for the files the trash refuses.
class DeleteAction {
public:
    /// Asks message 14 (No is the default); on Yes moves each selected file to the
    /// trash. Files the trash refuses although an unlink would work (a name too long
    /// for it, a path past PATH_MAX, no trash where they lie) are counted, and one
    /// more question (No the default) asks whether to delete them permanently; only
    /// Yes unlinks them. A record goes only when its file is gone; a file that stays
    /// against the user's wish is reported ("Failed to delete file : PATH") and stays
    /// selected, a file already gone is reported ("File not found : PATH"). The title
    /// then counts the records left; the status lines say what became of the files
    /// the trash refused. Nothing happens without a selection.
    static void run(const ResultsContext& context);

private:
    /// A selected record and its file's Full Path.
    struct Target {
        int row;
        std::string path;
    };

    explicit DeleteAction(const ResultsContext& context) : context_(context) {}

    void moveToTrash(const std::vector<Target>& targets);
    void deletePermanently();
    bool permanentDeleteConfirmed() const;
    void removeGoneRecords();

    const ResultsContext& context_;
    std::vector<int> goneRows_;
    std::vector<Target> refused_;
};

} // namespace quarry

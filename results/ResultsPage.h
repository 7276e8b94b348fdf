#pragma once

#include "engine/ResultRecord.h"
#include "platform/gui/WindowProcedure.h"
#include "results/ResultsSaver.h"
#include "results/ResultsSorter.h"

#include <cstdint>
#include <span>
#include <string_view>

#include <QPoint>
#include <QString>

namespace quarry {

struct AppSettings;
class ProfileStore;
class ResultsModel;
struct ResultsContext;

/// The Results page: the results container with its nine detail
/// columns over a row of buttons; its popup menu, sorting, selection, in-place
/// renaming and the keys and mouse chords that start the actions.
class ResultsPage : public gui::WindowProcedure {
public:
    ResultsPage(ProfileStore& profile, const AppSettings& settings);
    ~ResultsPage() override;
    ResultsPage(const ResultsPage&) = delete;
    ResultsPage& operator=(const ResultsPage&) = delete;

    /// The container's records and columns; nullptr before the page is loaded.
    ResultsModel* model() const { return model_; }
    /// How the records are sorted (and the next sort sorts).
    const SortOrder& sortOrder() const { return sorter_.order(); }
    /// Whether a sort is under way.
    bool isSorting() const { return sorter_.isSorting(); }
    /// Whether the in-place editor is open on a record.
    bool isEditing() const { return editing_; }
    /// Whether the results are being saved to a file.
    bool isSaving() const { return saver_.isSaving(); }

    /// A search started: empties the container, titles it with no matches and locks the
    /// container and the buttons that act on records until searchEnded().
    void searchStarted();
    /// Appends records the search found, in their order, moving them out of `records`.
    void appendFound(std::span<ResultRecord> records);
    /// Shows `title` (the count of matches so far) over the records.
    void showTitle(std::string_view title);
    /// The search ended: unlocks what searchStarted() locked; when it found files, the
    /// Edit button takes the focus.
    void searchEnded(std::int32_t filesFound);

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    void sizeChanged(gui::WindowObject& window, int width, int height) override;
    /// The layout places the controls from the bottom edge up.
    gui::GrowthRule growthRule() const override { return gui::GrowthRule::KeepBottomLeft; }
    void activated(gui::WindowObject& window, bool active) override;
    void destroyed(gui::WindowObject& window) override;
    void threadEnded(gui::WindowObject& window, gui::ThreadId thread, int exitCode) override;

private:
    void setUpContainer(gui::WindowObject& window);
    void connectContainer(gui::WindowObject& window);
    void layOut(gui::WindowObject& window);
    /// The page's view of the records for an action; the model must exist.
    ResultsContext context(gui::WindowObject& window);
    void showPopup(gui::WindowObject& window, QPoint globalPosition);
    enum class Selection { All, Nothing };
    void select(gui::WindowObject& window, Selection selection);
    void sort(gui::WindowObject& window);
    void renameSelected(gui::WindowObject& window);
    void saveResults(gui::WindowObject& window);
    void editEnded(gui::WindowObject& window, int row, const QString& text, bool committed);
    void deletePressed(gui::WindowObject& window);
    /// Inserted rows keep their one line unless their EA names need more; changed rows
    /// are fitted whatever they held before.
    enum class RowUpdate { Inserted, Changed };
    /// Gives the rows `first` to `last` the height their EA names need.
    void fitRows(gui::WindowObject& window, int first, int last, RowUpdate update);
    void setRecordControlsEnabled(bool enabled);

    ProfileStore& profile_;
    const AppSettings& settings_;
    gui::WindowObject* window_ = nullptr;
    ResultsModel* model_ = nullptr; ///< owned by the container's widget
    ResultsSorter sorter_;
    ResultsSaver saver_;
    bool editing_ = false;
};

} // namespace quarry

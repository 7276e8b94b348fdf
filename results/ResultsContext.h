#pragma once

#include <string_view>
#include <vector>

namespace quarry {

struct AppSettings;
class ResultsModel;
namespace gui {
class ContainerView;
class WindowObject;
} // namespace gui

/// What an action of the Results page works on. The page fills it for each action;
/// actions read the selection from the container and change records only through
/// the model, on the window thread.
struct ResultsContext {
    gui::WindowObject& page;       ///< the Results page: owner of its boxes, its pointer
    gui::WindowObject* mainWindow; ///< owner of the Edit, Run and Delete boxes; may be null
    ResultsModel& model;
    gui::ContainerView& container;
    const AppSettings& settings;
};

/// The selected rows in container order (the order actions visit them); empty when
/// nothing is selected.
std::vector<int> SelectedRows(const gui::ContainerView& container);

/// Writes the container title as the number of records, two blanks and "files
/// matching search pattern".
void WriteCountTitle(const ResultsContext& context);

/// Puts `text` on the status line of every page of the notebook holding the page.
void ShowOnAllStatusLines(const ResultsContext& context, std::string_view text);

} // namespace quarry

#pragma once

#include "platform/gui/WindowProcedure.h"

#include <functional>

namespace quarry {

struct AppSettings;
struct SearchCriteria;
class ProfileStore;

/// The Search page (dialog 3002): shows the search request in its controls and lays
/// them out in two columns of criteria over the start-path block, with the button
/// column at the right edge.
class SearchPage : public gui::WindowProcedure {
public:
    /// Resource id of the page's dialog template.
    static constexpr int DialogId = 3002;
    /// The "~About..." button.
    static constexpr int AboutButton = 3043;
    /// Blank space between rows and around the blocks of the layout, in pixels.
    static constexpr int LayoutMargin = 10;

    /// `showAbout` runs the About dialog modally; the page disables its About button
    /// before calling it.
    SearchPage(SearchCriteria& request, const AppSettings& settings, ProfileStore& profile,
               std::function<void()> showAbout);

    /// Gives the first two date spin fields the limits and values of day and month in
    /// the order the date style selects, from the day and month held in the request.
    /// Does nothing before the page is loaded.
    void applyDateStyle();

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    void sizeChanged(gui::WindowObject& window, int width, int height) override;
    void activated(gui::WindowObject& window, bool active) override;
    void destroyed(gui::WindowObject& window) override;

private:
    void setUpName(gui::WindowObject& window);
    void setUpDate(gui::WindowObject& window);
    void setUpTime(gui::WindowObject& window);
    void setUpAttributes(gui::WindowObject& window);
    void setUpEaName(gui::WindowObject& window);
    void setUpSize(gui::WindowObject& window);
    void setUpText(gui::WindowObject& window);
    void setUpStartPaths(gui::WindowObject& window);
    void setLabels(gui::WindowObject& window);
    void layOut(gui::WindowObject& window);

    SearchCriteria& request_;
    const AppSettings& settings_;
    ProfileStore& profile_;
    std::function<void()> showAbout_;
    gui::WindowObject* window_ = nullptr;
};

} // namespace quarry

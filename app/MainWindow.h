#pragma once

#include "platform/gui/WindowObject.h"
#include "platform/gui/WindowProcedure.h"
#include "results/ResultsPage.h"
#include "search/SearchPage.h"
#include "search/SearchSession.h"
#include "settings/PreferencesPage.h"

#include <array>
#include <functional>
#include <utility>

class QWidget;

namespace quarry {

struct AppState;
namespace gui {
class Notebook;
}

/// The main window: a notebook filling its client area with the Search,
/// Results and Preferences pages, in that order.
class MainWindow : public gui::WindowProcedure {
public:
    /// Index of each page in the page-id table.
    enum PageIndex : std::size_t {
        SearchPageIndex = 0,
        ResultsPageIndex = 1,
        PreferencesPageIndex = 2
    };

    explicit MainWindow(AppState& state);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    /// Returns the notebook page id of a page, 0 before the pages are set up.
    int pageId(PageIndex page) const { return pageIds_[page]; }
    /// Returns the notebook, or nullptr while the window is not loaded.
    gui::Notebook* notebook() const;

    gui::WindowObject& searchWindow() { return searchWindow_; }
    gui::WindowObject& resultsWindow() { return resultsWindow_; }
    gui::WindowObject& preferencesWindow() { return preferencesWindow_; }
    SearchPage& searchPage() { return searchPage_; }
    SearchSession& searchSession() { return searchSession_; }

    /// Stores the positions of the main window and its pages in the profile, as their
    /// destruction does; a window not loaded is left out.
    void storePositions();

    /// Sets what closing the window does after letting a running search go and before
    /// the window goes: the program saves the preferences there.
    void setBeforeClose(std::function<void()> beforeClose) {
        beforeClose_ = std::move(beforeClose);
    }

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    void sizeChanged(gui::WindowObject& window, int width, int height) override;
    void help(gui::WindowObject& window, int controlId) override;
    void close(gui::WindowObject& window) override;
    void destroyed(gui::WindowObject& window) override;

private:
    void setUpPages(gui::WindowObject& window);
    void fitNotebook(gui::WindowObject& window);
    /// Sizes and centres the frame on its screen, for a first start.
    static void placeForFirstStart(QWidget& frame);
    /// Connects the pages to the search session, which announces every search.
    void followSearches();
    /// Sets the status line of `page` in the notebook.
    void showStatus(PageIndex page, std::string_view text);
    /// Brings `page` to the top of the notebook.
    void turnTo(PageIndex page);

    AppState& state_;
    gui::WindowObject* window_ = nullptr;
    SearchPage searchPage_;
    ResultsPage resultsPage_;
    PreferencesPage preferencesPage_;
    gui::WindowObject searchWindow_;
    gui::WindowObject resultsWindow_;
    gui::WindowObject preferencesWindow_;
    SearchSession searchSession_; ///< after the windows: lets its search go before they go
    std::array<int, 3> pageIds_{};
    std::function<void()> beforeClose_;
};

} // namespace quarry

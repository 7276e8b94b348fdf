#pragma once

#include "platform/gui/WindowProcedure.h"

namespace quarry {

struct AppSettings;
class ProfileStore;
class ResultsModel;
struct ResultsContext;

/// The Results page (dialog 3053): the results container with its nine detail
/// columns over a row of buttons.
class ResultsPage : public gui::WindowProcedure {
public:
    /// Resource id of the page's dialog template.
    static constexpr int DialogId = 3053;
    /// The results container.
    static constexpr int Container = 3058;

    ResultsPage(ProfileStore& profile, const AppSettings& settings);
    ~ResultsPage() override;
    ResultsPage(const ResultsPage&) = delete;
    ResultsPage& operator=(const ResultsPage&) = delete;

    /// The container's records and columns; nullptr before the page is loaded.
    ResultsModel* model() const { return model_; }

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    void sizeChanged(gui::WindowObject& window, int width, int height) override;
    void activated(gui::WindowObject& window, bool active) override;
    void destroyed(gui::WindowObject& window) override;

private:
    void setUpContainer(gui::WindowObject& window);
    void layOut(gui::WindowObject& window);
    /// The page's view of the records for an action; the model must exist.
    ResultsContext context(gui::WindowObject& window);

    ProfileStore& profile_;
    const AppSettings& settings_;
    gui::WindowObject* window_ = nullptr;
    ResultsModel* model_ = nullptr; ///< owned by the container's widget
};

} // namespace quarry

#pragma once

#include "platform/gui/WindowProcedure.h"

namespace quarry {

class ProfileStore;
class ResultsModel;

/// The Results page (dialog 3053): the results container with its nine detail
/// columns over a row of buttons.
class ResultsPage : public gui::WindowProcedure {
public:
    /// Resource id of the page's dialog template.
    static constexpr int DialogId = 3053;
    /// The results container.
    static constexpr int Container = 3058;

    explicit ResultsPage(ProfileStore& profile);
    ~ResultsPage() override;
    ResultsPage(const ResultsPage&) = delete;
    ResultsPage& operator=(const ResultsPage&) = delete;

    /// The container's records and columns; nullptr before the page is loaded.
    ResultsModel* model() const { return model_; }

    void initialised(gui::WindowObject& window) override;
    void sizeChanged(gui::WindowObject& window, int width, int height) override;
    void activated(gui::WindowObject& window, bool active) override;
    void destroyed(gui::WindowObject& window) override;

private:
    void setUpContainer(gui::WindowObject& window);
    void layOut(gui::WindowObject& window);

    ProfileStore& profile_;
    ResultsModel* model_ = nullptr; ///< owned by the container's widget
};

} // namespace quarry

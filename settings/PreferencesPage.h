#pragma once

#include "platform/gui/WindowProcedure.h"

#include <cstdint>
#include <functional>

namespace quarry {

struct AppSettings;
enum class DateOrder : std::int16_t;
class ProfileStore;

/// The Preferences page: shows the preferences and changes them the
/// moment a control is touched; there is no OK or Cancel. The profile is written at
/// program end, not here.
class PreferencesPage : public gui::WindowProcedure {
public:
    /// `applyDateStyle` redraws the Search page's date after the date style changed.
    PreferencesPage(AppSettings& settings, ProfileStore& profile,
                    std::function<void()> applyDateStyle);

    /// A search started: the priority buttons are locked until searchEnded(), as the
    /// running search keeps the priority it started with.
    void searchStarted();
    /// The search ended: unlocks the priority buttons.
    void searchEnded();

    void initialised(gui::WindowObject& window) override;
    void command(gui::WindowObject& window, int id) override;
    bool control(gui::WindowObject& window, int id, gui::ControlEvent event) override;
    void activated(gui::WindowObject& window, bool active) override;
    void destroyed(gui::WindowObject& window) override;

private:
    void setLabels(gui::WindowObject& window);
    void showValues(gui::WindowObject& window);
    void enablePerFileBoxes(gui::WindowObject& window);
    void browseForEditor(gui::WindowObject& window);
    void choosePriority(std::int16_t choice);
    void chooseDateOrder(DateOrder order);
    void setPriorityButtonsEnabled(bool enabled);

    AppSettings& settings_;
    ProfileStore& profile_;
    std::function<void()> applyDateStyle_;
    gui::WindowObject* window_ = nullptr;
};

} // namespace quarry

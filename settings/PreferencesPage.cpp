/*
 * Drives the Preferences window. On creation it restores the window's position, fills in the label
 * texts from the string table and shows the current settings; after that, each control event
 * writes straight into the shared AppSettings. Small tables pair control ids with string ids,
 * settings fields or radio choices, and the show, event and enable code all loop over them. The
 * window pointer, kept from initialised() to destroyed(), lets searchStarted() and searchEnded()
 * reach the priority buttons even though they get no window.
 */
#include "settings/PreferencesPage.h"

#include "platform/gui/Application.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/WindowObject.h"
#include "resources/ControlIds.h"
#include "resources/ResourceTypes.h"
#include "resources/StringIds.h"
#include "settings/AppSettings.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <cstdint>
#include <utility>

namespace quarry {

namespace {

using namespace ids::preferences;

/// The labels and headings, and the string-table text each shows.
constexpr std::pair<int, int> StaticLabels[] = {
    {StartHeading, string_id::ProgramStartParameters},  {EditorLabel, string_id::FavouriteEditor},
    {PrefixLabel, string_id::CommandLinePrefix},        {SuffixLabel, string_id::CommandLineSuffix},
    {PriorityHeading, string_id::SearchThreadPriority}, {DateStyleHeading, string_id::DateStyle}};

/// The buttons, and the string-table text each shows.
constexpr std::pair<int, int> ButtonLabels[] = {
    {AllDrivesBox, string_id::AllDrivesAfterStart},
    {SkipCdBox, string_id::SkipCdDrives},
    {SkipNetworkBox, string_id::SkipNetworkDrives},
    {BrowseButton, string_id::Browse},
    {MultipleFilesBox, string_id::MultipleFiles},
    {PrefixPerFileBox, string_id::PrefixPerFile},
    {SuffixPerFileBox, string_id::SuffixPerFile},
    {IdleTimeButton, string_id::IdleTime},
    {RegularButton, string_id::Regular},
    {TimeCriticalButton, string_id::TimeCritical},
    {DayFirstButton, string_id::DayFirst},
    {MonthFirstButton, string_id::MonthFirst},
    {HelpButton, string_id::Help},
    {DontAskBox, string_id::DontAskMe},
};

/// The check boxes that mirror one 0/1 setting each.
constexpr std::pair<int, std::int16_t AppSettings::*> FlagBoxes[] = {
    {DontAskBox, &AppSettings::DontAskMe},
    {AllDrivesBox, &AppSettings::AllDrvsOnInit},
    {SkipCdBox, &AppSettings::SkipCDDrvs},
    {SkipNetworkBox, &AppSettings::SkipNetDrvs},
    {MultipleFilesBox, &AppSettings::EditorMultiFile},
    {PrefixPerFileBox, &AppSettings::EditorPrefixPerFile},
    {SuffixPerFileBox, &AppSettings::EditorSuffixPerFile},
};

/// The entry fields that mirror one text setting each.
constexpr std::pair<int, std::string AppSettings::*> TextFields[] = {
    {EditorField, &AppSettings::Editor},
    {PrefixField, &AppSettings::EditorPrefix},
    {SuffixField, &AppSettings::EditorSuffix},
};

/// The radio buttons of the priority group and the choice each stands for.
constexpr std::pair<int, std::int16_t> PriorityButtons[] = {
    {IdleTimeButton, 0}, {RegularButton, 1}, {TimeCriticalButton, 2}};

/// The radio buttons of the date group and the order each stands for.
constexpr std::pair<int, DateOrder> DateOrderButtons[] = {
    {DayFirstButton, DateOrder::DayFirst}, {MonthFirstButton, DateOrder::MonthFirst}};

// Each call builds a fresh handle from the window, the id and the class name; no handle is kept
// between events.
gui::ControlRef controlRef(gui::WindowObject& window, int id, std::string_view kind) {
    return {window, id, kind};
}

gui::ControlRef button(gui::WindowObject& window, int id) {
    return controlRef(window, id, gui::ButtonClass);
}

} // namespace

PreferencesPage::PreferencesPage(AppSettings& settings, ProfileStore& profile,
                                 std::function<void()> applyDateStyle)
    : settings_(settings), profile_(profile), applyDateStyle_(std::move(applyDateStyle)) {}

void PreferencesPage::initialised(gui::WindowObject& window) {
    // Stored first; setPriorityButtonsEnabled() does nothing until this is set.
    window_ = &window;
    RestoreWindowPosition(profile_, window, profile_key::WNDSettings);
    setLabels(window);
    // Values come after the labels; showValues also enables or greys the per-file boxes according
    // to EditorMultiFile.
    showValues(window);
}

void PreferencesPage::setLabels(gui::WindowObject& window) {
    for (const auto& [id, stringId] : StaticLabels) {
        controlRef(window, id, gui::StaticClass).setText(resources::stringText(stringId));
    }
    for (const auto& [id, stringId] : ButtonLabels) {
        button(window, id).setText(resources::stringText(stringId));
    }
}

void PreferencesPage::showValues(gui::WindowObject& window) {
    for (const auto& [id, field] : FlagBoxes) {
        // Any nonzero stored value shows as checked; touching the box then rewrites the setting as
        // exactly 1 or 0.
        button(window, id).setButtonState(gui::checkedIf(settings_.*field != 0));
    }
    for (const auto& [id, field] : TextFields) {
        // Setting the text reports a change that writes the setting: pass a copy.
        const std::string text = settings_.*field;
        controlRef(window, id, gui::EntryFieldClass).setText(text);
    }
    // Called after the flags are shown, so the per-file boxes match the stored EditorMultiFile
    // before any click.
    enablePerFileBoxes(window);
    // A stored style of neither number checks neither button.
    for (const auto& [id, order] : DateOrderButtons) {
        button(window, id)
            .setButtonState(
                gui::checkedIf(settings_.DateStyle == static_cast<std::int16_t>(order)));
    }
    for (const auto& [id, choice] : PriorityButtons) {
        // A ThreadPriority outside 0-2 checks no priority button, although PriorityClassFor treats
        // it as Regular.
        button(window, id).setButtonState(gui::checkedIf(settings_.ThreadPriority == choice));
    }
}

void PreferencesPage::enablePerFileBoxes(gui::WindowObject& window) {
    // Both per-file boxes follow EditorMultiFile, enabled when it is nonzero and greyed when it is
    // 0; their stored values stay unchanged.
    const bool multiple = settings_.EditorMultiFile != 0;
    button(window, PrefixPerFileBox).setEnabled(multiple);
    button(window, SuffixPerFileBox).setEnabled(multiple);
}

void PreferencesPage::command(gui::WindowObject& window, int id) {
    if (id == BrowseButton) {
        browseForEditor(window);
    }
}

bool PreferencesPage::control(gui::WindowObject& window, int id, gui::ControlEvent event) {
    using enum gui::ControlEvent;
    // Each change copies the whole field text into the matching setting; an id outside TextFields
    // changes nothing.
    if (event == TextChanged) {
        for (const auto& [fieldId, field] : TextFields) {
            if (fieldId == id) {
                settings_.*field = controlRef(window, id, gui::EntryFieldClass).text();
            }
        }
        return false;
    }
    // Only clicks and double-clicks change flags or radio choices; any other event is ignored.
    if (event != Clicked && event != DoubleClicked) {
        return false;
    }
    for (const auto& [boxId, field] : FlagBoxes) {
        if (boxId == id) {
            // Reads the box's state after the click, so the setting follows what the user now
            // sees.
            settings_.*field = button(window, id).isChecked() ? 1 : 0;
        }
    }
    for (const auto& [buttonId, choice] : PriorityButtons) {
        if (buttonId == id) {
            choosePriority(choice);
        }
    }
    for (const auto& [buttonId, order] : DateOrderButtons) {
        if (buttonId == id) {
            chooseDateOrder(order);
        }
    }
    // Runs after the FlagBoxes loop, so EditorMultiFile already holds the new state when the
    // per-file boxes are enabled or greyed.
    if (id == MultipleFilesBox) {
        enablePerFileBoxes(window);
    }
    return false;
}

void PreferencesPage::choosePriority(std::int16_t choice) {
    settings_.ThreadPriority = choice;
    // priorityClass is kept in step here, because LoadSettings derives it only once, at load time.
    settings_.priorityClass = PriorityClassFor(choice);
}

void PreferencesPage::chooseDateOrder(DateOrder order) {
    settings_.DateStyle = static_cast<std::int16_t>(order);
    // The callback may be empty, in which case the redraw is simply skipped.
    if (applyDateStyle_) {
        applyDateStyle_();
    }
}

void PreferencesPage::browseForEditor(gui::WindowObject& window) {
    // The dialog's owner is the application window when there is one, else this page.
    gui::WindowObject* owner = gui::Application::instance().applicationWindow();
    const std::string chosen =
        gui::openFileDialog(owner != nullptr ? owner : &window,
                            resources::stringText(string_id::EditorBrowseTitle), "*");
    // An empty result keeps the old editor; either way, the field is refreshed below.
    if (!chosen.empty()) {
        settings_.Editor = chosen;
    }
    // A copy is passed for the same reason as in showValues: setText re-enters control(), which
    // assigns settings_.Editor.
    const std::string editor = settings_.Editor;
    controlRef(window, EditorField, gui::EntryFieldClass).setText(editor);
}

void PreferencesPage::activated(gui::WindowObject& window, bool active) {
    if (active) {
        button(window, AllDrivesBox).setFocus();
    }
}

void PreferencesPage::destroyed(gui::WindowObject& window) {
    // Staged, not written: SaveSettings writes it together with the preferences at program end.
    StoreWindowPosition(profile_, window, profile_key::WNDSettings);
    // Cleared so that later search notifications no longer touch the controls of the destroyed
    // window.
    window_ = nullptr;
}

void PreferencesPage::searchStarted() {
    setPriorityButtonsEnabled(false);
}

void PreferencesPage::searchEnded() {
    setPriorityButtonsEnabled(true);
}

void PreferencesPage::setPriorityButtonsEnabled(bool enabled) {
    // With no window, yet or any more, there is nothing to enable or disable.
    if (window_ == nullptr) {
        return;
    }
    for (const auto& [id, choice] : PriorityButtons) {
        button(*window_, id).setEnabled(enabled);
    }
}

} // namespace quarry

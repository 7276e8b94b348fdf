#include "settings/PreferencesPage.h"

#include "platform/gui/Application.h"
#include "platform/gui/ControlRef.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/WindowObject.h"
#include "resources/ResourceTypes.h"
#include "settings/AppSettings.h"
#include "settings/ProfileAccess.h"
#include "settings/WindowPosition.h"

#include <cstdint>
#include <utility>

namespace quarry {

namespace {

constexpr int AllDrivesBox = 3061;
constexpr int SkipCdBox = 3062;
constexpr int SkipNetworkBox = 3063;
constexpr int EditorField = 3065;
constexpr int BrowseButton = 3066;
constexpr int MultipleFilesBox = 3067;
constexpr int PrefixField = 3069;
constexpr int PrefixPerFileBox = 3070;
constexpr int SuffixField = 3072;
constexpr int SuffixPerFileBox = 3073;
constexpr int IdleTimeButton = 3075;
constexpr int RegularButton = 3076;
constexpr int TimeCriticalButton = 3077;
constexpr int DayFirstButton = 3079;
constexpr int MonthFirstButton = 3080;
constexpr int DontAskBox = 3082;

constexpr int BrowseTitleString = 1088;

/// The labels and headings, and the string-table text each shows.
constexpr std::pair<int, int> StaticLabels[] = {{3060, 1067}, {3064, 1066}, {3068, 1086},
                                                {3071, 1068}, {3074, 1070}, {3078, 1069}};

/// The buttons, and the string-table text each shows.
constexpr std::pair<int, int> ButtonLabels[] = {
    {AllDrivesBox, 1064},
    {SkipCdBox, 1076},
    {SkipNetworkBox, 1077},
    {BrowseButton, 1063},
    {MultipleFilesBox, 1065},
    {PrefixPerFileBox, 1084},
    {SuffixPerFileBox, 1085},
    {IdleTimeButton, 1073},
    {RegularButton, 1074},
    {TimeCriticalButton, 1075},
    {DayFirstButton, 1071},
    {MonthFirstButton, 1072},
    {3081, 1032},
    {DontAskBox, 1099},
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
    RestoreWindowPosition(profile_, window, profile_key::WNDSettings);
    setLabels(window);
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
        button(window, id).setButtonState(gui::checkedIf(settings_.*field != 0));
    }
    for (const auto& [id, field] : TextFields) {
        // Setting the text reports a change that writes the setting: pass a copy.
        const std::string text = settings_.*field;
        controlRef(window, id, gui::EntryFieldClass).setText(text);
    }
    enablePerFileBoxes(window);
    // A stored style of neither number checks neither button.
    for (const auto& [id, order] : DateOrderButtons) {
        button(window, id)
            .setButtonState(
                gui::checkedIf(settings_.DateStyle == static_cast<std::int16_t>(order)));
    }
    for (const auto& [id, choice] : PriorityButtons) {
        button(window, id).setButtonState(gui::checkedIf(settings_.ThreadPriority == choice));
    }
}

void PreferencesPage::enablePerFileBoxes(gui::WindowObject& window) {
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
    if (event == TextChanged) {
        for (const auto& [fieldId, field] : TextFields) {
            if (fieldId == id) {
                settings_.*field = controlRef(window, id, gui::EntryFieldClass).text();
            }
        }
        return false;
    }
    if (event != Clicked && event != DoubleClicked) {
        return false;
    }
    for (const auto& [boxId, field] : FlagBoxes) {
        if (boxId == id) {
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
    if (id == MultipleFilesBox) {
        enablePerFileBoxes(window);
    }
    return false;
}

void PreferencesPage::choosePriority(std::int16_t choice) {
    settings_.ThreadPriority = choice;
    settings_.priorityClass = PriorityClassFor(choice);
}

void PreferencesPage::chooseDateOrder(DateOrder order) {
    settings_.DateStyle = static_cast<std::int16_t>(order);
    if (applyDateStyle_) {
        applyDateStyle_();
    }
}

void PreferencesPage::browseForEditor(gui::WindowObject& window) {
    gui::WindowObject* owner = gui::Application::instance().applicationWindow();
    const std::string chosen = gui::openFileDialog(owner != nullptr ? owner : &window,
                                                   resources::stringText(BrowseTitleString), "*");
    if (!chosen.empty()) {
        settings_.Editor = chosen;
    }
    const std::string editor = settings_.Editor;
    controlRef(window, EditorField, gui::EntryFieldClass).setText(editor);
}

void PreferencesPage::activated(gui::WindowObject& window, bool active) {
    if (active) {
        button(window, AllDrivesBox).setFocus();
    }
}

void PreferencesPage::destroyed(gui::WindowObject& window) {
    StoreWindowPosition(profile_, window, profile_key::WNDSettings);
}

} // namespace quarry

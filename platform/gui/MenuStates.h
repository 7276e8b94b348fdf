#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace quarry::gui {

/// Check marks and enabling that a popup menu's items get when it is shown, by item
/// id; items not named keep what their resource says. A submenu is named by its id.
class MenuStates {
public:
    void setChecked(int id, bool checked) { set(checked_, id, checked); }
    void setEnabled(int id, bool enabled) { set(enabled_, id, enabled); }
    /// What was set for item `id`, nullopt when nothing.
    std::optional<bool> checked(int id) const { return find(checked_, id); }
    std::optional<bool> enabled(int id) const { return find(enabled_, id); }

private:
    using States = std::vector<std::pair<int, bool>>;
    static void set(States& states, int id, bool value) {
        for (auto& [known, state] : states) {
            if (known == id) {
                state = value;
                return;
            }
        }
        states.emplace_back(id, value);
    }
    static std::optional<bool> find(const States& states, int id) {
        for (const auto& [known, state] : states) {
            if (known == id) {
                return state;
            }
        }
        return std::nullopt;
    }

    States checked_;
    States enabled_;
};

} // namespace quarry::gui

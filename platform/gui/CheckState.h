#pragma once

namespace quarry::gui {

/// The state of a check box or radio button, numbered as the check-state property of a
/// button numbers it.
enum class CheckState : int { Unchecked = 0, Checked = 1, Indeterminate = 2 };

/// Returns Checked for true, Unchecked for false.
constexpr CheckState checkedIf(bool checked) noexcept {
    return checked ? CheckState::Checked : CheckState::Unchecked;
}

} // namespace quarry::gui

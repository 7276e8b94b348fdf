/*
 * Builds a new user's settings from the struct's member defaults plus a given editor, and turns
 * stored preference numbers into the enums the program uses.
 */
#include "settings/AppSettings.h"

#include <utility>

namespace quarry {

AppSettings DefaultSettings(std::string defaultEditor) {
    AppSettings settings;
    settings.Editor = std::move(defaultEditor);
    return settings;
}

DateOrder DateOrderFor(std::int16_t dateStyle) {
    return dateStyle == static_cast<std::int16_t>(DateOrder::DayFirst) ? DateOrder::DayFirst
                                                                       : DateOrder::MonthFirst;
}

PriorityClass PriorityClassFor(std::int16_t threadPriority) {
    // Example: a stored 7 falls to the default branch and gives Regular, the same as a stored 1.
    switch (threadPriority) {
    case 0:
        return PriorityClass::IdleTime;
    case 2:
        return PriorityClass::TimeCritical;
    default:
        return PriorityClass::Regular;
    }
}

} // namespace quarry

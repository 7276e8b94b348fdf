#pragma once

#include "platform/posix/PriorityClass.h"

#include <cstdint>
#include <string>

namespace quarry {

/// The order of day and month in the dates the user types; the numbers are those the
/// DateStyle preference stores.
enum class DateOrder : std::int16_t { DayFirst = 0, MonthFirst = 1 };

/// The preferences that outlive a run of the program. The field names are the
/// profile keys they are stored under. One instance lives for the whole process:
/// filled by LoadSettings at start-up, changed by the Preferences page, written back
/// by SaveSettings at the end.
struct AppSettings {
    std::string Editor;       ///< program started to edit files
    std::string EditorPrefix; ///< put before the file name(s)
    std::string EditorSuffix; ///< put after the file name(s)
    std::int16_t EditorMultiFile = 0;
    std::int16_t EditorPrefixPerFile = 0;
    std::int16_t EditorSuffixPerFile = 0;
    std::int16_t DontAskMe = 0;
    std::int16_t AllDrvsOnInit = 1;
    std::int16_t SkipCDDrvs = 0;
    std::int16_t SkipNetDrvs = 1;
    std::int16_t DateStyle = 0;      ///< a DateOrder; see DateOrderFor
    std::int16_t ThreadPriority = 1; ///< 0 idle time, 1 regular, 2 time critical
    /// The text test's "Inside documents" and "Regular expression" boxes, 1 when ticked;
    /// a profile without them (written before they existed) leaves both off.
    std::int16_t TextInsideDocuments = 0;
    std::int16_t TextRegularExpression = 0;

    /// Derived from ThreadPriority, never stored; NoChange until the profile is read.
    PriorityClass priorityClass = PriorityClass::NoChange;
};

/// Returns the settings a new user starts with, `defaultEditor` as the editor.
AppSettings DefaultSettings(std::string defaultEditor);

/// Returns the date order a stored DateStyle stands for: DayFirst for 0, MonthFirst
/// for any other value.
DateOrder DateOrderFor(std::int16_t dateStyle);

/// Returns the search thread's scheduling class for a ThreadPriority choice; values
/// outside 0-2 give Regular.
PriorityClass PriorityClassFor(std::int16_t threadPriority);

} // namespace quarry

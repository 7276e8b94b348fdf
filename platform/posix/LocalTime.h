#pragma once

#include <array>
#include <cstdint>
#include <ctime>

namespace quarry::posix {

/// A broken-down local date and time.
struct DateTime {
    int year = 0, month = 0, day = 0;     ///< month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0; ///< second 0..60
};

/// Turns seconds since the epoch into local time as localtime_r does, but
/// remembers the UTC offset of recently seen hours, so a walk over many files
/// does not take the time-zone lock once per file. One object per thread; it
/// reads the time zone when it is created.
class LocalTime {
public:
    LocalTime();

    /// The local date and time of t; a t that localtime_r cannot convert
    /// gives the zero DateTime.
    DateTime convert(std::int64_t t);

private:
    struct Slot {
        std::int64_t hour = INT64_MIN;
        long offset = 0;
    };
    static constexpr int SlotCount = 64;
    std::array<Slot, SlotCount> slots_{};
};

} // namespace quarry::posix

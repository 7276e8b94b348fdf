#include "engine/ReadThrottle.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <sys/resource.h>

namespace quarry {

// Until the first look the reads are taken to wait: a cold tree gains most
// from the first pieces, a warm one loses little.
ReadThrottle::ReadThrottle(unsigned helpers, unsigned warmLimit, Mode mode) noexcept
    : mode_(mode), helpers_(helpers), warmLimit_(std::min(helpers, warmLimit)), limit_(helpers) {}

ReadThrottle::Mode ReadThrottle::modeFromEnvironment() noexcept {
    const char* setting = std::getenv("QUARRY_READ_THROTTLE");
    return setting != nullptr && std::string_view(setting) == "off" ? Mode::Off : Mode::Measure;
}

long ReadThrottle::sleepsOfThisThread() noexcept {
    rusage usage{};
    return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}

bool ReadThrottle::pieceEnded(bool slept) noexcept {
    --busy_;
    if (mode_ == Mode::Off)
        return false;
    ++looked_;
    slept_ += slept ? 1 : 0;
    if (looked_ < PiecesPerLook)
        return false;
    const unsigned limit = slept_ * SleptShareForAllHelpers >= looked_ ? helpers_ : warmLimit_;
    looked_ = 0;
    slept_ = 0;
    const bool rose = limit > limit_;
    limit_ = limit;
    return rose;
}

} // namespace quarry

#pragma once

#include <cstdint>
#include <limits>

namespace quarry {

/// A file whose facts could not be read, for a reason other than its being
/// gone or out of reach: the run fails where the walk's order reaches it.
struct FactsFailure {
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t index = None; ///< in its directory's listing
    int error = 0;              ///< the errno
    bool failed() const noexcept { return index != None; }
};

} // namespace quarry

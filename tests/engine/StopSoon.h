#pragma once

#include "engine/SearchRun.h"

#include <chrono>
#include <future>
#include <string>
#include <unistd.h>

namespace quarry::testing {

/// Asks run to stop and returns whether it ended within ten seconds. Reading
/// the huge file whole takes minutes, so a run that ends this soon gave it
/// up; one that does not is ended all the same, by cutting the file short.
inline bool stopEndsSoon(SearchRun& run, const std::string& hugeFile) {
    run.requestStop();
    auto ended = std::async(std::launch::async, [&run] { run.wait(); });
    const bool soon = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!soon)
        (void)::truncate(hugeFile.c_str(), 0);
    ended.get();
    return soon;
}

} // namespace quarry::testing

#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace quarry::bench {

/// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), 0 when missing.
inline long statusKib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return 0;
}

} // namespace quarry::bench

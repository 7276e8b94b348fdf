#pragma once

#include <cstdint>
#include <string>

namespace quarry {

/// What the search learns about one candidate file. Names and paths are raw
/// bytes: Linux names need not be UTF-8.
struct FileFacts {
    std::string name;                     ///< as the directory listing returned it, no path
    std::string directory;                ///< the directory searched, always ending in '/'
    int year = 0, month = 0, day = 0;     ///< last write, local time
    int hour = 0, minute = 0, second = 0; ///< last write, local time
    std::int64_t size = 0;
    bool readOnly = false, system = false, hidden = false, archive = false;
    std::int64_t eaSize = 0; ///< -1 when it could not be determined
    bool hasEas = false;
    std::string eaNames;     ///< names each followed by "\r\n", "N/A", or ""
    std::string textExcerpt; ///< excerpt or error text of the text test, or ""

    std::string fullPath() const { return directory + name; }
};

} // namespace quarry

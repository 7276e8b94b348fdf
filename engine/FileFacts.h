#pragma once

#include "engine/ResultRecord.h"

#include <cstdint>
#include <string>
#include <vector>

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
    EaNames eaListing = EaNames::NotListed;
    std::vector<std::string> eaNames; ///< with EaNames::Listed
    std::string textExcerpt;          ///< what the text test found, or ""
    int textError = 0;                ///< errno of a file the text test could not read

    std::string fullPath() const { return directory + name; }
};

} // namespace quarry

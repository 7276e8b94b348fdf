#pragma once

#include <string>

namespace quarry {

/// The desktop's choice of application for a file or folder, from the XDG MIME
/// associations (mimeapps.list and desktop entries), through GIO.
class DefaultApplication {
public:
    /// Opens the file or folder at `path` (raw bytes, absolute) with the application
    /// the desktop associates with its type, without waiting for it. Returns 0 once
    /// the application was launched, ENOENT when the path does not exist, ENOEXEC
    /// when the desktop names no application for its type, EIO when the launch
    /// failed.
    [[nodiscard]] static int open(const std::string& path);
};

} // namespace quarry

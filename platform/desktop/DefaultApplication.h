#pragma once

#include <string>

namespace quarry {

/// What came of opening a file with its application.
struct [[nodiscard]] LaunchOutcome {
    /// 0 once the application was launched; else ENOENT, ENAMETOOLONG (a path the
    /// desktop cannot hand on) or another errno of the file, ENOEXEC when the desktop
    /// names no application for its type, EIO when the launch failed.
    int error = 0;
    /// Why it failed, in words for the user: GIO's message, or the errno's text.
    std::string reason;

    bool ok() const noexcept { return error == 0; }
};

/// The desktop's choice of application for a file or folder, from the XDG MIME
/// associations (mimeapps.list and desktop entries), through GIO.
class DefaultApplication {
public:
    /// Opens the file or folder at `path` (raw bytes, absolute) with the application
    /// the desktop associates with its type, without waiting for it.
    static LaunchOutcome open(const std::string& path);
};

} // namespace quarry

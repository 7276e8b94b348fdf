#include "platform/desktop/TerminalLauncher.h"

#include "platform/desktop/ProgramStart.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace quarry {

namespace {

/// Terminals of the common desktops, each opening its first window in the working
/// directory it was started in.
constexpr std::string_view KnownTerminals[] = {
    "gnome-terminal", "konsole", "xfce4-terminal", "mate-terminal", "lxterminal",
    "qterminal",      "tilix",   "terminator",     "kitty",         "alacritty",
    "foot",           "wezterm", "urxvt",          "xterm"};

bool isExecutableFile(const std::string& path) {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

/// Whether `program` would be found as posix_spawnp looks for it.
bool isInstalled(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return isExecutableFile(program);
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (isExecutableFile((dir.empty() ? std::string(".") : dir) + "/" + program)) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        dirs.remove_prefix(colon + 1);
    }
}

} // namespace

std::vector<std::string> TerminalLauncher::candidates() {
    std::vector<std::string> programs;
    if (const char* chosen = std::getenv("TERMINAL"); chosen != nullptr && chosen[0] != '\0') {
        programs.emplace_back(chosen);
    }
    programs.emplace_back("x-terminal-emulator");
    programs.insert(programs.end(), std::begin(KnownTerminals), std::end(KnownTerminals));
    return programs;
}

ErrnoOr<pid_t> TerminalLauncher::open(const std::string& folder) {
    struct stat facts {};
    if (::stat(folder.c_str(), &facts) != 0) {
        // A folder deeper than the system's path limit is there all the same, but no
        // program can be started in it by its path.
        return ErrnoOr<pid_t>::failure(errno == ENAMETOOLONG ? ENAMETOOLONG : ENOTDIR);
    }
    if (!S_ISDIR(facts.st_mode)) {
        return ErrnoOr<pid_t>::failure(ENOTDIR);
    }
    for (const std::string& program : candidates()) {
        if (isInstalled(program)) {
            return ProgramStart::start({program}, folder);
        }
    }
    return ErrnoOr<pid_t>::failure(ENOENT);
}

} // namespace quarry

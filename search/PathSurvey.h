#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarry {

/// What a path names, as far as the start path list cares.
enum class PathKind { Missing, Directory, Other };

/// Returns the kind of `path` by stat(); may wait for as long as its mount does.
PathKind pathKindOf(const std::string& path);

/// Asks for the kind of several paths at once, for All Drives and the start folders.
class PathSurvey {
public:
    using Kinds = std::vector<std::optional<PathKind>>;
    using Probe = std::function<PathKind(const std::string& path)>;
    using Handler = std::function<void(const Kinds& kinds)>;

    /// Asks `probe` about each path on a thread of its own, never waited for, and hands
    /// the kinds over on the GUI thread in the order of `paths` once all have come or
    /// FileSystemAsker::Patience has passed, whichever is first: a path whose mount has
    /// not answered by then is nullopt. Nothing is handed over once `ticket` has expired.
    /// Call on the GUI thread; returns at once.
    static void start(std::vector<std::string> paths, std::weak_ptr<void> ticket, Handler onDone,
                      Probe probe = pathKindOf);
};

} // namespace quarry

#pragma once

#include "engine/ResultRecord.h"
#include "engine/RunTexts.h"
#include "engine/SearchOutcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quarry {

/// How a search run tells its caller what happens. Every call comes on the
/// search thread, in the order the events happen; an implementation that shows
/// them in a window marshals them to its own thread.
class SearchObserver {
public:
    virtual ~SearchObserver() = default;

    /// The thread priority asked for could not be set (error: the errno); the
    /// run goes on.
    virtual void priorityFailed(int /*error*/) {}
    /// "Files found : N - Current Path : DIR" for the status lines.
    virtual void progress(const std::string& text) = 0;
    /// Whether progress() shows anything: when not, the run does not make the
    /// text, once per match and directory. Asked once, when the run starts.
    virtual bool wantsProgress() const { return true; }
    /// A file could not be read for the text test: its full path and the
    /// errno. It stays in play, with the error as its text. By default the
    /// status lines say "Error accessing file:   NAME ...RC = N (reason)".
    virtual void textError(std::string_view fullPath, int error) {
        progress(textErrorText(fullPath.substr(fullPath.rfind('/') + 1), error));
    }
    /// The facts of a listed file could not be read for a reason other than
    /// its being gone or out of reach (an I/O error, say): its full path and
    /// the errno. The run ends as failed right after this.
    virtual void factsFailed(std::string_view /*fullPath*/, int /*error*/) {}
    /// One more match, in the engine's order.
    virtual void record(ResultRecord record) = 0;
    /// A start path has been searched (or the run ends early): the running count
    /// and the results title "N  files matching search pattern".
    virtual void startPathDone(std::int32_t filesFound, const std::string& title) = 0;
    /// The run is over; nothing is reported after this.
    virtual void runEnded(SearchOutcome outcome, std::int32_t filesFound) = 0;
};

} // namespace quarry

#pragma once

#include "cli/OutputBuffer.h"
#include "cli/RecordFormatter.h"
#include "engine/SearchObserver.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace quarry::cli {

/// Where progress texts go: nowhere, one line each, or one terminal line that
/// is rewritten in place.
enum class ProgressMode { Off, Lines, RewrittenLine };

/// Reports a search run the way quarry-find does: records on stdout in the
/// engine's order; progress, when asked for, and one line per trouble
/// ("quarry-find: PATH: reason") on stderr. A file the text test could not
/// read is named on stderr and never written as a match: a script acting on
/// the list must not act on files that were never checked. Every report holds
/// a lock while it writes, so that endOutput() may end the output from another
/// thread at any moment.
class FindObserver : public SearchObserver {
public:
    /// Puts the header line (if the format has one) into `out` at once.
    /// `stopRun` is called when stdout cannot be written any more;
    /// `runEnded` once the records have all been written.
    FindObserver(OutputBuffer& out, const RecordFormatter& formatter, ProgressMode progressMode,
                 std::function<void()> stopRun, std::function<void()> runEnded);

    void priorityFailed(int error) override;
    void progress(const std::string& text) override;
    bool wantsProgress() const override { return progressMode_ != ProgressMode::Off; }
    void textError(std::string_view fullPath, int error) override;
    void factsFailed(std::string_view fullPath, int error) override;
    void record(ResultRecord record) override;
    void startPathDone(std::int32_t filesFound, const std::string& title) override;
    void runEnded(SearchOutcome outcome, std::int32_t filesFound) override;

    /// Writes what is buffered, takes the progress line away and drops every
    /// later report: a search thread that comes back from a read stuck in the
    /// kernel writes nothing after the caller's last words. Any thread; waits
    /// only for a report being written.
    void endOutput();

    SearchOutcome outcome() const { return outcome_; }
    /// The number of records written: the engine's matches less the files
    /// whose text could not be read.
    std::int32_t filesWritten() const { return filesWritten_; }
    /// Whether the text test could not read some file.
    bool anyFileUnread() const { return anyFileUnread_; }
    /// The errno of the first failed write to stdout, or 0.
    int outputError() const { return outputError_; }

private:
    void noteOutputError(int error);
    void clearProgressLine();
    /// Writes "quarry-find: " + text as a line of its own on stderr.
    void writeMessage(std::string_view text);

    std::mutex gate_; ///< held by each report, and by endOutput()
    bool outputEnded_ = false;
    OutputBuffer& out_;
    const RecordFormatter& formatter_;
    ProgressMode progressMode_;
    std::function<void()> stopRun_;
    std::function<void()> runEnded_;
    bool progressLineShown_ = false;
    std::chrono::steady_clock::time_point lastProgress_;
    SearchOutcome outcome_ = SearchOutcome::Finished;
    std::int32_t filesWritten_ = 0;
    bool anyFileUnread_ = false;
    int outputError_ = 0;
};

} // namespace quarry::cli

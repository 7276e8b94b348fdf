/*
 * Reports a search run for quarry-find. Each engine report takes gate_ and returns at once after
 * endOutput(), so no thread writes once it has run. Records are formatted into the OutputBuffer
 * and written when recordDone() decides. The first failed write to stdout is kept in outputError_,
 * calls stopRun_ and drops later records. Messages, records on a terminal and the end of the run
 * first erase a rewritten progress line, because that line shares the terminal with them.
 */
#include "cli/FindObserver.h"

#include "cli/Messages.h"
#include "platform/posix/WriteAll.h"

#include <string>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace quarry::cli {

namespace {

/// A rewritten progress line changes at most this often: a terminal redrawn
/// for every match would slow the whole search down.
constexpr std::chrono::milliseconds progressInterval{100};

// Falls back to 80 when stderr is not a terminal or reports 0 or 1 columns; requiring more than 1
// keeps the width - 1 cut in progress() at one column or more.
std::size_t terminalWidth(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) {
        return size.ws_col;
    }
    return 80;
}

/// "PATH: reason" for an errno value; safe on any thread, unlike strerror.
std::string pathAndReason(std::string_view path, int error) {
    std::string text(path);
    text.append(": ").append(std::generic_category().message(error));
    return text;
}

} // namespace

FindObserver::FindObserver(OutputBuffer& out, const RecordFormatter& formatter,
                           ProgressMode progressMode, std::function<void()> stopRun,
                           std::function<void()> runEnded)
    : out_(out), formatter_(formatter), progressMode_(progressMode), stopRun_(std::move(stopRun)),
      runEnded_(std::move(runEnded)) {
    out_.text().append(formatter_.header());
}

void FindObserver::priorityFailed(int error) {
    const std::lock_guard lock(gate_);
    if (outputEnded_) {
        return;
    }
    writeMessage(formatted(tr("the search priority could not be set (%s); the search goes on"),
                           {std::generic_category().message(error)}));
}

void FindObserver::progress(const std::string& text) {
    const std::lock_guard lock(gate_);
    if (outputEnded_) {
        return;
    }
    switch (progressMode_) {
    case ProgressMode::Off:
        break;
    case ProgressMode::Lines:
        posix::writeToStandardError(text + '\n');
        break;
    case ProgressMode::RewrittenLine: {
        const auto now = std::chrono::steady_clock::now();
        // A text that arrives within 100 ms of the last one shown is dropped, not delayed; after
        // clearProgressLine() the next text shows at once. For texts at 0, 40 and 130 ms, the
        // first and third are drawn.
        if (progressLineShown_ && now - lastProgress_ < progressInterval) {
            break;
        }
        lastProgress_ = now;
        progressLineShown_ = true;
        // Cut to the terminal's width: a wrapped line could not be rewritten.
        const std::string_view shown =
            std::string_view(text).substr(0, terminalWidth(STDERR_FILENO) - 1);
        std::string line = "\r";
        // The "\r" goes back to the line's start, and ESC [K erases whatever a longer earlier text
        // left behind.
        line.append(shown).append("\x1b[K");
        posix::writeToStandardError(line);
        break;
    }
    }
}

void FindObserver::textError(std::string_view fullPath, int error) {
    const std::lock_guard lock(gate_);
    if (outputEnded_) {
        return;
    }
    writeMessage(pathAndReason(fullPath, error));
    anyFileUnread_ = true;
}

void FindObserver::factsFailed(std::string_view fullPath, int error) {
    const std::lock_guard lock(gate_);
    if (outputEnded_) {
        return;
    }
    writeMessage(pathAndReason(fullPath, error));
}

void FindObserver::record(ResultRecord record) {
    const std::lock_guard lock(gate_);
    // Records whose text test failed are never written; after the first failed write to stdout, no
    // later record is written either.
    if (outputEnded_ || record.textState() == TextColumn::ReadError || outputError_ != 0) {
        return;
    }
    if (out_.writesEachRecord()) {
        // stdout is a terminal too: the record takes the progress line's place.
        clearProgressLine();
    }
    formatter_.append(record, out_.text());
    ++filesWritten_;
    noteOutputError(out_.recordDone());
}

void FindObserver::startPathDone(std::int32_t /*filesFound*/, const std::string& /*title*/) {}

void FindObserver::runEnded(SearchOutcome outcome, std::int32_t /*filesFound*/) {
    const std::lock_guard lock(gate_);
    if (outputEnded_) {
        return;
    }
    outcome_ = outcome;
    // The buffer is written before the progress line is cleared and before runEnded_ is called, so
    // the callback runs after every record has been written or has failed.
    noteOutputError(out_.flush());
    clearProgressLine();
    if (runEnded_) {
        runEnded_();
    }
}

void FindObserver::endOutput() {
    const std::lock_guard lock(gate_);
    if (outputEnded_) {
        return;
    }
    outputEnded_ = true;
    // Unlike noteOutputError(), a failed final write is only recorded here; stopRun_ is not
    // called.
    const int error = out_.flush();
    if (error != 0 && outputError_ == 0) {
        outputError_ = error;
    }
    clearProgressLine();
}

// Only the first errno is kept, so stopRun_ runs at most once however many writes fail.
void FindObserver::noteOutputError(int error) {
    if (error != 0 && outputError_ == 0) {
        outputError_ = error;
        if (stopRun_) {
            stopRun_();
        }
    }
}

void FindObserver::clearProgressLine() {
    if (progressLineShown_) {
        posix::writeToStandardError("\r\x1b[K");
        progressLineShown_ = false;
    }
}

void FindObserver::writeMessage(std::string_view text) {
    clearProgressLine();
    std::string line = "quarry-find: ";
    line.append(text).push_back('\n');
    posix::writeToStandardError(line);
}

} // namespace quarry::cli

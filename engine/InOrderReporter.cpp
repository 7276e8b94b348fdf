/*
 * Turns finished walk pieces into observer calls in walk order. report dispatches on the piece
 * kind. reportFiles sends the ordinary files and keeps the hidden and system ones on the
 * directory, and reportLater sends those once the last range is in. A facts failure ends the run
 * through fail.
 */
#include "engine/InOrderReporter.h"

#include "engine/RunTexts.h"

#include <algorithm>
#include <iterator>

namespace quarry {

InOrderReporter::InOrderReporter(SearchObserver& observer, RunState& state)
    : observer_(observer), state_(state), wantsProgress_(observer.wantsProgress()) {}

SearchOutcome InOrderReporter::report(WalkPiece& piece) {
    switch (piece.kind) {
    case PieceKind::List: {
        // Going into a subdirectory shows where the walk is: the directory it
        // comes from.
        const WalkDirectory& directory = *piece.directory;
        if (directory.depth > 0 && directory.entering != Entering::Skip && wantsProgress_) {
            const std::string& path = directory.path;
            // With path "/a/b/", rfind starts at index 3, past the trailing slash, and finds index
            // 2, so "/a/" is shown; depth above zero ensures there is a slash before the last one.
            const std::size_t parentLength = path.rfind('/', path.size() - 2) + 1; // ends in '/'
            observer_.progress(progressText(state_.found(), path.substr(0, parentLength)));
        }
        // A List piece carries files only when its lister tested a small directory whole.
        return piece.filesTested ? reportFiles(piece) : SearchOutcome::Finished;
    }
    case PieceKind::Files:
        return reportFiles(piece);
    case PieceKind::Subdirectories:
        return SearchOutcome::Finished;
    }
    return SearchOutcome::Finished;
}

SearchOutcome InOrderReporter::reportFiles(WalkPiece& piece) {
    WalkDirectory& directory = *piece.directory;
    for (ShownFile& shown : piece.first) {
        if (const SearchOutcome outcome = reportFile(shown, directory.path);
            outcome != SearchOutcome::Finished)
            return outcome;
    }
    if (piece.failure.failed())
        return fail(directory, piece.failure);
    // Hidden and system files wait on the directory across pieces, and only the first later
    // failure is kept, since reporting stops there.
    std::move(piece.later.begin(), piece.later.end(), std::back_inserter(directory.later));
    if (piece.laterFailure.failed() && !directory.laterFailure.failed())
        directory.laterFailure = piece.laterFailure;
    return piece.lastFiles ? reportLater(directory) : SearchOutcome::Finished;
}

// The hidden and system files of a directory, up to a dot-name whose facts
// failed.
SearchOutcome InOrderReporter::reportLater(WalkDirectory& directory) {
    for (ShownFile& shown : directory.later) {
        if (shown.index > directory.laterFailure.index)
            break;
        if (const SearchOutcome outcome = reportFile(shown, directory.path);
            outcome != SearchOutcome::Finished)
            return outcome;
    }
    directory.later.clear();
    // Shrinking gives the waiting list's memory back once the directory is done.
    directory.later.shrink_to_fit();
    if (directory.laterFailure.failed())
        return fail(directory, directory.laterFailure);
    return SearchOutcome::Finished;
}

SearchOutcome InOrderReporter::reportFile(ShownFile& shown, const std::string& directory) {
    if (shown.textError != 0)
        observer_.textError(shown.record.fullPath(), shown.textError);
    if (shown.match) {
        // Progress shows the new count and the directory of this match.
        const std::int32_t found = state_.countMatch();
        if (wantsProgress_)
            observer_.progress(progressText(found, directory));
        observer_.record(std::move(shown.record));
    }
    // The stop request is checked after every file, so a cancel ends reporting partway through a
    // directory.
    return state_.stopping() ? SearchOutcome::Cancelled : SearchOutcome::Finished;
}

SearchOutcome InOrderReporter::fail(const WalkDirectory& directory, const FactsFailure& failure) {
    // failure.index points into the directory's listing, which supplies the name appended to the
    // path.
    const auto& entry = directory.listing.entries()[failure.index];
    observer_.factsFailed(std::string(directory.path).append(directory.listing.name(entry)),
                          failure.error);
    return SearchOutcome::Failed;
}

} // namespace quarry

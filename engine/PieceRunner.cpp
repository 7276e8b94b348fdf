#include "engine/PieceRunner.h"

#include "engine/ListingPool.h"
#include "engine/ResultRecord.h"

namespace quarry {

PieceRunner::PieceRunner(const SearchCriteria& criteria, RecordContent content, RunState& state,
                         const WalkRules& rules)
    : content_(content), state_(state), rules_(rules), tester_(criteria, content, state),
      watch_(state.reads.addSlot()) {}

void PieceRunner::run(WalkPiece& piece) {
    WalkDirectory& directory = *piece.directory;
    opener_.stayOn(directory.fileSystem);
    watch_.enter(directory.path);
    switch (piece.kind) {
    case PieceKind::List:
        listDirectory(piece);
        break;
    case PieceKind::Files:
        testFiles(piece, piece.begin, piece.end);
        break;
    case PieceKind::Subdirectories:
        reopenForStep(directory);
        stepToSubdirectories(piece);
        break;
    }
    watch_.idle();
}

// The start directory is opened by path, and sets the file system the walk
// stays on; the others are opened relative to their parent.
void PieceRunner::listDirectory(WalkPiece& piece) {
    WalkDirectory& directory = *piece.directory;
    if (directory.parent) {
        const WalkDirectory& parent = *directory.parent;
        directory.entering =
            opener_.open(parent.dir, parent.path, parent.listing,
                         parent.listing.entries()[directory.indexInParent], directory.dir);
    } else if (directory.dir.open(directory.path) == 0) {
        directory.entering = Entering::Enter;
        directory.fileSystem = SubdirectoryOpener::fileSystemOf(directory.dir);
        opener_.stayOn(directory.fileSystem);
    }
    if (directory.entering != Entering::Enter)
        return;
    // A read that fails midway leaves the entries read so far; so does a
    // stop, which the walk then sees.
    directory.listing = ListingPool::take();
    (void)directory.dir.read(directory.listing, &state_.stopRequested);
    // A small directory is done whole by whoever lists it: one piece instead
    // of three.
    const std::size_t size = directory.listing.size();
    if (size <= rules_.entriesPerPiece) {
        testFiles(piece, 0, static_cast<std::uint32_t>(size));
        piece.lastFiles = true;
    }
    if (rules_.includeSubdirectories)
        stepToSubdirectories(piece);
}

// Tests every candidate of the range. A failure among the files that are
// neither hidden nor system ends the range, as it ends the walk there; a
// dot-name's failure only ends the dot-names, which come after all the rest.
void PieceRunner::testFiles(WalkPiece& piece, std::uint32_t begin, std::uint32_t end) {
    const WalkDirectory& directory = *piece.directory;
    const ListedDirectory where{directory.dir, directory.path, directory.listing};
    const auto& entries = directory.listing.entries();
    piece.filesTested = true;
    for (std::uint32_t i = begin; i < end; ++i) {
        if (state_.stopping())
            return;
        const auto& entry = entries[i];
        const std::string_view name = directory.listing.name(entry);
        const bool dotName = isDotName(name);
        if (!posix::mayBeRegularFile(entry) || (dotName && piece.laterFailure.failed()) ||
            !rules_.pattern.matches(name))
            continue;
        watch_.step();
        const FileVerdict verdict = tester_.test(where, i);
        if (verdict.gathered == FileVerdict::Gathered::Failed) {
            (dotName ? piece.laterFailure : piece.failure) = {i, verdict.error};
            if (dotName)
                continue;
            return;
        }
        if (!verdict.shown())
            continue;
        const FileFacts& facts = tester_.facts();
        ShownFile shown{i, verdict.match, verdict.textError ? facts.textError : 0,
                        makeResultRecord(facts, content_)};
        (dotName || verdict.hiddenOrSystem ? piece.later : piece.first).push_back(std::move(shown));
    }
}

// The next subdirectories to go into, as many as one step takes.
void PieceRunner::stepToSubdirectories(WalkPiece& piece) {
    WalkDirectory& directory = *piece.directory;
    const std::size_t size = directory.listing.size();
    const std::size_t most = directory.subdirectoriesPerStep();
    while (piece.subdirectories.size() < most && directory.nextSubdirectoryEntry < size) {
        watch_.step();
        const std::size_t found = opener_.nextSubdirectory(directory.dir, directory.listing,
                                                           directory.nextSubdirectoryEntry);
        if (found < size)
            piece.subdirectories.push_back(static_cast<std::uint32_t>(found));
        directory.nextSubdirectoryEntry = found < size ? found + 1 : size;
    }
}

// A directory given up on the way down is opened again by path; one that is
// gone or has moved to another file system has no more subdirectories.
void PieceRunner::reopenForStep(WalkDirectory& directory) {
    const std::size_t size = directory.listing.size();
    if (directory.dir.isOpen() || directory.nextSubdirectoryEntry >= size)
        return;
    if (directory.dir.open(directory.path) != 0 || !opener_.sameFileSystem(directory.dir)) {
        directory.dir.close();
        directory.nextSubdirectoryEntry = size;
    }
}

} // namespace quarry

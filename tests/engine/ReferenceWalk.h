/*
 * Gives the expected events and records of a search, computed by a direct recursion, for tests to
 * compare with the engine's. run loops over the patterns and, inside that, over the start paths.
 * search opens one start directory and hands it to searchDirectory. searchDirectory makes two
 * passes over a single listing, then recurses into each subdirectory the opener allows. Shown
 * carries a tested file's outcome from the first pass to the second. The counter in RunState is
 * shared with the FileTester, and any outcome other than Finished is passed straight up and ends
 * the run.
 */
#pragma once

#include "engine/FileTester.h"
#include "engine/ResultRecord.h"
#include "engine/RunTexts.h"
#include "engine/SearchObserver.h"
#include "engine/StartPath.h"
#include "engine/SubdirectoryOpener.h"
#include "engine/WildcardPattern.h"
#include "platform/posix/Directory.h"
#include "platform/posix/DirectoryListing.h"

#include <optional>
#include <string>
#include <vector>

namespace quarry::testing {

/// The walk's order written as plainly as it can be, to compare the engine's
/// answer with: one thread, recursive, every directory held open while the
/// walk is below it. Per directory: the files that are neither hidden nor
/// system, then the hidden and system ones, then the subtree of each
/// subdirectory, each group in the directory's order. It tests files and
/// opens subdirectories with the engine's own FileTester and
/// SubdirectoryOpener, whose rules are tested on their own; only the order
/// and the events are its own. For small trees only.
class ReferenceWalk {
public:
    // The tester gets the same criteria, content and RunState as the walk, so the matches it
    // counts are the ones state_.found() reports.
    ReferenceWalk(const SearchCriteria& criteria, RecordContent content, SearchObserver& observer,
                  RunState& state)
        : content_(content), observer_(observer), state_(state), tester_(criteria, content, state) {
    }

    /// Every piece of the name patterns over every start path, as SearchRun does.
    SearchOutcome run(const std::vector<std::string>& patterns,
                      const std::vector<StartPath>& startPaths) {
        // Patterns are the outer loop, so two patterns over three start paths give up to six
        // searches in that order. startPathDone is sent after every search, a failed one too,
        // before the break. runEnded is sent exactly once, with the last outcome.
        SearchOutcome outcome = SearchOutcome::Finished;
        for (const std::string& pattern : patterns) {
            for (const StartPath& start : startPaths) {
                outcome = search(start.path, pattern, start.includeSubdirectories);
                observer_.startPathDone(state_.found(), titleText(state_.found()));
                if (outcome != SearchOutcome::Finished)
                    break;
            }
            if (outcome != SearchOutcome::Finished)
                break;
        }
        observer_.runEnded(outcome, state_.found());
        return outcome;
    }

    /// directory ends in '/'.
    SearchOutcome search(const std::string& directory, std::string_view pattern,
                         bool subdirectories) {
        // The pattern and the subdirectory flag are reset on each call, because searchDirectory
        // and isCandidate read them from the members.
        pattern_ = WildcardPattern(pattern);
        subdirectories_ = subdirectories;
        posix::Directory dir;
        // A start directory that cannot be opened sends no event and counts as Finished, so the
        // run goes on with the next one.
        if (dir.open(directory) != 0)
            return SearchOutcome::Finished;
        opener_.stayOn(dir);
        return searchDirectory(dir, directory);
    }

private:
    SearchOutcome searchDirectory(posix::Directory& dir, const std::string& path) {
        // The read result is ignored, so a read that fails partway is walked with whatever entries
        // the listing holds.
        posix::DirectoryListing listing;
        (void)dir.read(listing);
        const ListedDirectory where{dir, path, listing};
        const auto& entries = listing.entries();

        // Held outcomes are indexed by entry, so the second pass can report them in the
        // directory's order.
        std::vector<std::optional<Shown>> later(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Names that isDotName accepts are left to the second pass, where they are tested in
            // place among the held hidden and system files.
            if (!isCandidate(listing, i) || isDotName(listing.name(entries[i])))
                continue;
            const FileVerdict verdict = tester_.test(where, i);
            // A failure here returns at once, before any file held in later is reported.
            if (verdict.gathered == FileVerdict::Gathered::Failed)
                return fail(path, listing.name(entries[i]), verdict.error);
            if (!verdict.shown())
                continue;
            if (verdict.hiddenOrSystem)
                later[i] = shown(verdict);
            else
                report(shown(verdict), path);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (later[i]) {
                report(std::move(*later[i]), path);
                continue;
            }
            if (!isCandidate(listing, i) || !isDotName(listing.name(entries[i])))
                continue;
            const FileVerdict verdict = tester_.test(where, i);
            if (verdict.gathered == FileVerdict::Gathered::Failed)
                return fail(path, listing.name(entries[i]), verdict.error);
            if (verdict.shown())
                report(shown(verdict), path);
        }
        if (!subdirectories_)
            return SearchOutcome::Finished;

        // nextSubdirectory returns the index of the next subdirectory from the given start, and
        // the loop ends once that index reaches the size of the listing.
        for (std::size_t i = opener_.nextSubdirectory(dir, listing, 0); i < entries.size();
             i = opener_.nextSubdirectory(dir, listing, i + 1)) {
            posix::Directory child;
            const Entering entering = opener_.open(dir, path, listing, entries[i], child);
            // Skip sends no event. EnterUnreadable sends the progress line but does not go down
            // into the directory. Only the remaining case recurses, with the child's name and '/'
            // added to the path.
            if (entering == Entering::Skip)
                continue;
            observer_.progress(progressText(state_.found(), path));
            if (entering == Entering::EnterUnreadable)
                continue;
            const std::string childPath = path + std::string(listing.name(entries[i])) + "/";
            if (const SearchOutcome outcome = searchDirectory(child, childPath);
                outcome != SearchOutcome::Finished)
                return outcome;
        }
        return SearchOutcome::Finished;
    }

    bool isCandidate(const posix::DirectoryListing& listing, std::size_t i) const {
        const auto& entry = listing.entries()[i];
        return posix::mayBeRegularFile(entry) && pattern_.matches(listing.name(entry));
    }

    struct Shown {
        bool match = false;
        int textError = 0;
        ResultRecord record;
    };

    // tester_.facts() is read right after the test, so the record is built before the next test
    // runs. The text error is kept only when the verdict flags one.
    Shown shown(const FileVerdict& verdict) const {
        const FileFacts& facts = tester_.facts();
        return {verdict.match, verdict.textError ? facts.textError : 0,
                makeResultRecord(facts, content_)};
    }

    // The text error event is sent even for a file that does not match, and before the match is
    // counted.
    void report(Shown shown, const std::string& path) {
        if (shown.textError != 0)
            observer_.textError(shown.record.fullPath(), shown.textError);
        if (!shown.match)
            return;
        // countMatch returns the new count, and that count goes into the progress text sent before
        // the record itself.
        const std::int32_t found = state_.countMatch();
        observer_.progress(progressText(found, path));
        observer_.record(std::move(shown.record));
    }

    SearchOutcome fail(const std::string& path, std::string_view name, int error) {
        observer_.factsFailed(path + std::string(name), error);
        return SearchOutcome::Failed;
    }

    RecordContent content_;
    SearchObserver& observer_;
    RunState& state_;
    FileTester tester_;
    SubdirectoryOpener opener_;
    // Placeholder only; search sets it before any entry is matched.
    WildcardPattern pattern_{""};
    bool subdirectories_ = true;
};

} // namespace quarry::testing

#pragma once

#include "engine/FileTester.h"
#include "engine/ReadWatch.h"
#include "engine/RecordContent.h"
#include "engine/RunState.h"
#include "engine/SearchCriteria.h"
#include "engine/SubdirectoryOpener.h"
#include "engine/WalkPiece.h"
#include "engine/WalkRules.h"

#include <cstddef>
#include <cstdint>

namespace quarry {

/// Runs pieces of the walk on one thread: lists a directory, tests a range of
/// its entries, steps to its next subdirectories. Keeps the thread's buffers
/// and its mark in the run's ReadWatch: one per reading thread, made on the
/// walk's thread (a clock reads the time zone when it is made).
class PieceRunner {
public:
    PieceRunner(const SearchCriteria& criteria, RecordContent content, RunState& state,
                const WalkRules& rules);
    PieceRunner(const PieceRunner&) = delete;
    PieceRunner& operator=(const PieceRunner&) = delete;

    /// Runs the piece, which the calling thread has taken, and leaves what it
    /// found in it. Returns early on a stop.
    void run(WalkPiece& piece);

private:
    void listDirectory(WalkPiece& piece);
    void testFiles(WalkPiece& piece, std::uint32_t begin, std::uint32_t end);
    void stepToSubdirectories(WalkPiece& piece);
    void reopenForStep(WalkDirectory& directory);

    RecordContent content_;
    RunState& state_;
    const WalkRules& rules_;
    FileTester tester_;
    SubdirectoryOpener opener_;
    ReadWatch::Slot& watch_; ///< where the thread is, for a look from another thread
};

} // namespace quarry

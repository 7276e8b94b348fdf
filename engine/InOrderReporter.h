#pragma once

#include "engine/RunState.h"
#include "engine/SearchObserver.h"
#include "engine/SearchOutcome.h"
#include "engine/ShownFile.h"
#include "engine/WalkDirectory.h"
#include "engine/WalkPiece.h"

#include <string>

namespace quarry {

/// Reports the walk's done pieces to the observer, one after the other in the
/// walk's order, on the walk's thread alone: per directory the files that are
/// neither hidden nor system, then (after its last range) its hidden and
/// system files, up to the first file whose facts could not be read.
class InOrderReporter {
public:
    InOrderReporter(SearchObserver& observer, RunState& state);

    /// Reports what the piece found. Returns Finished, or Cancelled or
    /// Failed when the run ends here.
    SearchOutcome report(WalkPiece& piece);

private:
    SearchOutcome reportFiles(WalkPiece& piece);
    SearchOutcome reportLater(WalkDirectory& directory);
    SearchOutcome reportFile(ShownFile& shown, const std::string& directory);
    SearchOutcome fail(const WalkDirectory& directory, const FactsFailure& failure);

    SearchObserver& observer_;
    RunState& state_;
    bool wantsProgress_;
};

} // namespace quarry

#include "results/LaunchActions.h"

#include "results/ResultsContext.h"

namespace quarry {

void EditSelected(const ResultsContext& /*context*/) {}

void RunSelected(const ResultsContext& /*context*/) {}

void OpenSelectedFolders(const ResultsContext& /*context*/) {}

void OpenSelectedCommandLines(const ResultsContext& /*context*/) {}

} // namespace quarry

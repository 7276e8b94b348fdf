#include "results/FileActions.h"

#include "results/ResultsContext.h"

namespace quarry {

void DeleteSelected(const ResultsContext& /*context*/) {}

void ChangeSelectedAttributes(const ResultsContext& /*context*/) {}

bool RenameRecord(const ResultsContext& /*context*/, int /*row*/, std::string_view /*newName*/) {
    return false;
}

void DragOut(const ResultsContext& /*context*/, int /*row*/) {}

} // namespace quarry

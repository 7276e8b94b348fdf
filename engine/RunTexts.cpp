/*
 * Builds the localized texts a run shows: its progress line, the results title, the read-error
 * text of the text column and the texts shown when a run ends or is given up. Each function joins
 * localized phrases from the text tables with numbers and paths, and none keeps any state between
 * calls.
 */
#include "engine/RunTexts.h"

#include "engine/SearchTexts.h"
#include "engine/TextTranslator.h"

#include <system_error>

namespace quarry {

std::string progressText(std::int32_t filesFound, std::string_view directory) {
    std::string text;
    // The reserve is only a hint; appends still grow the string when the localized phrases are
    // longer.
    text.reserve(48 + directory.size());
    text.append(localized(texts::FilesFound))
        .append(std::to_string(filesFound))
        .append(texts::ProgressJoin)
        .append(localized(texts::CurrentPath))
        .append(directory);
    return text;
}

std::string titleText(std::int32_t filesFound) {
    std::string text = std::to_string(filesFound);
    text.append(texts::TitleJoin).append(localized(texts::FilesMatchingPattern));
    return text;
}

std::string textErrorText(std::string_view name, int error) {
    std::string text(localized(texts::ErrorAccessingFile));
    text.append(" ").append(name).append(texts::ErrorCodeJoin).append(std::to_string(error));
    // A bare number tells a Linux user little. generic_category, not
    // strerror: this runs on the search thread.
    text.append(" (").append(std::generic_category().message(error)).append(")");
    return text;
}

std::string_view endText(SearchOutcome outcome, std::int32_t filesFound) noexcept {
    // Finding nothing outweighs the outcome: a failed or cancelled run with no matches shows only
    // the no-match text.
    if (filesFound <= 0)
        return localized(texts::NoMatchingFiles);
    switch (outcome) {
    case SearchOutcome::Finished:
        return {};
    case SearchOutcome::Cancelled:
        return localized(texts::CancelledSeeResults);
    case SearchOutcome::Failed:
        return localized(texts::ErrorOccurred);
    }
    return {};
}

std::string waitingText(std::string_view directory) {
    return std::string(localized(texts::WaitingFor)).append(directory);
}

// An empty waitingDirectory means no read is stuck, and then filesFound alone picks the text
// through endText.
std::string letGoText(std::int32_t filesFound, std::string_view waitingDirectory) {
    if (waitingDirectory.empty())
        return std::string(endText(SearchOutcome::Cancelled, filesFound));
    if (filesFound <= 0)
        return std::string(localized(texts::StoppedWaiting)).append(waitingDirectory);
    std::string text(localized(texts::CancelledSeeResults));
    return text.append(" ").append(localized(texts::StillWaiting)).append(waitingDirectory);
}

} // namespace quarry

#include "engine/TextTranslator.h"

#include "engine/SearchTexts.h"

#include <array>
#include <cstddef>

namespace quarry {

namespace {

// Every engine text the user may see; the joins and the error-code marker stay as
// they are in every language.
constexpr std::array kEngineTexts{
    texts::FilesFound,          texts::CurrentPath,    texts::FilesMatchingPattern,
    texts::ErrorAccessingFile,  texts::NotAvailable,   texts::NoMatchingFiles,
    texts::CancelledSeeResults, texts::ErrorOccurred,  texts::PriorityFailed,
    texts::WaitingFor,          texts::StoppedWaiting, texts::StillWaiting,
};

std::array<std::string_view, kEngineTexts.size()> translations = kEngineTexts;

} // namespace

void setTextTranslator(TextTranslator translator) {
    for (std::size_t i = 0; i < kEngineTexts.size(); ++i) {
        translations[i] = translator != nullptr ? translator(kEngineTexts[i]) : kEngineTexts[i];
    }
}

std::string_view localized(std::string_view english) noexcept {
    for (std::size_t i = 0; i < kEngineTexts.size(); ++i) {
        if (kEngineTexts[i] == english) {
            return translations[i];
        }
    }
    return english;
}

} // namespace quarry

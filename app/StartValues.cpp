/*
 * Moves values between the clock, the search request and the stored settings. A clock reading
 * becomes the request's start date and time, and the two text modes travel between settings and
 * request as 0/1 flags.
 */
#include "app/StartValues.h"

namespace quarry {

std::tm ReadLocalClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

SearchCriteria RequestStartValues(const std::tm& now) {
    SearchCriteria request;
    // std::tm counts years from 1900 and months from 0, so a tm_mon of 11 becomes month 12.
    request.date.year = now.tm_year + 1900;
    request.date.month = now.tm_mon + 1;
    request.date.day = now.tm_mday;
    request.time.hour = now.tm_hour;
    request.time.minute = now.tm_min;
    return request;
}

void TakeStoredTextModes(const AppSettings& settings, SearchCriteria& request) {
    request.text.source =
        settings.TextInsideDocuments == 1 ? TextSource::Documents : TextSource::Bytes;
    request.text.syntax =
        settings.TextRegularExpression == 1 ? TextSyntax::Regex : TextSyntax::Plain;
}

void KeepTextModes(const SearchCriteria& request, AppSettings& settings) {
    settings.TextInsideDocuments = request.text.source == TextSource::Documents ? 1 : 0;
    settings.TextRegularExpression = request.text.syntax == TextSyntax::Regex ? 1 : 0;
}

} // namespace quarry

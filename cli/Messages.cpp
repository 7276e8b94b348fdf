#include "cli/Messages.h"

#include "engine/TextTranslator.h"

#include <clocale>
#include <filesystem>
#include <libintl.h>
#include <system_error>

namespace quarry::cli {

namespace {

constexpr const char* Domain = "quarry-find";

/// The engine's texts are in the catalogue under the context "Engine", as gettext
/// keeps contexts: the context, EOT, the text.
std::string_view engineText(std::string_view english) {
    std::string key = "Engine";
    key.push_back('\004');
    key.append(english);
    const char* translation = ::dgettext(Domain, key.c_str());
    // gettext's own storage: it lives as long as the program.
    return translation == key.c_str() || key == translation ? english
                                                            : std::string_view(translation);
}

std::filesystem::path localeDirectory() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(QUARRY_LOCALE_DIR)
                 : (program.parent_path() / ".." / "share" / "locale").lexically_normal();
}

} // namespace

void setUpMessages() {
    // LC_CTYPE too, so that the catalogue's and the system's (strerror) texts are not
    // cut down to ASCII; LC_NUMERIC, LC_TIME and LC_COLLATE stay "C", so records,
    // numbers and sorting are the same in every language.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    ::bindtextdomain(Domain, localeDirectory().c_str());
    ::bind_textdomain_codeset(Domain, "UTF-8");
    ::textdomain(Domain);
    setTextTranslator(engineText);
}

const char* tr(const char* english) {
    return ::dgettext(Domain, english);
}

const char* trPlural(const char* singular, const char* plural, unsigned long count) {
    return ::dngettext(Domain, singular, plural, count);
}

std::string formatted(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    const auto* value = values.begin();
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] == 's' &&
            value != values.end()) {
            text.append(*value++);
            ++at;
        } else {
            text.push_back(pattern[at]);
        }
    }
    return text;
}

} // namespace quarry::cli

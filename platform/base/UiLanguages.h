#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

/// Returns the languages the user asked for, best first, as catalogue suffixes ("de_DE",
/// then "de"), by the rules gettext follows: the locale of messages is LC_ALL, else
/// LC_MESSAGES, else LANG; when it is unset, "C" or "POSIX" the answer is empty (the
/// program's own English), else LANGUAGE's colon-separated list comes first, then that
/// locale. The list ends before the first English entry, as English needs no catalogue.
/// `get` reads one variable; it is std::getenv but for tests.
template <typename Getter> std::vector<std::string> uiLanguages(Getter get) {
    const auto value = [&get](const char* name) {
        const char* text = get(name);
        return std::string_view(text != nullptr ? text : "");
    };
    std::string_view locale = value("LC_ALL");
    if (locale.empty()) {
        locale = value("LC_MESSAGES");
    }
    if (locale.empty()) {
        locale = value("LANG");
    }
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return {};
    }
    std::vector<std::string_view> wanted;
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        wanted.push_back(list.substr(0, colon));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    wanted.push_back(locale);

    std::vector<std::string> languages;
    const auto add = [&languages](std::string_view name) {
        if (!name.empty() &&
            std::find(languages.begin(), languages.end(), name) == languages.end()) {
            languages.emplace_back(name);
        }
    };
    for (std::string_view entry : wanted) {
        // "de_DE.UTF-8@euro": the codeset and the modifier do not choose a catalogue.
        entry = entry.substr(0, entry.find_first_of(".@"));
        const std::string_view language = entry.substr(0, entry.find('_'));
        if (language == "en" || language == "C" || language == "POSIX") {
            break;
        }
        add(entry);
        add(language);
    }
    return languages;
}

/// Returns uiLanguages() of this process's environment.
inline std::vector<std::string> uiLanguages() {
    return uiLanguages([](const char* name) { return std::getenv(name); });
}

} // namespace quarry

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// quarry-find's texts in the user's language, through GNU gettext (the catalogue
// "quarry-find", from po/). The texts are marked with tr() or, for the engine's,
// QUARRY_TR("Engine", ...), where xgettext finds them.

namespace quarry::cli {

/// Takes the language of messages from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
/// LANG) and finds the catalogues in "../share/locale" beside the program; has the
/// engine's texts translated too. Only messages change: numbers, dates and the records
/// written keep one form in every language. Call first thing in main().
void setUpMessages();

/// Returns `english` in the user's language, or `english` itself.
const char* tr(const char* english);

/// Returns `singular` or `plural` in the user's language, as `count` needs.
const char* trPlural(const char* singular, const char* plural, unsigned long count);

/// Returns `pattern` with each "%s" replaced by the next of `values`, in order.
std::string formatted(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace quarry::cli

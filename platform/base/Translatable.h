#pragma once

// Marks a text the user sees as one to translate, and names the catalogue context it is
// found under. It expands to the text itself, so it fits constant tables; the string
// extractors (lupdate, xgettext; see scripts/update-translations.sh) read the marks, and
// each front end looks the text up under the same context at run time.
// The context must be a string literal, as the extractors read the source text.
#define QUARRY_TR(context, text) text

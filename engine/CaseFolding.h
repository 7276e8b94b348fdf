#pragma once

namespace quarry {

/// Returns the simple case folding of the code point c (Unicode's
/// CaseFolding.txt, statuses C and S): two characters that differ only in
/// letter case fold to the same one, whatever the script. A character without
/// a folding, and any value that is no code point, is returned as it is.
/// Independent of the locale.
char32_t foldCase(char32_t c) noexcept;

} // namespace quarry

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarry {

/// What a file's first bytes say it is, as far as its text is concerned.
enum class DocumentKind : std::uint8_t {
    None,       ///< nothing known: its bytes are its text
    Zip,        ///< a zip archive: its member names tell whether it is a document
    Pdf,        ///< a PDF document
    Rtf,        ///< a Rich Text Format document
    Compressed, ///< one gzip, xz, bzip2 or zstd stream, whose contents are the text
};

/// The most leading bytes that documentKindOf() looks at.
inline constexpr std::size_t DocumentSignatureLength = 8;

/// The kind that head, a file's first bytes (up to DocumentSignatureLength),
/// shows by its signature. The name of the file plays no part.
DocumentKind documentKindOf(std::string_view head) noexcept;

} // namespace quarry

#include "engine/documents/DocumentKind.h"

namespace quarry {

namespace {

using namespace std::string_view_literals;

struct Signature {
    std::string_view bytes;
    DocumentKind kind;
};

// A PDF may have a few bytes before its header; such files are rare and are
// searched as bytes.
constexpr Signature Signatures[] = {
    {"PK\x03\x04"sv, DocumentKind::Zip},
    {"%PDF-"sv, DocumentKind::Pdf},
    {"{\\rtf"sv, DocumentKind::Rtf},
    {"\x1f\x8b"sv, DocumentKind::Compressed}, // gzip
    {"\xfd"
     "7zXZ\x00"sv,
     DocumentKind::Compressed},                       // xz
    {"BZh"sv, DocumentKind::Compressed},              // bzip2
    {"\x28\xb5\x2f\xfd"sv, DocumentKind::Compressed}, // zstd
};

} // namespace

DocumentKind documentKindOf(std::string_view head) noexcept {
    for (const Signature& s : Signatures) {
        if (head.substr(0, s.bytes.size()) != s.bytes)
            continue;
        // "BZh" is also how some words begin; bzip2 follows it with its block size.
        if (s.bytes == "BZh" && (head.size() < 4 || head[3] < '1' || head[3] > '9'))
            continue;
        return s.kind;
    }
    return DocumentKind::None;
}

} // namespace quarry

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarry::testing {

/// A file to write: its name and its bytes.
struct Sample {
    std::string name;
    std::string bytes;
};

/// What the samples say: paragraphs of filler, then one line that holds a word
/// split in two (first + second), which the document keeps in two runs,
/// spans or strings.
struct SampleText {
    std::vector<std::string> paragraphs;
    std::string first = "The Quar";
    std::string second = "ry lies here";
};

/// Small real documents of every kind the text test reads inside, one each:
/// OpenDocument text, sheet, slides and text template, Office Open XML
/// document, sheet and slides, EPUB, two PDFs (the halves as two strings and as
/// one TJ array), RTF, and gzip, xz, bzip2 and zstd streams (whose text is
/// whole). Their names give no hint of their kind where that matters: the
/// compressed ones have none.
std::vector<Sample> documentSamples(const SampleText& text = {});

/// Copies of documents that cannot be read as what they claim to be, each
/// also holding "Quarry lies here" as plain bytes, so that a search of its
/// bytes finds it: XML that breaks off, a zip without its directory, a PDF
/// without objects, a gzip stream cut short, random bytes after a signature.
std::vector<Sample> damagedSamples();

/// A gzip stream of many members that unpacks to mebibytes MiB of 'a' and
/// then tail: a small file that expands beyond any limit.
std::string gzipBomb(std::size_t mebibytes, std::string_view tail);

/// A small PDF of one page that draws strings over and over: one content
/// stream of thousands thousand strings, listed repeats times, and then one that
/// draws "Quarry". A page of millions of drawing operations.
std::string enormousPdfPage(std::size_t thousands, std::size_t repeats);

/// A zip archive of the members given, in that order (deflated, or stored).
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& members,
                  bool deflate = true);

} // namespace quarry::testing

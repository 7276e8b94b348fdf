/*
 * Builds test documents in memory: each format's XML, PDF or RTF text is put together by hand and,
 * where the format is a package or a compressed stream, passed through libarchive into a string.
 * written drives every libarchive output, with a setUp callback choosing a zip or a raw filtered
 * stream; zipOf and compressed are its callers. Every sample renders the same SampleText: the
 * filler paragraphs, then the line whose word is split between first and second, kept in two runs.
 * pdfOf numbers the objects and writes the offset table for the text PDFs and enormousPdfPage.
 */
#include "tests/support/DocumentSamples.h"

#include <archive.h>
#include <archive_entry.h>
#include <cstdio>
#include <stdexcept>

namespace quarry::testing {

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

enum class Stream { Gzip, Xz, Bzip2, Zstd };

// libarchive's write callback: appends each block to the string given as client data and reports
// all n bytes taken, so the writer never sees a short write.
la_ssize_t appendTo(archive* /*writer*/, void* out, const void* bytes, std::size_t n) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), n);
    return static_cast<la_ssize_t>(n);
}

// ARCHIVE_OK and ARCHIVE_WARN pass; only worse results throw, with the writer's last error text.
void check(int status, archive* writer) {
    if (status < ARCHIVE_WARN)
        throw std::runtime_error(std::string("libarchive: ") + archive_error_string(writer));
}

// Writes the entries given through a writer set up by setUp, into a string.
template <class SetUp> std::string written(const Members& entries, SetUp setUp) {
    std::string out;
    archive* writer = archive_write_new();
    // setUp picks format and filters here, before archive_write_open, since libarchive takes them
    // only before the archive is opened.
    setUp(writer);
    // A last block of one byte leaves the output unpadded, so it ends where the data ends instead
    // of filling out a whole block.
    check(archive_write_set_bytes_in_last_block(writer, 1), writer);
    check(archive_write_open(writer, &out, nullptr, &appendTo, nullptr), writer);
    for (const auto& [name, bytes] : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        check(archive_write_header(writer, entry), writer);
        // An empty member writes only its header; a short data write becomes a failure carrying
        // the writer's message.
        if (!bytes.empty() && archive_write_data(writer, bytes.data(), bytes.size()) !=
                                  static_cast<la_ssize_t>(bytes.size()))
            check(ARCHIVE_FATAL, writer);
        archive_entry_free(entry);
    }
    // Closing flushes the filter and the format's trailer into out, so out is complete only after
    // this.
    check(archive_write_close(writer), writer);
    archive_write_free(writer);
    return out;
}

std::string compressed(Stream stream, const std::string& text) {
    // The raw format writes only the one member's bytes with no archive header, so the result is a
    // bare gzip, xz, bzip2 or zstd stream of text.
    return written({{"text", text}}, [stream](archive* writer) {
        switch (stream) {
        case Stream::Gzip:
            check(archive_write_add_filter_gzip(writer), writer);
            break;
        case Stream::Xz:
            check(archive_write_add_filter_xz(writer), writer);
            break;
        case Stream::Bzip2:
            check(archive_write_add_filter_bzip2(writer), writer);
            break;
        case Stream::Zstd:
            check(archive_write_add_filter_zstd(writer), writer);
            break;
        }
        check(archive_write_set_format_raw(writer), writer);
    });
}

// Each paragraph ends with a newline and the split line is joined whole: paragraphs {"a"} give
// "a\nThe Quarry lies here\n".
std::string plainText(const SampleText& text) {
    std::string all;
    for (const std::string& p : text.paragraphs)
        all += p + "\n";
    return all + text.first + text.second + "\n";
}

// The paragraphs as XML elements of the form open + text + close, and the
// split line with its second half in a run of its own.
std::string xmlParagraphs(const SampleText& text, std::string_view open, std::string_view close,
                          std::string_view runOpen, std::string_view runClose,
                          std::string_view splitOpen, std::string_view splitClose) {
    std::string xml;
    for (const std::string& p : text.paragraphs)
        xml.append(open).append(runOpen).append(p).append(runClose).append(close);
    // With the ODF tags and empty runs the last element becomes <text:p>The Quar<text:span
    // text:style-name="T1">ry lies here</text:span></text:p>.
    xml.append(open).append(runOpen).append(text.first).append(runClose);
    xml.append(splitOpen).append(text.second).append(splitClose).append(close);
    return xml;
}

constexpr std::string_view OdfNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")";

std::string openDocument(std::string_view mimeType, std::string_view bodyOpen,
                         std::string_view bodyClose, const std::string& paragraphs) {
    std::string content = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    content.append("<office:document-content").append(OdfNamespaces).append(">");
    content.append("<office:automatic-styles/><office:body>");
    content.append(bodyOpen).append(paragraphs).append(bodyClose);
    content.append("</office:body></office:document-content>");
    // The mimetype member comes first because zipOf keeps the order given; all four members are
    // deflated.
    return zipOf({{"mimetype", std::string(mimeType)},
                  {"META-INF/manifest.xml", "<manifest:manifest xmlns:manifest=\"m\"/>"},
                  {"styles.xml", "<office:document-styles xmlns:office=\"o\"/>"},
                  {"content.xml", content}},
                 true);
}

std::string odfText(const SampleText& text, std::string_view mimeType) {
    return openDocument(mimeType, "<office:text>", "</office:text>",
                        xmlParagraphs(text, "<text:p>", "</text:p>", "", "",
                                      "<text:span text:style-name=\"T1\">", "</text:span>"));
}

std::string odfSheet(const SampleText& text) {
    return openDocument("application/vnd.oasis.opendocument.spreadsheet",
                        "<office:spreadsheet><table:table table:name=\"Sheet1\">",
                        "</table:table></office:spreadsheet>",
                        xmlParagraphs(text, "<table:table-row><table:table-cell><text:p>",
                                      "</text:p></table:table-cell></table:table-row>", "", "",
                                      "<text:span text:style-name=\"T1\">", "</text:span>"));
}

std::string odfSlides(const SampleText& text) {
    return openDocument("application/vnd.oasis.opendocument.presentation",
                        "<office:presentation><draw:page><draw:frame><draw:text-box>",
                        "</draw:text-box></draw:frame></draw:page></office:presentation>",
                        xmlParagraphs(text, "<text:p>", "</text:p>", "", "",
                                      "<text:span text:style-name=\"T1\">", "</text:span>"));
}

constexpr std::string_view ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";

std::string wordDocument(const SampleText& text) {
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    // Each paragraph is one run; the second half of the split word gets a run of its own, made
    // bold by w:b.
    xml += xmlParagraphs(text, "<w:p>", "</w:p>", "<w:r><w:t>", "</w:t></w:r>",
                         "<w:r><w:rPr><w:b/></w:rPr><w:t>", "</w:t></w:r>");
    xml += "</w:body></w:document>";
    return zipOf({{"[Content_Types].xml", std::string(ContentTypes)},
                  {"_rels/.rels", "<Relationships/>"},
                  {"word/document.xml", xml}});
}

std::string workbook(const SampleText& text) {
    std::string strings =
        R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    std::string sheet =
        R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    // Shared strings in order: the paragraphs, then the split line with its halves as two r runs
    // in one si.
    strings += xmlParagraphs(text, "<si>", "</si>", "<r><t>", "</t></r>", "<r><t>", "</t></r>");
    // One row per shared string, its first cell naming string i: with two paragraphs the rows name
    // 0, 1 and 2, the last being the split line; the second cell holds the number 42.
    for (std::size_t i = 0; i <= text.paragraphs.size(); ++i)
        sheet += "<row><c t=\"s\"><v>" + std::to_string(i) + "</v></c><c><v>42</v></c></row>";
    strings += "</sst>";
    sheet += "</sheetData></worksheet>";
    return zipOf({{"[Content_Types].xml", std::string(ContentTypes)},
                  {"xl/workbook.xml", "<workbook/>"},
                  {"xl/worksheets/sheet1.xml", sheet},
                  {"xl/sharedStrings.xml", strings}});
}

std::string slides(const SampleText& text) {
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8"?><p:sld xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><p:cSld><p:spTree><p:sp><p:txBody>)";
    xml += xmlParagraphs(text, "<a:p>", "</a:p>", "<a:r><a:t>", "</a:t></a:r>",
                         "<a:r><a:rPr b=\"1\"/><a:t>", "</a:t></a:r>");
    xml += "</p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
    return zipOf({{"[Content_Types].xml", std::string(ContentTypes)},
                  {"ppt/presentation.xml", "<presentation/>"},
                  {"ppt/slides/slide1.xml", xml}});
}

std::string epub(const SampleText& text) {
    std::string xhtml =
        R"(<?xml version="1.0" encoding="UTF-8"?><html xmlns="http://www.w3.org/1999/xhtml"><head><title>Chapter</title><style>p { margin: 0 }</style></head><body>)";
    // The split line is also broken over two source lines, as a browser folds it.
    SampleText folded = text;
    // With the default second, "ry lies here", the first space is at 2, so "\n   " goes in at 3,
    // giving "ry \n   lies here"; with no space, find gives npos and the +1 wraps to 0, inserting
    // at the front.
    folded.second.insert(folded.second.find(' ') + 1, "\n   ");
    xhtml += xmlParagraphs(folded, "<p>", "</p>\n", "", "", "<em>", "</em>");
    xhtml += "</body></html>";
    return zipOf({{"mimetype", "application/epub+zip"},
                  {"META-INF/container.xml", "<container/>"},
                  {"OEBPS/content.opf", "<package/>"},
                  {"OEBPS/chapter1.xhtml", xhtml}});
}

// Numbers the objects from 1, writes the table of their offsets and the
// trailer that names the catalog (object 1).
std::string pdfOf(const std::vector<std::string>& objects) {
    std::string out = "%PDF-1.4\n";
    // offsets[i] is the byte position of object i+1's "N 0 obj" line, as the table needs it.
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    // The table covers objects 0 to N with object 0 as the free head entry, so three objects give
    // a count of 4, and /Size is 4 too.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[24];
        // Each entry is exactly 20 bytes: a ten-digit offset, a five-digit generation, n, and a
        // space before the newline; 24 leaves room for the terminator.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    return out + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// A PDF of Helvetica text lines, fifty to a page, whose last line shows the
// split word as two strings (or as one TJ array of two).
std::string pdf(const SampleText& text, bool array) {
    std::vector<std::string> pages;
    std::string page;
    int lines = 0;
    // Adds one shown line; when fifty are already on the page, the page is closed with ET and this
    // line opens the next, so no page is left without a line.
    auto line = [&](const std::string& show) {
        if (lines == 50) {
            pages.push_back(page + "ET");
            page.clear();
            lines = 0;
        }
        if (lines == 0)
            page = "BT /F1 12 Tf 72 720 Td 14 TL\n";
        page += "T* " + show + "\n";
        ++lines;
    };
    for (const std::string& p : text.paragraphs)
        line("(" + p + ") Tj");
    if (array)
        line("[(" + text.first + ") -30 (" + text.second + ")] TJ");
    else
        line("(" + text.first + ") Tj (" + text.second + ") Tj");
    pages.push_back(page + "ET");

    // Objects 1 to 4 are fixed: catalog, page tree (filled in below once the pages are known),
    // font F1 and an info dictionary.
    std::vector<std::string> objects(4);
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    objects[3] = "<< /Producer (sample) >>";
    std::string kids;
    for (const std::string& content : pages) {
        // Each page adds the page and then its content: for the first page objects holds 4, so the
        // page is object 5 and contentId is 6, and after both pushes size()-1 gives the page's 5
        // for kids.
        const std::size_t contentId = objects.size() + 2;
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                          std::to_string(contentId) +
                          " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                          content + "\nendstream");
        kids += std::to_string(objects.size() - 1) + " 0 R ";
    }
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";

    return pdfOf(objects);
}

std::string rtf(const SampleText& text) {
    std::string out =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Helvetica;}}{\colortbl;\red0\green0\blue0;})";
    out += R"({\*\generator Sample 1.0;}{\info{\title Chapter}}\f0\fs24 )";
    for (const std::string& p : text.paragraphs)
        out += p + "\\par\n";
    // The second half goes in a {\b } group, bold and a run of its own; \fs24 above sets 12
    // points, as RTF sizes count half-points; the last brace closes the document.
    out += text.first + R"({\b )" + text.second + "}\\par\n}";
    return out;
}

} // namespace

std::string zipOf(const Members& members, bool deflate) {
    return written(members, [deflate](archive* writer) {
        check(archive_write_set_format_zip(writer), writer);
        check(archive_write_set_format_option(writer, "zip", "compression",
                                              deflate ? "deflate" : "store"),
              writer);
    });
}

std::vector<Sample> documentSamples(const SampleText& text) {
    const std::string plain = plainText(text);
    return {
        {"text.odt", odfText(text, "application/vnd.oasis.opendocument.text")},
        {"template.ott", odfText(text, "application/vnd.oasis.opendocument.text-template")},
        {"sheet.ods", odfSheet(text)},
        {"slides.odp", odfSlides(text)},
        {"letter.docx", wordDocument(text)},
        {"sums.xlsx", workbook(text)},
        {"talk.pptx", slides(text)},
        {"novel.epub", epub(text)},
        {"strings.pdf", pdf(text, false)},
        {"array.pdf", pdf(text, true)},
        {"note.rtf", rtf(text)},
        {"log-gzip", compressed(Stream::Gzip, plain)},
        {"log-xz", compressed(Stream::Xz, plain)},
        {"log-bzip2", compressed(Stream::Bzip2, plain)},
        {"log-zstd", compressed(Stream::Zstd, plain)},
    };
}

std::vector<Sample> damagedSamples() {
    const std::string line = "Quarry lies here";
    // The closing tag </w:bodyy> matches no open element, so the XML breaks there.
    const std::string badXml = "<w:document xmlns:w=\"w\"><w:body><w:p><w:r><w:t>" + line +
                               "</w:t></w:r></w:p></w:bodyy></w:document>";
    const std::string goodXml = "<w:document xmlns:w=\"w\"><w:body><w:p><w:r><w:t>" + line +
                                "</w:t></w:r></w:p></w:body></w:document>";
    // Stored rather than deflated, so the line sits in the zip as its own bytes.
    std::string noDirectory = zipOf({{"word/document.xml", goodXml}}, false);
    // Cuts the archive at the first "PK\x01\x02", dropping it and all after; the next line takes
    // four more bytes.
    noDirectory.resize(noDirectory.find("PK\x01\x02"));
    noDirectory.resize(noDirectory.size() - 4); // and a part of the member too
    // Halving the compressed bytes leaves the stream without its end, and the line is then
    // appended as plain bytes after the cut.
    std::string cutStream = compressed(Stream::Gzip, std::string(100000, 'x') + line);
    cutStream.resize(cutStream.size() / 2);
    cutStream += line;
    // The internal entity w expands to the line three times; the xz entry splits "\xfd" from
    // "7zXZ" because a hex escape swallows every hex digit after it, and takes its NUL from
    // std::string(1, '\0') because a NUL inside the literal would end the char pointer that
    // operator+ reads.
    return {
        {"bad-xml.docx", zipOf({{"word/document.xml", badXml}}, false)},
        {"no-directory.docx", noDirectory},
        {"entity.odt",
         zipOf({{"content.xml", "<!DOCTYPE a [<!ENTITY w \"" + line + "\">]><a>&w;&w;&w;</a>"}},
               false)},
        {"no-objects.pdf", "%PDF-1.7\n1 0 obj\n<< /Type /Catalog >>\n(" + line + ")\n%%EOF\n"},
        {"cut.gz", cutStream},
        {"garbage.xz", "\xfd"
                       "7zXZ" +
                           std::string(1, '\0') + "garbage " + line},
        {"garbage.zip", "PK\x03\x04 garbage " + line},
    };
}

std::string enormousPdfPage(std::size_t thousands, std::size_t repeats) {
    // Each Tj draws "ab" at 1-point size and Td then moves 0.001 right; thousands=2 makes a stream
    // of 2000 such 19-byte lines.
    std::string strings = "BT /F1 1 Tf 10 10 Td\n";
    for (std::size_t i = 0; i < thousands * 1000; ++i)
        strings += "(ab) Tj 0.001 0 Td\n";
    strings += "ET";
    const std::string last = "BT /F1 12 Tf 72 700 Td (Quarry) Tj ET";
    std::string contents;
    // The strings stream, object 5, is listed repeats times in the page's Contents before object
    // 6, so thousands=2, repeats=3 runs 6000 Tj before "Quarry" is drawn.
    for (std::size_t i = 0; i < repeats; ++i)
        contents += "5 0 R ";
    return pdfOf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents [" + contents +
            "6 0 R] /Resources << /Font << /F1 4 0 R >> >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(strings.size()) + " >>\nstream\n" + strings + "\nendstream",
        "<< /Length " + std::to_string(last.size()) + " >>\nstream\n" + last + "\nendstream",
    });
}

std::string gzipBomb(std::size_t mebibytes, std::string_view tail) {
    // One gzip member of 1 MiB of 'a', compressed once and repeated; concatenated gzip members
    // unpack one after another into their contents in order.
    const std::string member = compressed(Stream::Gzip, std::string(std::size_t{1} << 20, 'a'));
    std::string bomb;
    bomb.reserve(member.size() * mebibytes + 64);
    for (std::size_t i = 0; i < mebibytes; ++i)
        bomb += member;
    // The tail is a member of its own at the end: with mebibytes=1024 a reader meets it only after
    // 1 GiB of 'a'.
    return bomb + compressed(Stream::Gzip, std::string(tail));
}

} // namespace quarry::testing

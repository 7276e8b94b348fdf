#include "engine/documents/XmlTextReader.h"

#include "engine/documents/DocumentText.h"

#include <algorithm>
#include <cstring>
#include <expat.h>

namespace quarry {

namespace {

std::string_view localName(const char* name) {
    const std::string_view full(name);
    const std::size_t colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

template <std::size_t N> bool isOneOf(std::string_view local, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), local) != std::end(names);
}

// The elements whose end ends a line, in any of the formats.
constexpr std::string_view LineElements[] = {
    "p",  "h",  "br", "cr", "line-break", "si",    "row",        "tr",  "li", "div", "h1",
    "h2", "h3", "h4", "h5", "h6",         "title", "blockquote", "pre", "dt", "dd",  "table-row",
};
// The elements whose end gives a tab (cells) and those that stand for white space.
constexpr std::string_view CellElements[] = {"c", "td", "th", "table-cell"};
constexpr std::string_view TabElements[] = {"tab"};
constexpr std::string_view SpaceElements[] = {"s"};
// XHTML elements whose text is never shown.
constexpr std::string_view HiddenXhtml[] = {"script", "style", "head"};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

XmlTextReader::XmlTextReader(Flavour flavour, DocumentText& out)
    : flavour_(flavour), out_(out), parser_(XML_ParserCreate(nullptr)) {
    if (parser_ == nullptr)
        return;
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlTextReader::onStart, &XmlTextReader::onEnd);
    XML_SetCharacterDataHandler(parser_, &XmlTextReader::onText);
    XML_SetEntityDeclHandler(parser_, &XmlTextReader::onEntityDeclaration);
}

XmlTextReader::~XmlTextReader() {
    if (parser_ != nullptr)
        XML_ParserFree(parser_);
}

bool XmlTextReader::feed(std::string_view piece) {
    if (parser_ == nullptr)
        return false;
    out_.countUnpacked(piece.size());
    return XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), XML_FALSE) ==
           XML_STATUS_OK;
}

bool XmlTextReader::finish() {
    return parser_ != nullptr && XML_Parse(parser_, "", 0, XML_TRUE) == XML_STATUS_OK;
}

void XmlTextReader::onStart(void* self, const char* name, const char** attributes) {
    static_cast<XmlTextReader*>(self)->start(localName(name), attributes);
}

void XmlTextReader::onEnd(void* self, const char* name) {
    static_cast<XmlTextReader*>(self)->end(localName(name));
}

void XmlTextReader::onText(void* self, const char* text, int length) {
    static_cast<XmlTextReader*>(self)->text({text, static_cast<std::size_t>(length)});
}

// An entity could make a little XML expand into a great deal of text; office
// formats never declare one, so a part that does is refused.
void XmlTextReader::onEntityDeclaration(void* self, const char* /*name*/, int /*isParameter*/,
                                        const char* /*value*/, int /*valueLength*/,
                                        const char* /*base*/, const char* /*systemId*/,
                                        const char* /*publicId*/, const char* /*notation*/) {
    XML_StopParser(static_cast<XmlTextReader*>(self)->parser_, XML_FALSE);
}

void XmlTextReader::start(std::string_view local, const char** attributes) {
    switch (flavour_) {
    case Flavour::OpenDocument:
        break;
    case Flavour::OfficeOpenXml:
        if (local == "c") {
            // A cell of type "s" holds the number of a shared string, which is
            // no text of its own.
            sharedCell_ = false;
            for (const char** a = attributes; a[0] != nullptr; a += 2) {
                if (std::strcmp(a[0], "t") == 0 && std::strcmp(a[1], "s") == 0)
                    sharedCell_ = true;
            }
        } else if (local == "t" || (local == "v" && !sharedCell_)) {
            ++textDepth_;
        }
        break;
    case Flavour::Xhtml:
        if (local == "body")
            inBody_ = true;
        else if (isOneOf(local, HiddenXhtml))
            ++skipDepth_;
        break;
    }
}

void XmlTextReader::end(std::string_view local) {
    if (flavour_ == Flavour::OfficeOpenXml && (local == "t" || (local == "v" && !sharedCell_)))
        textDepth_ = std::max(0, textDepth_ - 1);
    if (flavour_ == Flavour::Xhtml && isOneOf(local, HiddenXhtml))
        skipDepth_ = std::max(0, skipDepth_ - 1);
    if (flavour_ == Flavour::Xhtml && local == "body")
        inBody_ = false;

    if (isOneOf(local, LineElements)) {
        out_.endLine();
        spacePending_ = false;
    } else if (isOneOf(local, CellElements) || isOneOf(local, TabElements)) {
        out_.append('\t');
        spacePending_ = false;
    } else if (flavour_ == Flavour::OpenDocument && isOneOf(local, SpaceElements)) {
        out_.append(' ');
    }
}

void XmlTextReader::text(std::string_view text) {
    switch (flavour_) {
    case Flavour::OpenDocument:
        out_.append(text);
        break;
    case Flavour::OfficeOpenXml:
        if (textDepth_ > 0)
            out_.append(text);
        break;
    case Flavour::Xhtml:
        if (inBody_ && skipDepth_ == 0)
            foldedText(text);
        break;
    }
}

// As a browser shows it: each run of white space is one blank, and none
// begins a line.
void XmlTextReader::foldedText(std::string_view text) {
    for (const char c : text) {
        if (isSpace(c)) {
            spacePending_ = true;
            continue;
        }
        if (spacePending_) {
            const std::string& so = out_.text();
            if (!so.empty() && so.back() != '\n' && so.back() != '\t')
                out_.append(' ');
            spacePending_ = false;
        }
        out_.append(c);
    }
}

} // namespace quarry

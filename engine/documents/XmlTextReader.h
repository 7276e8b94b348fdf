#pragma once

#include <cstdint>
#include <string_view>

struct XML_ParserStruct;

namespace quarry {

class DocumentText;

/// Takes the text out of one XML part of a document, fed in pieces as it is
/// unpacked, and appends it to a DocumentText. Text that the markup splits
/// into several runs or spans stays one text; paragraphs, rows and line
/// breaks end a line, cells and tabs give a tab. The XML may declare no
/// entities (no office format does), so no entity can expand the text.
class XmlTextReader {
public:
    /// Which text of the part counts.
    enum class Flavour : std::uint8_t {
        OpenDocument,  ///< all character data (content.xml of a text, sheet or slides)
        OfficeOpenXml, ///< the text elements (t) and cell values (v) only
        Xhtml,         ///< the body less scripts and styles, white space folded
    };

    XmlTextReader(Flavour flavour, DocumentText& out);
    ~XmlTextReader();
    XmlTextReader(const XmlTextReader&) = delete;
    XmlTextReader& operator=(const XmlTextReader&) = delete;

    /// Parses the next piece of the part. Returns false once the XML is found
    /// malformed (or declares an entity); the text gathered so far stays.
    [[nodiscard]] bool feed(std::string_view piece);
    /// Ends the part. Returns false when it ends before its root element does.
    [[nodiscard]] bool finish();

private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* text, int length);
    static void onEntityDeclaration(void* self, const char* name, int isParameter,
                                    const char* value, int valueLength, const char* base,
                                    const char* systemId, const char* publicId,
                                    const char* notation);
    void start(std::string_view local, const char** attributes);
    void end(std::string_view local);
    void text(std::string_view text);
    void foldedText(std::string_view text);

    Flavour flavour_;
    DocumentText& out_;
    XML_ParserStruct* parser_;
    int textDepth_ = 0;       ///< open elements whose text counts (OOXML t and v)
    int skipDepth_ = 0;       ///< open elements whose text never counts
    bool inBody_ = false;     ///< XHTML: within body
    bool sharedCell_ = false; ///< OOXML: the open cell's value indexes the shared strings
    bool spacePending_ = false;
};

} // namespace quarry

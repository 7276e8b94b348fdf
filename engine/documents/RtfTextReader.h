#pragma once

#include "engine/documents/DocumentOutcome.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarry {

class DocumentText;

/// Reads the text of a Rich Text Format document: the words of its body,
/// headers and notes, less font and colour tables, pictures, fields' codes
/// and other hidden groups. Formatting groups inside a word ("Hel{\b lo}")
/// leave it whole. \'hh bytes are read as Windows-1252, \u as Unicode; the
/// text comes out as UTF-8.
class RtfTextReader {
public:
    explicit RtfTextReader(DocumentText& out) : out_(out) {}

    /// Reads the document open as fd (from its current offset). Returns
    /// Extracted, Damaged (a read failed) or Stopped.
    [[nodiscard]] DocumentOutcome read(int fd);

    /// Parses the next piece of the document; for read() and for tests.
    void feed(std::string_view piece);

private:
    enum class State : std::uint8_t { Text, Escape, Word, Parameter, Hex };

    struct Group {
        bool hidden = false;
        std::uint8_t fallback = 1; ///< characters after \u that stand in for it
    };

    void take(char c);
    void textByte(unsigned char c);
    void endWord();
    void applyWord();
    void symbol(char c);
    void openGroup();
    void closeGroup();
    void emit(std::string_view utf8);
    void emitCodePoint(std::uint32_t codePoint);
    bool hidden() const { return !groups_.empty() && groups_.back().hidden; }

    DocumentText& out_;
    State state_ = State::Text;
    std::vector<Group> groups_;
    int depthBeyondLimit_ = 0; ///< groups opened past the nesting limit
    std::string word_;
    std::string parameter_;
    int hexDigits_ = 0;
    unsigned hexValue_ = 0;
    int skipChars_ = 0;           ///< fallback characters of a \u still to drop
    std::uint64_t skipBytes_ = 0; ///< binary bytes of a \bin still to drop
    bool groupStart_ = false;     ///< the last thing read was "{"
};

} // namespace quarry

#include "engine/documents/RtfTextReader.h"

#include "engine/documents/DocumentText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace quarry {

namespace {

// Deeper nesting than any real document has is read as hidden text.
constexpr std::size_t MaxDepth = 256;
// Parser state carries over between pieces, so this size only sets how often the limits and stop
// request are checked.
constexpr std::size_t PieceSize = std::size_t{64} * 1024;
// A control word's name and parameter are short; longer ones are cut.
constexpr std::size_t MaxWordLength = 32;

// The destinations whose text is no part of what the document shows.
constexpr std::string_view HiddenDestinations[] = {
    "fonttbl",
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "object",
    "fldinst",
    "listtable",
    "listoverridetable",
    "revtbl",
    "rsidtbl",
    "generator",
    "themedata",
    "colorschememapping",
    "datastore",
    "latentstyles",
    "xmlnstbl",
    "filetbl",
    "pgdsctbl",
    "mmathPr",
    "bkmkstart",
    "bkmkend",
    "xe",
    "tc",
    "nonshppict",
};

// Windows-1252's bytes 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr std::array<std::uint16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Stop is checked before keepGoing(), which is also false on a stop, so a stop is reported as
// Stopped and not as a cut Extracted. A read interrupted by a signal is retried.
DocumentOutcome RtfTextReader::read(int fd) {
    std::array<char, PieceSize> piece{};
    for (;;) {
        if (out_.stopping())
            return DocumentOutcome::Stopped;
        if (!out_.keepGoing())
            return DocumentOutcome::Extracted;
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return DocumentOutcome::Damaged;
        if (got == 0)
            return DocumentOutcome::Extracted;
        // Every raw byte counts towards MaxUnpacked, so a huge file made only of hidden groups
        // still ends at that limit.
        out_.countUnpacked(static_cast<std::size_t>(got));
        feed({piece.data(), static_cast<std::size_t>(got)});
    }
}

void RtfTextReader::feed(std::string_view piece) {
    for (const char c : piece)
        take(c);
}

void RtfTextReader::take(char c) {
    // Bytes of a \bin run are dropped before any parsing, so braces or backslashes inside them
    // change no state.
    if (skipBytes_ > 0) {
        --skipBytes_;
        return;
    }
    switch (state_) {
    case State::Text:
        if (c == '\\') {
            state_ = State::Escape;
        } else if (c == '{') {
            openGroup();
        } else if (c == '}') {
            closeGroup();
        } else if (c != '\r' && c != '\n') {
            textByte(static_cast<unsigned char>(c));
            // Any shown byte means the group has started, so a later \* no longer hides it.
            groupStart_ = false;
        }
        return;
    case State::Escape:
        if (isLetter(c)) {
            word_.assign(1, c);
            parameter_.clear();
            state_ = State::Word;
        } else if (c == '\'') {
            hexDigits_ = 0;
            hexValue_ = 0;
            state_ = State::Hex;
        } else {
            state_ = State::Text;
            symbol(c);
        }
        return;
    case State::Word:
        if (isLetter(c)) {
            if (word_.size() < MaxWordLength)
                word_.push_back(c);
            return;
        }
        if (isDigit(c) || c == '-') {
            parameter_.assign(1, c);
            state_ = State::Parameter;
            return;
        }
        endWord();
        if (c != ' ')
            take(c); // the delimiter is part of what follows, but a blank is not
        return;
    case State::Parameter:
        if (isDigit(c)) {
            if (parameter_.size() < MaxWordLength)
                parameter_.push_back(c);
            return;
        }
        endWord();
        if (c != ' ')
            take(c);
        return;
    case State::Hex: {
        const int v = hexValue(c);
        if (v < 0) {
            state_ = State::Text;
            take(c);
            return;
        }
        hexValue_ = hexValue_ * 16 + static_cast<unsigned>(v);
        // Example: "\'e9" gives 14*16+9 = 233 = 0xE9, which textByte emits as code point U+00E9.
        if (++hexDigits_ == 2) {
            state_ = State::Text;
            textByte(static_cast<unsigned char>(hexValue_));
        }
        return;
    }
    }
}

void RtfTextReader::textByte(unsigned char c) {
    // Fallback characters are counted after decoding, so a fallback written as "\'xx" drops as one
    // character.
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    if (c < 0x80)
        emit({reinterpret_cast<const char*>(&c), 1});
    else
        emitCodePoint(c < 0xA0 ? Cp1252High[c - 0x80] : c);
}

void RtfTextReader::endWord() {
    state_ = State::Text;
    applyWord();
    groupStart_ = false;
}

void RtfTextReader::applyWord() {
    int value = 0;
    const bool hasValue =
        !parameter_.empty() &&
        std::from_chars(parameter_.data(), parameter_.data() + parameter_.size(), value).ec ==
            std::errc{};
    // Only the innermost group is marked, so hiding ends at that group's closing brace; outside
    // every group it has no effect.
    if (std::find(std::begin(HiddenDestinations), std::end(HiddenDestinations), word_) !=
        std::end(HiddenDestinations)) {
        if (!groups_.empty())
            groups_.back().hidden = true;
        return;
    }
    if (word_ == "bin") {
        // Example: "\bin4" skips the next four bytes; a missing, zero or negative count skips
        // none.
        skipBytes_ = hasValue && value > 0 ? static_cast<std::uint64_t>(value) : 0;
        return;
    }
    if (word_ == "uc") {
        if (!groups_.empty() && hasValue)
            groups_.back().fallback = static_cast<std::uint8_t>(std::clamp(value, 0, 8));
        return;
    }
    if (word_ == "u" && hasValue) {
        emitCodePoint(static_cast<std::uint32_t>(value < 0 ? value + 65536 : value));
        skipChars_ = groups_.empty() ? 1 : groups_.back().fallback;
        return;
    }
    skipChars_ = 0;
    if (word_ == "par" || word_ == "line" || word_ == "sect" || word_ == "row" || word_ == "page") {
        // Line ends inside hidden groups are left out here; the other outputs are filtered by
        // emit().
        if (!hidden())
            out_.endLine();
    } else if (word_ == "tab" || word_ == "cell") {
        emit("\t");
    } else if (word_ == "emdash") {
        emitCodePoint(0x2014);
    } else if (word_ == "endash") {
        emitCodePoint(0x2013);
    } else if (word_ == "bullet") {
        emitCodePoint(0x2022);
    } else if (word_ == "lquote") {
        emitCodePoint(0x2018);
    } else if (word_ == "rquote") {
        emitCodePoint(0x2019);
    } else if (word_ == "ldblquote") {
        emitCodePoint(0x201C);
    } else if (word_ == "rdblquote") {
        emitCodePoint(0x201D);
    }
}

void RtfTextReader::symbol(char c) {
    if (c == '*') {
        // "{\*\dest ...}": a destination a reader that does not know it skips.
        if (groupStart_ && !groups_.empty())
            groups_.back().hidden = true;
        return;
    }
    groupStart_ = false;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        textByte(static_cast<unsigned char>(c));
        return;
    case '~':
        emitCodePoint(0xA0);
        return;
    case '_':
        emit("-");
        return;
    case '\r':
    case '\n': // a backslash before a line end is a paragraph
        if (!hidden())
            out_.endLine();
        return;
    default: // "\-" (optional hyphen), "\:" and the like show nothing
        return;
    }
}

void RtfTextReader::openGroup() {
    // Past MaxDepth the groups are only counted, and emit() drops all text until that count is
    // back to zero, so deep nesting cannot grow the stack.
    if (groups_.size() >= MaxDepth) {
        ++depthBeyondLimit_;
        return;
    }
    Group inner = groups_.empty() ? Group{} : groups_.back();
    groups_.push_back(inner);
    groupStart_ = true;
    skipChars_ = 0;
}

void RtfTextReader::closeGroup() {
    groupStart_ = false;
    skipChars_ = 0;
    if (depthBeyondLimit_ > 0) {
        --depthBeyondLimit_;
        return;
    }
    if (!groups_.empty())
        groups_.pop_back();
}

void RtfTextReader::emit(std::string_view utf8) {
    if (!hidden() && depthBeyondLimit_ == 0)
        out_.append(utf8);
}

void RtfTextReader::emitCodePoint(std::uint32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    char utf8[4];
    std::size_t n = 0;
    // UTF-8 takes one byte below 0x80, two below 0x800, three below 0x10000 and four above. For
    // example, U+2014 gives E2 80 94.
    if (codePoint < 0x80) {
        utf8[n++] = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8[n++] = static_cast<char>(0xC0 | (codePoint >> 6));
        utf8[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        utf8[n++] = static_cast<char>(0xE0 | (codePoint >> 12));
        utf8[n++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        utf8[n++] = static_cast<char>(0xF0 | (codePoint >> 18));
        utf8[n++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        utf8[n++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8[n++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    emit({utf8, n});
}

} // namespace quarry

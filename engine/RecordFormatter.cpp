#include "engine/RecordFormatter.h"

#include "engine/SearchTexts.h"

#include <algorithm>
#include <span>

namespace quarry {

namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";

/// Column titles of the results, in column order.
constexpr std::string_view tsvHeader =
    "Name\tDate\tTime\tAttributes\tSize\tEA Size\tEAs\tFull Path\tText\n";
constexpr std::string_view csvHeader =
    "Name,Date,Time,Attributes,Size,EA Size,EAs,Full Path,Text\r\n";

void appendTsvField(std::string_view value, std::string& out) {
    // Runs without a byte to escape, nearly every value whole, go in one append.
    const auto special = [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\\'; };
    for (auto at = std::find_if(value.begin(), value.end(), special); at != value.end();
         at = std::find_if(value.begin(), value.end(), special)) {
        const char c = *at;
        const auto before = static_cast<std::size_t>(at - value.begin());
        out.append(value.substr(0, before));
        value.remove_prefix(before + 1);
        switch (c) {
        case '\t':
            out.append("\\t");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\\':
            out.append("\\\\");
            break;
        }
    }
    out.append(value);
}

/// Appends value in decimal with at least `width` digits; formatting by hand
/// instead of snprintf saves a good part of the cost of a record.
void appendPadded(long value, int width, std::string& out) {
    if (value < 0) {
        out.push_back('-');
        value = -value;
    }
    char digits[24];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (; length < width; ++length) {
        digits[length] = '0';
    }
    while (length > 0) {
        out.push_back(digits[--length]);
    }
}

void appendDate(const RecordDate& date, std::string& out) {
    appendPadded(date.year, 4, out);
    out.push_back('-');
    appendPadded(date.month, 2, out);
    out.push_back('-');
    appendPadded(date.day, 2, out);
}

void appendTime(const RecordTime& time, std::string& out) {
    appendPadded(time.hour, 2, out);
    out.push_back(':');
    appendPadded(time.minute, 2, out);
    out.push_back(':');
    appendPadded(time.second, 2, out);
}

/// Appends the EA names, each written by `appendName`, with `separator` between them.
template <typename AppendName>
void appendJoinedEaNames(std::span<const std::string> eaNames, char separator, std::string& out,
                         AppendName appendName) {
    bool first = true;
    for (const std::string& name : eaNames) {
        if (!first) {
            out.push_back(separator);
        }
        first = false;
        appendName(name, out);
    }
}

/// Length of the valid UTF-8 sequence at the start of `bytes`, or 0 when the
/// first byte does not begin one (overlong forms, surrogates and values past
/// U+10FFFF are not valid).
std::size_t validUtf8Length(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void appendUnicodeEscape(unsigned int code, std::string& out) {
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.push_back(hexDigits[(code >> static_cast<unsigned int>(shift)) & 0xFU]);
    }
}

void appendJson(const ResultRecord& record, std::string& out) {
    out.append("{\"name\":");
    appendJsonString(record.name(), out);
    out.append(",\"date\":\"");
    appendDate(record.date, out);
    out.append("\",\"time\":\"");
    appendTime(record.time, out);
    out.append("\",\"attributes\":\"").append(attributeText(record.attributes));
    out.append("\",\"size\":").append(std::to_string(record.size));
    out.append(",\"eaSize\":");
    out.append(record.eaSize ? std::to_string(*record.eaSize) : std::string("null"));
    out.append(",\"eas\":");
    if (record.eaNamesState() == EaNames::Unavailable) {
        out.append("null");
    } else {
        out.push_back('[');
        appendJoinedEaNames(record.eaNames(), ',', out, appendJsonString);
        out.push_back(']');
    }
    out.append(",\"fullPath\":");
    appendJsonString(record.fullPath(), out);
    out.append(",\"text\":");
    appendJsonString(textColumnText(record), out);
    out.append("}\n");
}

/// Appends `value` as one RFC 4180 field: as it is, or in double quotes (each quote
/// doubled) when it holds a comma, a quote or a line break. The bytes themselves are
/// never changed, so a name that is not UTF-8 reads back as the same bytes.
void appendCsvField(std::string_view value, std::string& out) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(value);
        return;
    }
    out.push_back('"');
    for (auto at = value.find('"'); at != std::string_view::npos; at = value.find('"')) {
        out.append(value.substr(0, at + 1)).push_back('"');
        value.remove_prefix(at + 1);
    }
    out.append(value);
    out.push_back('"');
}

/// Tab-separated rows: fields as they are, but for the bytes that would break the row.
struct TsvStyle {
    static constexpr char Separator = '\t';
    static constexpr std::string_view RowEnd = "\n";
    static void field(std::string_view value, std::string& out) { appendTsvField(value, out); }
    static void eaNames(const ResultRecord& record, std::string& out) {
        appendJoinedEaNames(record.eaNames(), ';', out, appendTsvField);
    }
};

/// RFC 4180 rows: the list of names is one field.
struct CsvStyle {
    static constexpr char Separator = ',';
    static constexpr std::string_view RowEnd = "\r\n";
    static void field(std::string_view value, std::string& out) { appendCsvField(value, out); }
    static void eaNames(const ResultRecord& record, std::string& out) {
        std::string names;
        appendJoinedEaNames(record.eaNames(), ';', names,
                            [](std::string_view name, std::string& to) { to.append(name); });
        appendCsvField(names, out);
    }
};

/// One row of a table format: the columns in their order, as `Style` writes them.
template <class Style> void appendRow(const ResultRecord& record, std::string& out) {
    Style::field(record.name(), out);
    out.push_back(Style::Separator);
    appendDate(record.date, out);
    out.push_back(Style::Separator);
    appendTime(record.time, out);
    out.push_back(Style::Separator);
    out.append(attributeText(record.attributes));
    out.push_back(Style::Separator);
    out.append(std::to_string(record.size));
    out.push_back(Style::Separator);
    out.append(eaSizeText(record));
    out.push_back(Style::Separator);
    if (record.eaNamesState() == EaNames::Unavailable) {
        out.append(texts::NotAvailable);
    } else {
        Style::eaNames(record, out);
    }
    out.push_back(Style::Separator);
    Style::field(record.fullPath(), out);
    out.push_back(Style::Separator);
    Style::field(textColumnText(record), out);
    out.append(Style::RowEnd);
}

} // namespace

void appendJsonString(std::string_view value, std::string& out) {
    out.push_back('"');
    while (!value.empty()) {
        const auto c = static_cast<unsigned char>(value[0]);
        std::size_t length = 1;
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out.append("\\n");
        } else if (c == '\t') {
            out.append("\\t");
        } else if (c == '\r') {
            out.append("\\r");
        } else if (c < 0x20) {
            appendUnicodeEscape(c, out);
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((length = validUtf8Length(value)) != 0) {
            out.append(value.substr(0, length));
        } else {
            // A lone low surrogate stands for the stray byte, as surrogateescape
            // decoders do; it cannot clash with any real character.
            appendUnicodeEscape(0xDC00U + c, out);
            length = 1;
        }
        value.remove_prefix(length);
    }
    out.push_back('"');
}

RecordFormatter::RecordFormatter(RecordFormat format, bool nulTerminated)
    : format_(format), terminator_(nulTerminated ? '\0' : '\n') {}

std::string RecordFormatter::header() const {
    switch (format_) {
    case RecordFormat::Tsv:
        return std::string(tsvHeader);
    case RecordFormat::Csv:
        return std::string(csvHeader);
    case RecordFormat::Paths:
    case RecordFormat::Json:
        break;
    }
    return {};
}

void RecordFormatter::append(const ResultRecord& record, std::string& out) const {
    switch (format_) {
    case RecordFormat::Paths:
        out.append(record.fullPath());
        out.push_back(terminator_);
        break;
    case RecordFormat::Tsv:
        appendRow<TsvStyle>(record, out);
        break;
    case RecordFormat::Json:
        appendJson(record, out);
        break;
    case RecordFormat::Csv:
        appendRow<CsvStyle>(record, out);
        break;
    }
}

} // namespace quarry

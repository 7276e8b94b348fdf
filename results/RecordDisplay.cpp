/*
 * Turns a record's fields into the strings shown for each column, with date and time formats fixed
 * once from the locale at construction. Text columns pass the engine's bytes through decoded(),
 * while escaped() walks the bytes one UTF-8 character at a time so that invalid bytes and
 * backslashes become visible escapes.
 */
#include "results/RecordDisplay.h"

#include "engine/SearchTexts.h"
#include "engine/TextTranslator.h"
#include "engine/Utf8Decoder.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace quarry {

namespace {

/// The locale's short time form with seconds: the short form drops them, the long
/// one adds a time zone.
QString timeWithSeconds(const QLocale& locale) {
    // Example: "h:mm AP" has no 's', its last 'm' is at 3, the run of m's starts at 2 and ':'
    // comes before it, giving "h:mm:ss AP".
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1Char('s'))) {
        return format;
    }
    const qsizetype minutes = format.lastIndexOf(QLatin1Char('m'));
    if (minutes < 0) {
        return format + QStringLiteral(":ss");
    }
    // The separator before the minutes separates the seconds too ("h.mm" → "h.mm.ss").
    qsizetype start = minutes;
    while (start > 0 && format[start - 1] == QLatin1Char('m')) {
        --start;
    }
    // With a letter or nothing before the minutes there is no separator to copy, so a colon is
    // used.
    const QString separator = start > 0 && !format[start - 1].isLetter()
                                  ? QString(format[start - 1])
                                  : QStringLiteral(":");
    format.insert(minutes + 1, separator + QStringLiteral("ss"));
    return format;
}

/// Whether the byte at `at` is not part of valid UTF-8.
bool isStrayByte(std::string_view bytes, std::size_t at, DecodedCharacter character) {
    // A one-byte result at a byte of 0x80 or above is one the decoder did not join into a
    // sequence; ASCII bytes are also one long but lie below 0x80.
    return character.length == 1 && static_cast<unsigned char>(bytes[at]) >= 0x80;
}

} // namespace

RecordDisplay::RecordDisplay(const QLocale& locale)
    : locale_(locale), dateFormat_(locale.dateFormat(QLocale::ShortFormat)),
      timeFormat_(timeWithSeconds(locale)) {}

QString RecordDisplay::decoded(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString RecordDisplay::escaped(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const DecodedCharacter character = decodeUtf8(bytes, at);
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (isStrayByte(bytes, at, character)) {
            // Example: a lone byte 0xE9 becomes the four characters \xE9.
            text += QStringLiteral("\\x") +
                    QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else if (byte == '\\') {
            // Doubling backslashes keeps a name that really contains "\xE9" apart from an escaped
            // byte.
            text += QStringLiteral("\\\\");
        } else {
            text += decoded(bytes.substr(at, character.length));
        }
        at += character.length;
    }
    return text;
}

QString RecordDisplay::text(const ResultRecord& record, ResultColumn column) const {
    switch (column) {
    case ResultColumn::Name:
        return decoded(record.name());
    case ResultColumn::Date:
        // Uses the formats kept at construction, so the locale is read once rather than for every
        // cell.
        return locale_.toString(QDate(record.date.year, record.date.month, record.date.day),
                                dateFormat_);
    case ResultColumn::Time:
        return locale_.toString(QTime(record.time.hour, record.time.minute, record.time.second),
                                timeFormat_);
    case ResultColumn::Attributes:
        return decoded(attributeText(record.attributes));
    case ResultColumn::Size:
        return QString::number(record.size);
    case ResultColumn::EaSize:
        return decoded(eaSizeText(record));
    case ResultColumn::Eas: {
        // A listed set shows one name per line, which ResultsModel::lineCount sizes the row for.
        if (record.eaNamesState() == EaNames::Unavailable) {
            return decoded(localized(texts::NotAvailable));
        }
        QStringList names;
        for (const std::string& name : record.eaNames()) {
            names << decoded(name);
        }
        return names.join(QLatin1Char('\n'));
    }
    case ResultColumn::FullPath:
        return decoded(record.fullPath());
    case ResultColumn::Text:
        return decoded(textColumnText(record));
    }
    // Reached only for a column value outside the enumerators, such as a view column beyond the
    // known ones cast in data().
    return {};
}

} // namespace quarry

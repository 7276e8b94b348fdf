/*
 * Converts mnemonic texts between the "~" form and Qt's "&" form, one UTF-16 unit at a time;
 * fromQtMnemonic() undoes toQtMnemonic(), reading a doubled "&&" as one literal "&".
 */
#include "platform/gui/Mnemonic.h"

#include "platform/gui/FromUtf8.h"

namespace quarry::gui {

QString toQtMnemonic(std::string_view text) {
    QString result;
    for (const QChar c : fromUtf8(text)) {
        if (c == u'&') {
            result += QStringLiteral("&&");
        } else if (c == u'~') {
            result += u'&';
        } else {
            result += c;
        }
    }
    return result;
}

std::string fromQtMnemonic(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            result += u'&';
            ++i;
        } else {
            // A lone "&", even one at the very end, becomes "~": "A&&B &C" gives "A&B ~C".
            result += u'~';
        }
    }
    return result.toStdString();
}

QString withoutMnemonic(std::string_view text) {
    return fromUtf8(text).remove(u'~');
}

} // namespace quarry::gui

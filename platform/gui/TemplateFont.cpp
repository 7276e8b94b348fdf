/*
 * Turns a template font name of the form "points.Face" into a desktop font. The number before the
 * dot sets the point size. Words in the face choose a fixed or serif family and set bold and
 * italic.
 */
#include "platform/gui/TemplateFont.h"

#include <charconv>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace quarry::gui {

namespace {

bool mentions(const QString& face, const char* word) {
    return face.contains(QLatin1String(word), Qt::CaseInsensitive);
}

/// The desktop font standing in for a face name a template asks for ("Helv", "Times New Roman").
QFont familyFor(const QString& face) {
    // Courier and Mono faces take the system's fixed font; other face words count only for bold
    // and italic.
    if (mentions(face, "Courier") || mentions(face, "Mono")) {
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Times, Roman and Tms faces get the generic "serif" family, with a matching style hint for
    // font matching.
    if (mentions(face, "Times") || mentions(face, "Roman") || mentions(face, "Tms")) {
        font.setFamilies(QStringList{QStringLiteral("serif")});
        font.setStyleHint(QFont::Serif);
    }
    return font;
}

} // namespace

QFont templateFont(std::string_view name) {
    const auto dot = name.find('.');
    int points = 0;
    // "8.Helv" gives 8 points with face "Helv". A name with no dot, a name that starts with a dot,
    // or a size of 0 or less gives the default font.
    if (dot == std::string_view::npos ||
        std::from_chars(name.data(), name.data() + dot, points).ec != std::errc() || points <= 0) {
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    }
    const QString face = QString::fromUtf8(name.substr(dot + 1).data(),
                                           static_cast<qsizetype>(name.size() - dot - 1));
    QFont font = familyFor(face);
    font.setPointSize(points);
    // These are substring matches anywhere in the face, in any case, so "Helv Bold" turns bold.
    font.setBold(mentions(face, "Bold"));
    font.setItalic(mentions(face, "Italic"));
    return font;
}

} // namespace quarry::gui

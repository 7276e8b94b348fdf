/*
 * Maps file names to icons through a cache keyed by MIME type name. iconFor finds the type from
 * the name's extension. A type seen for the first time goes through lookUp, and its result,
 * fallback included, is stored for later names.
 */
#include "results/FileIcons.h"

#include "results/RecordDisplay.h"

#include <QApplication>
#include <QStyle>

namespace quarry {

QIcon FileIcons::iconFor(std::string_view name) {
    // By the name alone: reading a million files to draw forty icons would be absurd.
    const QMimeType type =
        types_.mimeTypeForFile(RecordDisplay::decoded(name), QMimeDatabase::MatchExtension);
    const QString key = type.name();
    const auto found = icons_.constFind(key);
    if (found != icons_.constEnd()) {
        return *found;
    }
    QIcon icon = lookUp(type);
    icons_.insert(key, icon);
    return icon;
}

QIcon FileIcons::lookUp(const QMimeType& type) const {
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
            return QIcon::fromTheme(name);
        }
    }
    if (QIcon::hasThemeIcon(QStringLiteral("text-x-generic"))) {
        return QIcon::fromTheme(QStringLiteral("text-x-generic"));
    }
    // The style's standard file icon is the last resort when the theme has none of the three
    // names.
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

} // namespace quarry

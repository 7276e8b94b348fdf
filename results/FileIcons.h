#pragma once

#include <string_view>

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

namespace quarry {

/// Icons for files by the MIME type their name suggests, from the desktop's icon theme.
/// The file is never opened; each MIME type's icon is looked up once and kept.
/// Window thread only.
class FileIcons {
public:
    /// The icon of a file named `name` (raw bytes): its type's theme icon, else the
    /// type's generic icon, else a plain file icon. Never a null icon.
    QIcon iconFor(std::string_view name);

private:
    QIcon lookUp(const QMimeType& type) const;

    QMimeDatabase types_;
    QHash<QString, QIcon> icons_; ///< by MIME type name
};

} // namespace quarry

#pragma once

#include <string>
#include <vector>

#include <QByteArray>
#include <QMimeData>

namespace quarry {

/// The files of a drag as a target reads them: "text/uri-list" and plain text made
/// from the paths' raw bytes and handed out exactly as made. (QMimeData keeps a
/// uri-list as parsed QUrls and writes them out anew; names that are not UTF-8 are
/// safer never to take that trip.)
class FileDragData : public QMimeData {
    Q_OBJECT
public:
    /// File URIs of the raw path bytes, CR LF after each; the paths one per line.
    explicit FileDragData(const std::vector<std::string>& paths);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QByteArray uriList_;
    QByteArray text_;
};

} // namespace quarry

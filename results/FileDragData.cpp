/*
 * Builds both payloads once, in the constructor, and serves every request from them. formats lists
 * the uri-list first, and hasFormat checks against that list. retrieveData returns the stored
 * bytes, or a null QVariant for any other type.
 */
#include "results/FileDragData.h"


namespace quarry {

namespace {

const QString UriListFormat = QStringLiteral("text/uri-list");
const QString TextFormat = QStringLiteral("text/plain");
const QString Utf8TextFormat = QStringLiteral("text/plain;charset=utf-8");

} // namespace

FileDragData::FileDragData(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
        uriList_ += "file://" + bytes.toPercentEncoding("/") + "\r\n";
        if (!text_.isEmpty()) {
            text_ += '\n';
        }
        text_ += bytes;
    }
}

QStringList FileDragData::formats() const {
    return {UriListFormat, Utf8TextFormat, TextFormat};
}

bool FileDragData::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType);
}

QVariant FileDragData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    if (mimeType == UriListFormat) {
        return uriList_;
    }
    if (mimeType == TextFormat || mimeType == Utf8TextFormat) {
        return text_;
    }
    return {};
}

} // namespace quarry

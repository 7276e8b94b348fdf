#pragma once

#include "engine/ResultRecord.h"

#include <string_view>

#include <QLocale>
#include <QString>

namespace quarry {

/// How the views show a record's columns: dates in the desktop locale's short form,
/// times with seconds, sizes in full, EA names one per line. Names and paths that are
/// not UTF-8 are shown with replacement marks; escaped() spells out their bytes.
class RecordDisplay {
public:
    /// Formats by `locale` (the desktop's, by default).
    explicit RecordDisplay(const QLocale& locale = QLocale());

    /// The text of `column` of `record`.
    QString text(const ResultRecord& record, ResultColumn column) const;

    /// `bytes` as text, every byte that is not part of valid UTF-8 written as \xNN and
    /// a backslash as \\, so that two different names never read alike.
    static QString escaped(std::string_view bytes);

    /// `bytes` decoded as UTF-8, a replacement mark for each byte that is not.
    static QString decoded(std::string_view bytes);

private:
    QLocale locale_;
    QString dateFormat_;
    QString timeFormat_;
};

} // namespace quarry

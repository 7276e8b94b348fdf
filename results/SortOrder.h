#pragma once

#include "engine/ResultRecord.h"

#include <optional>

namespace quarry {

/// What the results are sorted by: a column and the direction. Every program start
/// begins with Name, ascending; nothing is stored.
class SortOrder {
public:
    ResultColumn column() const { return column_; }
    bool ascending() const { return ascending_; }
    void setColumn(ResultColumn column) { column_ = column; }
    /// Turns ascending into descending and back; the column stays.
    void toggleAscending() { ascending_ = !ascending_; }

    /// The column a "Sort by" menu command sorts by; nullopt for other commands.
    static std::optional<ResultColumn> columnOfCommand(int command);

    /// Compares two records by the column in the current direction: negative when
    /// `first` belongs before `second`, 0 when their keys are equal, else positive.
    int compare(const ResultRecord& first, const ResultRecord& second) const;

private:
    ResultColumn column_ = ResultColumn::Name;
    bool ascending_ = true;
};

} // namespace quarry

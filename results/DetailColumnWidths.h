#pragma once

#include "engine/ResultRecord.h"

#include <array>
#include <vector>

#include <QObject>

class QTableView;

namespace quarry {

/// Gives the detail columns of the results widths that fit what they hold: each as wide
/// as its title and the values of the first records, Name as wide as most names rather
/// than the longest, and Full Path what the others leave of the view, so that paths,
/// which tell like names apart, are in sight. The text excerpts, last, get what most
/// paths leave, at least their title's width. A column the user sizes by hand keeps
/// that width for the session. A few hundred records are measured, the first ones and
/// then a sample of them all each time their count doubles (or, if that happened out of
/// sight, when the view is shown): a million are not.
class DetailColumnWidths : public QObject {
public:
    /// How many records are measured: the first ones, then a sample of them all.
    static constexpr int MeasuredRecords = 300;

    /// Watches `view`, whose model must be set and hold the nine result columns.
    explicit DetailColumnWidths(QTableView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recordsAdded(int first, int last);
    /// Measures the rows `first`, `first` + `step`, ... up to `last`.
    void measureRows(int first, int last, int step);
    /// Replaces the measures with a sample spread over the first `records` records.
    void sampleAll(int records);
    void forgetRows();
    void fit();
    /// Shares what the other columns leave of the view between Full Path and Text.
    void shareTheRest();
    void noteResized(int column);
    /// Returns the width `column` needs for its title and the measured values.
    int fittingWidth(int column) const;
    void resizeColumn(int column, int width);

    QTableView& view_;
    /// Per column, the widths its values need.
    std::array<std::vector<int>, ResultColumnCount> measured_;
    /// Per column, what a cell needs beside its text (margins, icon); -1: not known yet.
    std::array<int, ResultColumnCount> padding_{};
    int measuredAt_ = 0; ///< how many records there were at the last measure
    bool samplePending_ = false; ///< the count doubled while the view was hidden
    std::array<bool, ResultColumnCount> setByHand_{};
    bool headerPressed_ = false; ///< a mouse button went down on the column titles
    bool resizing_ = false;      ///< this object is changing a width
};

} // namespace quarry

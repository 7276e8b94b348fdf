#pragma once

#include "platform/gui/Property.h"

#include <string>
#include <string_view>

#include <QWidget>

class QAbstractItemModel;
class QAbstractItemView;
class QItemSelectionModel;
class QLabel;
class QListView;
class QStackedWidget;
class QTableView;

namespace quarry::gui {

/// The container control: a title over one item model shown either as icons (a list
/// view in icon mode) or as details (a table of rows under column titles). Both views
/// share the model and the selection, and carry the title as their accessible name,
/// so a screen reader announces the table and its column headers by what they hold.
/// The Results page provides the model.
class ContainerView : public QWidget {
    Q_OBJECT
public:
    explicit ContainerView(QWidget* parent = nullptr);

    /// Shows `model` in both views (nullptr: none); the container does not own it.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    /// The selection shared by both views; nullptr without a model.
    QItemSelectionModel* selectionModel() const;

    ContainerViewMode viewMode() const { return mode_; }
    void setViewMode(ContainerViewMode mode);

    std::string title() const;
    void setTitle(std::string_view title);
    void setTitleVisible(bool visible);

    /// Number of top-level records, 0 without a model.
    int recordCount() const;
    /// Row of the first selected record in model order, -1 when none.
    int firstSelected() const;

    QTableView* detailsView() const { return details_; }
    QListView* iconsView() const { return icons_; }
    /// The view shown now.
    QAbstractItemView* currentView() const;

signals:
    /// Enter or a double click on a record.
    void recordEntered(int row);
    /// A context menu was asked for at `globalPos` (global coordinates).
    void contextMenuRequested(QPoint globalPos);

private:
    void connectView(QAbstractItemView* view);

    QLabel* title_;
    QStackedWidget* stack_;
    QTableView* details_;
    QListView* icons_;
    ContainerViewMode mode_ = ContainerViewMode::Details;
};

} // namespace quarry::gui

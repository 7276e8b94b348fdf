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
class QTableView;

namespace quarry::gui {

/// The container control: a title over one item model shown either as icons (a list
/// view in icon mode) or as details (a table of rows under column titles). Both views
/// share the selection, and carry the title as their accessible name, so a screen
/// reader announces the table and its column headers by what they hold. Only the view
/// shown holds the model: a hidden icon view does not lay out a million records. The
/// owner provides the model and handles drags and in-place edits.
class ContainerView : public QWidget {
    Q_OBJECT
public:
    explicit ContainerView(QWidget* parent = nullptr);

    /// Shows `model` (nullptr: none); the container does not own it.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return model_; }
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

    /// Selects every record as one range / deselects every record.
    void selectAll();
    void selectNone();

    /// Opens the in-place editor on the first column of `row` in the view shown.
    /// Returns false when the row does not exist or cannot be edited.
    bool editRecord(int row);

    /// Gives details row `row` the height of `lines` lines of text (1: the height of
    /// every row). Rows keep one height otherwise, so no row is measured.
    void setRowLines(int row, int lines);

    QTableView* detailsView() const { return details_; }
    QListView* iconsView() const { return icons_; }
    /// The view shown now.
    QAbstractItemView* currentView() const;

signals:
    /// Enter or a double click on a record.
    void recordEntered(int row);
    /// A context menu was asked for at `globalPos` (global coordinates): right button,
    /// the menu key or Shift+F10.
    void contextMenuRequested(QPoint globalPos);
    /// The pointer pressed on record `row` moved far enough to start a drag. The
    /// container starts none itself.
    void dragRequested(int row);
    /// The in-place editor opened on `row`.
    void editStarted(int row);
    /// The in-place editor on `row` closed; `committed` when the user confirmed `text`
    /// (the model is not written).
    void editEnded(int row, const QString& text, bool committed);

private:
    void connectView(QAbstractItemView* view);
    /// Gives the icon view the model and the shared selection, or takes them away.
    void attachIcons(bool attached);

    QLabel* title_;
    QWidget* views_; ///< holds both views, the one not in use hidden
    QTableView* details_;
    QListView* icons_;
    QAbstractItemModel* model_ = nullptr;
    ContainerViewMode mode_ = ContainerViewMode::Details;
};

} // namespace quarry::gui

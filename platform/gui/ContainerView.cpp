#include "platform/gui/ContainerView.h"

#include "platform/gui/ContainerItemView.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <QVBoxLayout>

namespace quarry::gui {

namespace {

/// The details table. Qt's own table reports a selection change to assistive
/// technology by listing every selected cell; a million selected rows make that nine
/// million indexes. This one names the first cell of each change, as Qt's does.
class DetailsTable : public ContainerItemView<QTableView> {
public:
    using ContainerItemView<QTableView>::ContainerItemView;

    void setSelectionModel(QItemSelectionModel* selection) override {
        QTableView::setSelectionModel(selection);
        // The column titles show no selection, and asking whether a column is selected
        // walks every row: each paint of the titles would walk a million. They get a
        // selection of their own that stays empty.
        if (selection != nullptr && selection->model() != nullptr) {
            delete titleSelection_;
            titleSelection_ = new QItemSelectionModel(selection->model(), this);
            horizontalHeader()->setSelectionModel(titleSelection_);
        }
    }

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override {
        if (QAccessible::isActive()) {
            notify(selected, QAccessible::SelectionAdd);
            notify(deselected, QAccessible::SelectionRemove);
        }
        // Past QTableView's own, which is the costly part replaced here.
        QAbstractItemView::selectionChanged(selected,
                                            deselected); // NOLINT(bugprone-parent-virtual-call)
    }

private:
    QItemSelectionModel* titleSelection_ = nullptr;

    void notify(const QItemSelection& ranges, QAccessible::Event type) {
        if (ranges.isEmpty() || model() == nullptr) {
            return;
        }
        const QModelIndex first = ranges.constFirst().topLeft();
        // Cells count from the header row and the row-header column, as Qt's table does.
        const int columns = model()->columnCount() + 1;
        QAccessibleEvent event(this, type);
        event.setChild((first.row() + 1) * columns + first.column() + 1);
        QAccessible::updateAccessibility(&event);
    }
};

using IconList = ContainerItemView<QListView>;

} // namespace

ContainerView::ContainerView(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), views_(new QWidget(this)),
      details_(new DetailsTable(*this)), icons_(new IconList(*this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(title_);
    layout->addWidget(views_, 1);

    // Rows of one height without a grid or row numbers: a details list, which a table
    // keeps lighter than a tree for hundreds of thousands of records. Fixed heights
    // and widths: nothing is measured per row.
    details_->verticalHeader()->hide();
    details_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    details_->verticalHeader()->setDefaultSectionSize(details_->fontMetrics().height() + 6);
    details_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    details_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    details_->horizontalHeader()->setStretchLastSection(true);
    details_->horizontalHeader()->setHighlightSections(false);
    details_->setShowGrid(false);
    details_->setWordWrap(false);
    details_->setCornerButtonEnabled(false);
    details_->setIconSize(QSize(16, 16));
    // Tab leaves the container for the next control instead of walking its cells.
    details_->setTabKeyNavigation(false);

    // Every icon takes one grid cell, so the layout asks the model for nothing but
    // the count, and draws (and looks up icons for) only what is in sight.
    icons_->setViewMode(QListView::IconMode);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);
    icons_->setLayoutMode(QListView::Batched);
    icons_->setUniformItemSizes(true);
    icons_->setWordWrap(true);
    icons_->setTextElideMode(Qt::ElideMiddle);
    const int character = icons_->fontMetrics().averageCharWidth();
    icons_->setIconSize(QSize(32, 32));
    icons_->setGridSize(
        QSize(std::max(14 * character, 72), 32 + 3 * icons_->fontMetrics().height()));
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        connectView(view);
    }
    // Shown and hidden, never raised: the details view stays the first child, as those
    // who look for the container's table expect.
    auto* views = new QVBoxLayout(views_);
    views->setContentsMargins(0, 0, 0, 0);
    views->addWidget(details_);
    views->addWidget(icons_);
    icons_->hide();
    setFocusProxy(details_);
}

void ContainerView::connectView(QAbstractItemView* view) {
    connect(view, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit recordEntered(index.row()); });
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](QPoint position) {
        emit contextMenuRequested(view->viewport()->mapToGlobal(position));
    });
}

void ContainerView::setModel(QAbstractItemModel* model) {
    attachIcons(false);
    model_ = model;
    details_->setModel(model);
    attachIcons(model != nullptr && mode_ == ContainerViewMode::Icons);
}

QItemSelectionModel* ContainerView::selectionModel() const {
    return model_ != nullptr ? details_->selectionModel() : nullptr;
}

void ContainerView::attachIcons(bool attached) {
    QItemSelectionModel* own = icons_->selectionModel();
    if (attached == (icons_->model() == model_ && model_ != nullptr)) {
        return;
    }
    icons_->setModel(attached ? model_ : nullptr);
    // setModel() gave the icon view a selection of its own; the shared one replaces it.
    QItemSelectionModel* made = icons_->selectionModel();
    if (attached) {
        // The current record comes with it; setting it on the view would select it alone.
        icons_->setSelectionModel(details_->selectionModel());
    }
    for (QItemSelectionModel* spare : {own, made}) {
        if (spare != nullptr && spare != details_->selectionModel() &&
            spare != icons_->selectionModel()) {
            spare->deleteLater();
        }
    }
}

void ContainerView::setViewMode(ContainerViewMode mode) {
    mode_ = mode;
    const bool icons = mode == ContainerViewMode::Icons;
    attachIcons(icons && model_ != nullptr);
    QAbstractItemView* shown =
        icons ? static_cast<QAbstractItemView*>(icons_) : static_cast<QAbstractItemView*>(details_);
    QAbstractItemView* hidden =
        icons ? static_cast<QAbstractItemView*>(details_) : static_cast<QAbstractItemView*>(icons_);
    const bool hadFocus = hidden->hasFocus();
    hidden->hide();
    shown->show();
    setFocusProxy(shown);
    if (hadFocus) {
        shown->setFocus();
    }
}

std::string ContainerView::title() const {
    return title_->text().toStdString();
}

void ContainerView::setTitle(std::string_view title) {
    const QString text = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    title_->setText(text);
    setAccessibleName(text);
    details_->setAccessibleName(text);
    icons_->setAccessibleName(text);
}

void ContainerView::setTitleVisible(bool visible) {
    title_->setVisible(visible);
}

int ContainerView::recordCount() const {
    return model_ != nullptr ? model_->rowCount() : 0;
}

int ContainerView::firstSelected() const {
    const QItemSelectionModel* selection = selectionModel();
    if (selection == nullptr) {
        return -1;
    }
    // Ranges, not cells: a million selected rows are one range.
    int first = -1;
    for (const QItemSelectionRange& range : selection->selection()) {
        if (range.isValid() && (first < 0 || range.top() < first)) {
            first = range.top();
        }
    }
    return first;
}

void ContainerView::selectAll() {
    QItemSelectionModel* selection = selectionModel();
    const int rows = recordCount();
    if (selection == nullptr || rows == 0) {
        return;
    }
    const QItemSelection all(model_->index(0, 0),
                             model_->index(rows - 1, model_->columnCount() - 1));
    selection->select(all, QItemSelectionModel::ClearAndSelect);
}

void ContainerView::selectNone() {
    if (QItemSelectionModel* selection = selectionModel()) {
        selection->clearSelection();
    }
}

bool ContainerView::editRecord(int row) {
    if (row < 0 || row >= recordCount()) {
        return false;
    }
    QAbstractItemView* view = currentView();
    const QModelIndex index = model_->index(row, 0);
    view->scrollTo(index);
    view->setFocus();
    view->edit(index);
    return view->indexWidget(index) != nullptr;
}

void ContainerView::setRowLines(int row, int lines) {
    QHeaderView* rows = details_->verticalHeader();
    const int single = rows->defaultSectionSize();
    const int lineHeight = details_->fontMetrics().lineSpacing();
    rows->resizeSection(row, lines <= 1 ? single : single + (lines - 1) * lineHeight);
}

QAbstractItemView* ContainerView::currentView() const {
    return mode_ == ContainerViewMode::Icons ? static_cast<QAbstractItemView*>(icons_)
                                             : static_cast<QAbstractItemView*>(details_);
}

} // namespace quarry::gui

#include "platform/gui/ContainerView.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quarry::gui {

ContainerView::ContainerView(QWidget* parent)
    : QWidget(parent), title_(new QLabel(this)), stack_(new QStackedWidget(this)),
      details_(new QTableView(this)), icons_(new QListView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(title_);
    layout->addWidget(stack_, 1);

    // Rows of one height without a grid or row numbers: a details list, which a table
    // keeps lighter than a tree for hundreds of thousands of records.
    details_->verticalHeader()->hide();
    details_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    details_->verticalHeader()->setDefaultSectionSize(details_->fontMetrics().height() + 6);
    details_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    details_->horizontalHeader()->setStretchLastSection(true);
    details_->horizontalHeader()->setHighlightSections(false);
    details_->setShowGrid(false);
    details_->setWordWrap(false);
    details_->setCornerButtonEnabled(false);
    // Tab leaves the container for the next control instead of walking its cells.
    details_->setTabKeyNavigation(false);
    details_->setSelectionBehavior(QAbstractItemView::SelectRows);
    icons_->setViewMode(QListView::IconMode);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setMovement(QListView::Static);
    icons_->setWordWrap(true);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connectView(view);
    }
    stack_->addWidget(details_);
    stack_->addWidget(icons_);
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
    details_->setModel(model);
    icons_->setModel(model);
    // One selection for both views, so switching the view keeps what is selected.
    if (model != nullptr) {
        icons_->setSelectionModel(details_->selectionModel());
    }
}

QAbstractItemModel* ContainerView::model() const {
    return details_->model();
}

QItemSelectionModel* ContainerView::selectionModel() const {
    return model() != nullptr ? details_->selectionModel() : nullptr;
}

void ContainerView::setViewMode(ContainerViewMode mode) {
    mode_ = mode;
    QAbstractItemView* shown = mode == ContainerViewMode::Icons
                                   ? static_cast<QAbstractItemView*>(icons_)
                                   : static_cast<QAbstractItemView*>(details_);
    const bool hadFocus = stack_->currentWidget() != nullptr && stack_->currentWidget()->hasFocus();
    stack_->setCurrentWidget(shown);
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
    return model() != nullptr ? model()->rowCount() : 0;
}

int ContainerView::firstSelected() const {
    const QItemSelectionModel* selection = selectionModel();
    if (selection == nullptr) {
        return -1;
    }
    int first = -1;
    // The icon view selects single cells, the details view whole rows: look at cells.
    for (const QModelIndex& index : selection->selectedIndexes()) {
        if (first < 0 || index.row() < first) {
            first = index.row();
        }
    }
    return first;
}

QAbstractItemView* ContainerView::currentView() const {
    return qobject_cast<QAbstractItemView*>(stack_->currentWidget());
}

} // namespace quarry::gui

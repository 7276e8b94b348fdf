#pragma once

#include "platform/gui/ContainerView.h"

#include <optional>

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>

namespace quarry::gui {

/// One view of a ContainerView (the details table or the icon list) with what the
/// container adds to Qt's view: drags, in-place edits, Delete and the context-menu key
/// are reported to the container instead of being handled here.
template <class View> class ContainerItemView : public View {
public:
    explicit ContainerItemView(ContainerView& container) : View(&container), container_(container) {
        this->setDragEnabled(true);
        this->setDragDropMode(QAbstractItemView::DragOnly);
        this->setEditTriggers(QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked);
    }

protected:
    /// Qt asks this only to learn whether there is something to drag; a million
    /// selected rows must not become millions of indexes for that. The first selected
    /// cell answers it.
    QModelIndexList selectedIndexes() const override {
        const QItemSelectionModel* selection = this->selectionModel();
        if (selection == nullptr || !selection->hasSelection()) {
            return {};
        }
        return {selection->selection().constFirst().topLeft()};
    }

    void mousePressEvent(QMouseEvent* event) override {
        pressedRow_ = this->indexAt(event->position().toPoint()).row();
        View::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton) {
            event->ignore(); // the page's own chord, wherever on the page it happens
            return;
        }
        View::mouseDoubleClickEvent(event);
    }

    /// The drag itself belongs to whoever handles the container's dragRequested.
    void startDrag(Qt::DropActions /*actions*/) override {
        if (pressedRow_ >= 0) {
            emit container_.dragRequested(pressedRow_);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
            event->ignore(); // Delete is the page's key, not a search letter
            return;
        }
        const QModelIndex current = this->currentIndex();
        if (event->key() == Qt::Key_F2 && modifiers == Qt::NoModifier && current.isValid() &&
            current.column() != 0) {
            // Only the name can be edited: F2 anywhere in a row renames its record.
            const QModelIndex name = current.siblingAtColumn(0);
            this->selectionModel()->setCurrentIndex(name, QItemSelectionModel::NoUpdate);
            if (!this->edit(name, QAbstractItemView::EditKeyPressed, event)) {
                event->ignore();
            }
            return;
        }
        if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
            const QRect currentRect = this->visualRect(current);
            const QPoint at = currentRect.isValid() ? currentRect.center()
                                                    : this->viewport()->rect().center();
            emit container_.contextMenuRequested(this->viewport()->mapToGlobal(at));
            return;
        }
        View::keyPressEvent(event);
    }

    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger,
              QEvent* event) override {
        const bool opened = View::edit(index, trigger, event);
        if (opened && !editing_ && this->state() == QAbstractItemView::EditingState) {
            editing_ = true;
            editor_ = this->indexWidget(index);
            editedIndex_ = index;
            committedText_.reset();
            if (editor_ != nullptr) {
                // An editor can also go with its row, without closeEditor().
                QObject::connect(editor_.data(), &QObject::destroyed, this, [this] { endEdit(); });
            }
            emit container_.editStarted(index.row());
        }
        return opened;
    }

    /// The edited text goes to the container's editEnded, not into the model: the
    /// record changes only if the file really gets the new name.
    void commitData(QWidget* editor) override {
        if (editor != nullptr && editor == editor_) {
            const QMetaProperty user = editor->metaObject()->userProperty();
            committedText_ = user.isValid() ? user.read(editor).toString() : QString();
        }
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        View::closeEditor(editor, hint);
        if (editor == editor_) {
            endEdit();
        }
    }

private:
    void endEdit() {
        if (!editing_) {
            return;
        }
        editing_ = false;
        const int row = editedIndex_.row();
        const std::optional<QString> text = std::move(committedText_);
        editor_ = nullptr;
        editedIndex_ = QPersistentModelIndex();
        committedText_.reset();
        emit container_.editEnded(row, text.value_or(QString()), text.has_value() && row >= 0);
    }

    ContainerView& container_;
    int pressedRow_ = -1;
    bool editing_ = false;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editedIndex_;
    std::optional<QString> committedText_;
};

} // namespace quarry::gui

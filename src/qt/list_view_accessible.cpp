/*
 * Gives a list view an accessible interface whose children are the rows under the view's root
 * index. A child is made when a reader first asks for it, registered with Qt and remembered by its
 * persistent index, so later requests can hand out the same object. Items hold no copy of the row:
 * text, position and state are read from the model and view at each call. Rows that leave the
 * model are cleared out on the next valid request for a child, and the rest go with the list's
 * interface.
 */
#include "qt/list_view_accessible.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>
#include <map>

namespace vellora::qt {

namespace {

// One row of the list: named by what it shows, placed where the list shows it.
class ListItemAccessible : public QAccessibleInterface {
 public:
  ListItemAccessible(QListView* view, const QModelIndex& index) : view_(view), index_(index) {}

  bool isValid() const override { return view_ != nullptr && index_.isValid(); }
  // An item has no QObject behind it, so no object's destruction removes its interface;
  // ListViewAccessible deletes it by id.
  QObject* object() const override { return nullptr; }
  // The window handle is null until the top-level widget has a native window.
  QWindow* window() const override { return view_ != nullptr ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) {
      // The model's accessible text wins; the displayed text serves when that is empty.
      const QString name = index_.data(Qt::AccessibleTextRole).toString();
      return name.isEmpty() ? index_.data(Qt::DisplayRole).toString() : name;
    }
    if (t == QAccessible::Description) return index_.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect shown = view_->visualRect(index_);
    // visualRect answers in viewport coordinates, so the viewport does the mapping; mapping from
    // the view itself would be off by its frame.
    return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
  }

  // The states Qt gives a cell of a list: what the list shows of it, its selection and whether it
  // is the current row.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const QRect list(view_->mapToGlobal(QPoint(0, 0)), view_->size());
    // Both rectangles are global. With a list 400 high at y 200, which ends at 599, an item at y
    // 700 does not meet it and is invisible.
    if (!list.intersects(rect())) s.invisible = true;
    if (QItemSelectionModel* selection = view_->selectionModel()) {
      s.selected = selection->isSelected(index_);
      s.focused = selection->currentIndex() == index_;
    }
    const Qt::ItemFlags flags = index_.flags();
    if (flags.testFlag(Qt::ItemIsSelectable)) {
      s.selectable = true;
      s.focusable = true;
      s.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
      s.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    if (!flags.testFlag(Qt::ItemIsEnabled)) s.disabled = true;
    return s;
  }

  const QPersistentModelIndex& index() const { return index_; }

 private:
  QPointer<QListView> view_;
  QPersistentModelIndex index_;
};

class ListViewAccessible : public QAccessibleWidget {
 public:
  explicit ListViewAccessible(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~ListViewAccessible() override {
    // Registered interfaces without an object live until they are deleted by id, so they are
    // released here.
    for (const auto& [index, id] : items_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override {
    const QAbstractItemModel* model = view()->model();
    return model != nullptr ? model->rowCount(view()->rootIndex()) : 0;
  }

  QAccessibleInterface* child(int row) const override {
    const QAbstractItemModel* model = view()->model();
    if (model == nullptr || row < 0 || row >= childCount()) return nullptr;
    // The row counts from the view's root, not from the top of the model, and the column is the
    // one the view shows.
    const QModelIndex index = model->index(row, view()->modelColumn(), view()->rootIndex());
    if (!index.isValid()) return nullptr;
    forget_gone_rows();
    const auto known = items_.find(QPersistentModelIndex(index));
    // A row found here keeps the interface and id it was first given.
    if (known != items_.end()) return QAccessible::accessibleInterface(known->second);
    auto* item = new ListItemAccessible(view(), index);
    items_.emplace(item->index(), QAccessible::registerAccessibleInterface(item));
    return item;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* item = dynamic_cast<const ListItemAccessible*>(child);
    // An item can still be valid after the view has moved to another root, as when a file dialog
    // opens another folder; it is then no child of this list.
    if (item == nullptr || !item->isValid() || item->index().parent() != view()->rootIndex()) return -1;
    return item->index().row();
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
  }

 private:
  QListView* view() const { return static_cast<QListView*>(widget()); }

  // Rows the model no longer has leave with their items.
  void forget_gone_rows() const {
    // The iterator moves on by hand because erase returns the next entry.
    for (auto it = items_.begin(); it != items_.end();) {
      if (it->first.isValid()) {
        ++it;
        continue;
      }
      QAccessible::deleteAccessibleInterface(it->second);
      it = items_.erase(it);
    }
  }

  // Mutable because child() is const yet fills and prunes it.
  mutable std::map<QPersistentModelIndex, QAccessible::Id> items_;
};

}  // namespace

QAccessibleInterface* list_view_accessible(QListView* view) {
  if (view == nullptr || qobject_cast<QListWidget*>(view) != nullptr) return nullptr;
  // A list box's or a list of choices' model is one column of rows at its top, as Qt counts.
  for (QObject* holder = view->parent(); holder != nullptr; holder = holder->parent())
    if (qobject_cast<QComboBox*>(holder) != nullptr) return nullptr;
  return new ListViewAccessible(view);
}

}  // namespace vellora::qt

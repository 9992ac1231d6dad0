// List boxes as QListWidget, combo boxes as QComboBox (editable unless a drop-down list).

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

#include "qt/conversions.h"
#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

QStringList entries(const ui::ListBox& list) {
  QStringList out;
  for (const std::string& item : list.items()) out.append(to_qstring(item));
  return out;
}

QStringList shown(const QListWidget& view) {
  QStringList out;
  for (int i = 0; i < view.count(); ++i) out.append(view.item(i)->text());
  return out;
}

QStringList shown(const QComboBox& view) {
  QStringList out;
  for (int i = 0; i < view.count(); ++i) out.append(view.itemText(i));
  return out;
}

// The caret and selection of a combo box's edit field, taken before the program changes the
// entries under it and put back, in their direction, while the field holds the same text. Refilling
// the list, or standing on the entry that names the text, writes the field afresh, which puts the
// caret at its end and drops the selection; the staff list renames its entry at every key released,
// so the next key would go after the text instead of over what the user selected.
class TypingPlace {
 public:
  explicit TypingPlace(const QLineEdit* edit) {
    if (edit == nullptr) return;
    text_ = edit->text();
    cursor_ = edit->cursorPosition();
    start_ = edit->hasSelectedText() ? edit->selectionStart() : cursor_;
    end_ = edit->hasSelectedText() ? edit->selectionEnd() : cursor_;
  }
  void put_back(QLineEdit* edit) const {
    if (edit == nullptr || edit->text() != text_ || TypingPlace(edit) == *this) return;
    if (start_ == end_)
      edit->setCursorPosition(cursor_);
    else if (cursor_ == start_)
      edit->setSelection(end_, start_ - end_);
    else
      edit->setSelection(start_, end_ - start_);
  }
  bool operator==(const TypingPlace&) const = default;

 private:
  QString text_;
  int cursor_ = 0;
  int start_ = 0;
  int end_ = 0;
};

// Refills the widget only when the entries differ, so its scroll position survives.
template <typename View>
void show_entries(View& view, const ui::ListBox& list) {
  const QStringList items = entries(list);
  if (shown(view) == items) return;
  view.clear();
  view.addItems(items);
}

class ListBoxBinding : public ControlBinding {
 public:
  ListBoxBinding(WindowBinder& window, ui::ListBox& list, QListWidget* view)
      : ControlBinding(window, list, view, view), list_(list), view_(view) {
    QObject::connect(view, &QListWidget::currentRowChanged, this, [this](int row) {
      if (!syncing()) user_action("Click", [this, row] { list_.set_list_index(row); });
    });
    QObject::connect(view, &QListWidget::itemDoubleClicked, this, [this] {
      user_action("DblClick", [this] {
        if (list_.on_dbl_click) list_.on_dbl_click();
      });
    });
  }

 private:
  void sync_kind() override {
    show_entries(*view_, list_);
    if (view_->currentRow() != list_.list_index()) view_->setCurrentRow(list_.list_index());
  }
  ui::ListBox& list_;
  QListWidget* view_;
};

class ComboBoxBinding : public ControlBinding {
 public:
  ComboBoxBinding(WindowBinder& window, ui::ComboBox& combo, QComboBox* view)
      : ControlBinding(window, combo, view, view), combo_(combo), view_(view) {
    const bool editable = combo.style() != ui::ComboBox::Style::DropDownList;
    view->setEditable(editable);
    if (editable) {
      // Typed text stays in the box; the program decides what joins the list.
      view->setInsertPolicy(QComboBox::NoInsert);
      QObject::connect(view->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        user_action("Change", [this, text] { combo_.set_edit_text(from_qstring(text)); });
      });
    }
    QObject::connect(view, &QComboBox::activated, this, [this](int index) {
      user_action("Click", [this, index] { combo_.set_list_index(index); });
    });
  }

 private:
  void sync_kind() override {
    const TypingPlace typing(view_->lineEdit());
    show_entries(*view_, combo_);
    const int index = shown_index();
    if (view_->currentIndex() != index) view_->setCurrentIndex(index);
    if (view_->isEditable()) {
      const QString text = to_qstring(combo_.edit_text());
      if (view_->currentText() != text) view_->setEditText(text);
    }
    typing.put_back(view_->lineEdit());
  }
  // The entry the widget stands on. A drop-down combo whose text names an entry, none chosen (the
  // staff list shows its first staff so), stands on that entry, as a Windows combo box does: the
  // arrow keys step on from it, the first Down going to the entry after it, not to it again.
  int shown_index() const {
    if (combo_.list_index() >= 0 || !view_->isEditable()) return combo_.list_index();
    return view_->findText(to_qstring(combo_.edit_text()));
  }
  // Key releases in the box (its line edit passes them on) reach the program.
  bool input_event(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease) return false;
    return forward_key(target, event, {.up = &combo_.on_key_up});
  }

  ui::ComboBox& combo_;
  QComboBox* view_;
};

}  // namespace

ControlBinding* bind_list_box(WindowBinder& window, ui::ListBox& list, QWidget& parent) {
  return new ListBoxBinding(window, list, new QListWidget(&parent));
}

ControlBinding* bind_combo_box(WindowBinder& window, ui::ComboBox& combo, QWidget& parent) {
  return new ComboBoxBinding(window, combo, new QComboBox(&parent));
}

}  // namespace vellora::qt

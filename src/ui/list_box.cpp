/*
 * Keeps list entries, a number for each entry and the chosen index, and for combo boxes an edit
 * text as well. Entries and numbers sit in two parallel vectors that are edited together, and the
 * index follows its entry through inserts and removals, with -1 for no choice. Choosing through
 * set_list_index runs on_click, while select_without_handler and restore_state only notify
 * observers.
 */
#include "ui/list_box.h"

#include <utility>

#include "base/failure.h"

namespace vellora::ui {

ListBox::ListBox(Window* owner, std::string name, int index)
    : ListBox(owner, std::move(name), ControlKind::ListBox, index) {}

ListBox::ListBox(Window* owner, std::string name, ControlKind kind, int index)
    : Control(owner, std::move(name), kind, index) {}

const std::string& ListBox::list(int i) const {
  if (i < 0 || i >= list_count()) fail(381, "invalid property array index");
  return items_[static_cast<size_t>(i)];
}

void ListBox::add_item(const std::string& item, int32_t item_data) {
  items_.push_back(item);
  item_data_.push_back(item_data);
  notify();
}

void ListBox::insert_item(int i, const std::string& item, int32_t item_data) {
  if (i < 0 || i > list_count()) fail(5, "invalid procedure call");
  items_.insert(items_.begin() + i, item);
  item_data_.insert(item_data_.begin() + i, item_data);
  // The choice stays on the same entry: with 2 chosen, inserting at 2 makes it 3, and inserting at
  // 3 leaves it 2.
  if (list_index_ >= i) ++list_index_;
  notify();
}

int32_t ListBox::item_data(int i) const {
  if (i < 0 || i >= list_count()) fail(381, "invalid property array index");
  return item_data_[static_cast<size_t>(i)];
}

// With duplicate numbers the lowest index wins; -1 means no entry carries the number.
int ListBox::find_item_data(int32_t data) const {
  for (int i = 0; i < list_count(); ++i)
    if (item_data_[static_cast<size_t>(i)] == data) return i;
  return -1;
}

void ListBox::remove_item(int i) {
  if (i < 0 || i >= list_count()) fail(5, "invalid procedure call");
  items_.erase(items_.begin() + i);
  item_data_.erase(item_data_.begin() + i);
  // Removing the chosen entry leaves nothing chosen. Removing an earlier one shifts the index:
  // with 3 chosen, removing 1 gives 2.
  if (list_index_ == i)
    list_index_ = -1;
  else if (list_index_ > i)
    --list_index_;
  notify();
}

void ListBox::clear() {
  items_.clear();
  item_data_.clear();
  list_index_ = -1;
  notify();
}

void ListBox::choose(int i) {
  // -1 passes the check and clears the choice. Nothing is notified here, so a caller can bring
  // other fields in line first.
  if (i < -1 || i >= list_count()) fail(380, "invalid property value");
  list_index_ = i;
}

void ListBox::select_without_handler(int i) {
  choose(i);
  notify();
}

void ListBox::set_list_index(int i) {
  if (kind() == ControlKind::ComboBox) {
    // The entry and the edit text change together: a window showing the box never shows the new
    // entry with the old text, nor a screen reader speaks the old text again in between.
    auto* combo = static_cast<ComboBox*>(this);
    choose(i);
    // With equal text set_edit_text returns without notifying, so the new index has to be told
    // here. Otherwise it tells index and text together, and may run on_change before on_click.
    if (combo->edit_text() == text())
      notify();
    else
      combo->set_edit_text(text());
  } else {
    select_without_handler(i);
  }
  // Runs even when the entry was already the chosen one.
  if (on_click) on_click();
}

std::string ListBox::text() const {
  if (list_index_ < 0) return {};
  return items_[static_cast<size_t>(list_index_)];
}

void ListBox::save_state(ControlState& state) const {
  Control::save_state(state);
  state.items = items_;
  state.item_data = item_data_;
  state.list_index = list_index_;
}

bool ListBox::holds_state(const ControlState& state) const { return holds_list_state(state, kNoFields); }

bool ListBox::holds_list_state(const ControlState& state, unsigned filled) const {
  return holds_common_state(state, filled | kListFields) && state.list_index == list_index_ &&
         state.item_data == item_data_ && state.items == items_;
}

// Whether put_back_list_state would have nothing to mend. It fits the numbers to the entries and
// drops an index past the end, so a restore may be skipped only when neither is needed.
bool ListBox::lists_whole() const {
  return item_data_.size() == items_.size() && list_index_ < list_count();
}

void ListBox::restore_state(const ControlState& state) {
  if (holds_state(state) && lists_whole()) return;
  put_back_list_state(state);
  put_back_common_state(state);
}

void ListBox::put_back_list_state(const ControlState& state) {
  items_ = state.items;
  item_data_ = state.item_data;
  // Entries without a number get 0, and surplus numbers are cut off.
  item_data_.resize(items_.size());
  // Compared with the restored entries: with three of them, index 2 is kept and 5 becomes -1.
  list_index_ = state.list_index < list_count() ? state.list_index : -1;
}

ComboBox::ComboBox(Window* owner, std::string name, Style style, int index)
    : ListBox(owner, std::move(name), ControlKind::ComboBox, index), style_(style) {}

void ComboBox::set_edit_text(const std::string& text) {
  if (edit_text_ == text) return;
  edit_text_ = text;
  notify();
  // Runs last, so the handler finds the new text stored and observers already told.
  if (on_change && style_ != Style::DropDownList) on_change();
}

void ComboBox::select_without_handler(int i) {
  choose(i);
  edit_text_ = text();
  notify();
}

void ComboBox::key_up(int key_code, int shift) {
  if (on_key_up) on_key_up(key_code, shift);
}

void ComboBox::save_state(ControlState& state) const {
  ListBox::save_state(state);
  state.text = edit_text_;
}

bool ComboBox::holds_state(const ControlState& state) const {
  return holds_list_state(state, kTextField) && state.text == edit_text_;
}

void ComboBox::restore_state(const ControlState& state) {
  if (holds_state(state) && lists_whole()) return;
  // Assigned directly, because set_edit_text would notify and could run on_change before the list
  // is back.
  edit_text_ = state.text;
  put_back_list_state(state);
  put_back_common_state(state);
}

}  // namespace vellora::ui

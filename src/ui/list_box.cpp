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

void ListBox::add_item(const std::string& item) {
  items_.push_back(item);
  notify();
}

void ListBox::remove_item(int i) {
  if (i < 0 || i >= list_count()) fail(5, "invalid procedure call");
  items_.erase(items_.begin() + i);
  if (list_index_ == i) list_index_ = -1;
  else if (list_index_ > i) --list_index_;
  notify();
}

void ListBox::clear() {
  items_.clear();
  list_index_ = -1;
  notify();
}

void ListBox::select_without_handler(int i) {
  if (i < -1 || i >= list_count()) fail(380, "invalid property value");
  list_index_ = i;
  notify();
}

void ListBox::set_list_index(int i) {
  select_without_handler(i);
  if (kind() == ControlKind::ComboBox) {
    auto* combo = static_cast<ComboBox*>(this);
    combo->set_edit_text(text());
  }
  if (on_click) on_click();
}

std::string ListBox::text() const {
  if (list_index_ < 0) return {};
  return items_[static_cast<size_t>(list_index_)];
}

ComboBox::ComboBox(Window* owner, std::string name, Style style, int index)
    : ListBox(owner, std::move(name), ControlKind::ComboBox, index), style_(style) {}

void ComboBox::set_edit_text(const std::string& text) {
  if (edit_text_ == text) return;
  edit_text_ = text;
  notify();
  if (on_change && style_ != Style::DropDownList) on_change();
}

}  // namespace vellora::ui

#pragma once
// List and combo boxes. Selecting an entry from code runs the click handler, as a user's choice does.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace vellora::ui {

class ListBox : public Control {
 public:
  ListBox(Window* owner, std::string name, int index = -1);

  const std::vector<std::string>& items() const { return items_; }
  int list_count() const { return static_cast<int>(items_.size()); }
  // The entry at position i; failure 381 (invalid property array index) outside the list.
  const std::string& list(int i) const;
  void add_item(const std::string& item);
  void remove_item(int i);
  void clear();

  // -1 when nothing is selected.
  int list_index() const { return list_index_; }
  // Runs the click handler; failure 380 (invalid property value) outside -1..count-1.
  void set_list_index(int i);
  // The selected entry's text, empty when none.
  std::string text() const;

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;

 protected:
  ListBox(Window* owner, std::string name, ControlKind kind, int index);
  void select_without_handler(int i);

 private:
  std::vector<std::string> items_;
  int list_index_ = -1;
};

class ComboBox : public ListBox {
 public:
  // A drop-down list takes only its entries; a drop-down combo also takes typed text.
  enum class Style { DropDownCombo = 0, SimpleCombo = 1, DropDownList = 2 };
  ComboBox(Window* owner, std::string name, Style style = Style::DropDownList, int index = -1);

  Style style() const { return style_; }
  // The edit text; for a drop-down list the selected entry.
  const std::string& edit_text() const { return edit_text_; }
  // Typing into the box runs the change handler.
  void set_edit_text(const std::string& text);
  std::function<void()> on_change;

 private:
  Style style_;
  std::string edit_text_;
};

}  // namespace vellora::ui

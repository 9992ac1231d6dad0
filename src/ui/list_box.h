#pragma once
// List and combo boxes. Selecting an entry from code runs the click handler, as a user's choice does.

#include <cstdint>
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
  void add_item(const std::string& item, int32_t item_data = 0);
  // Inserts before position i (i = count appends); failure 5 outside 0..count.
  void insert_item(int i, const std::string& item, int32_t item_data = 0);
  void remove_item(int i);
  void clear();
  // The number kept with each entry; failure 381 outside the list.
  int32_t item_data(int i) const;
  // The first entry holding this item data, or -1.
  int find_item_data(int32_t data) const;

  // -1 when nothing is selected.
  int list_index() const { return list_index_; }
  // Runs the click handler; failure 380 (invalid property value) outside -1..count-1.
  void set_list_index(int i);
  // The selected entry's text, empty when none.
  std::string text() const;

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;

  // Changes the selection without running the click handler: for the program taking back a
  // selection it refused, never for a choice.
  void select_without_handler(int i);

  void save_state(ControlState& state) const override;
  bool holds_state(const ControlState& state) const override;
  void restore_state(const ControlState& state) override;

 protected:
  ListBox(Window* owner, std::string name, ControlKind kind, int index);
  // holds_state and restore_state for the entries and the selection; `filled` names the fields
  // the kind fills besides the lists.
  bool holds_list_state(const ControlState& state, unsigned filled) const;
  void put_back_list_state(const ControlState& state);
  // Whether every entry has its number and the selection is an entry or none: what putting the
  // lists back makes of them.
  bool lists_whole() const;
  // Selects entry i without telling anyone yet; failure 380 outside -1..count-1.
  void choose(int i);

 private:
  std::vector<std::string> items_;
  std::vector<int32_t> item_data_;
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
  std::function<void(int key_code, int shift)> on_key_up;
  // A key released while the box has the focus.
  void key_up(int key_code, int shift);
  // As the list's, and the edit text follows the selection.
  void select_without_handler(int i);

  void save_state(ControlState& state) const override;
  bool holds_state(const ControlState& state) const override;
  void restore_state(const ControlState& state) override;

 private:
  Style style_;
  std::string edit_text_;
};

}  // namespace vellora::ui

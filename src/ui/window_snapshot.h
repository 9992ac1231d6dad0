#pragma once
// What a window's controls and menus hold (values, lists, enabled states, check marks), taken at
// one moment and put back later without running any handler.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/window.h"

namespace vellora::ui {

class WindowSnapshot {
 public:
  static WindowSnapshot take(const Window& window);
  // Puts back every control and menu entry that still exists; the front end is told.
  void restore(Window& window) const;

 private:
  struct MenuState {
    bool checked;
    bool enabled;
  };
  // Puts the menu states back by their places in the tree when the tree is the one taken.
  bool restore_menus_in_place(Window& window) const;
  std::vector<std::pair<const Control*, ControlState>> controls_;
  // The change stamp each control had when a put-back last left it holding its state taken, 0
  // where none did: a control found again with that stamp holds it still, unchanged since, and
  // putting it back would change nothing (a window puts its dialogs' states back every time they
  // are cancelled, and most of their controls have not changed).
  mutable std::vector<uint64_t> settled_;
  // The entries in the order of the tree, each with its name and the state it gets back: the
  // first entry of a name gets the state the last entry of the name had when taken, the others
  // keep theirs.
  struct MenuPlace {
    const MenuItem* item;
    std::string name;
    bool first_of_name;
    MenuState state;
  };
  std::vector<MenuPlace> menu_places_;
};

}  // namespace vellora::ui

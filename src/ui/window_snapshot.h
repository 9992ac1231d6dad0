#pragma once
// What a window's controls and menus hold (values, lists, enabled states, check marks), taken at
// one moment and put back later without running any handler.

#include <map>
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
  void take_menu(const MenuItem& item);
  std::vector<std::pair<const Control*, ControlState>> controls_;
  std::map<std::string, MenuState> menus_;
};

}  // namespace vellora::ui

#pragma once
// A tab strip: numbered tabs with captions, one shown at a time. Controls placed on a tab name the
// strip as their container with their tab number.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace vellora::ui {

class TabStrip : public Control {
 public:
  TabStrip(Window* owner, std::string name, std::vector<std::string> tab_captions, int index = -1);

  const std::vector<std::string>& tab_captions() const { return tab_captions_; }
  int tabs() const { return static_cast<int>(tab_captions_.size()); }
  // The tab shown, from 0.
  int tab() const { return tab_; }
  // Shows tab i, by the user or from code; a change of tab runs the click handler.
  // Failure 380 (invalid property value) outside the tabs.
  void set_tab(int i);
  std::function<void()> on_click;

  void save_state(ControlState& state) const override;
  bool holds_state(const ControlState& state) const override;
  void restore_state(const ControlState& state) override;

 private:
  std::vector<std::string> tab_captions_;
  int tab_ = 0;
};

}  // namespace vellora::ui

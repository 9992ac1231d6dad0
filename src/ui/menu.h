#pragma once
// A menu entry: a top-level menu of a window or an entry inside one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"

namespace vellora::ui {

class MenuItem {
 public:
  MenuItem(std::string name, std::string caption, std::string shortcut = {});

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& caption);
  // Shortcut in the form "Ctrl+F4"; empty for none.
  const std::string& shortcut() const { return shortcut_; }
  bool checked() const { return checked_; }
  void set_checked(bool checked);
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool visible() const { return visible_; }
  void set_visible(bool visible);
  // A separator line between entries.
  bool is_separator() const { return caption_ == "-"; }

  MenuItem& add(std::string name, std::string caption, std::string shortcut = {});
  const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
  // The entry of this name at any depth below, or nullptr.
  MenuItem* find(const std::string& name);

  // Choosing the entry, by the user or from code, runs its click handler.
  void click();
  std::function<void()> on_click;

  int subscribe(std::function<void(const MenuItem&)> observer);
  void unsubscribe(int token);

 private:
  friend class Window;
  void notify() const;

  std::string name_;
  std::string caption_;
  std::string shortcut_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<std::unique_ptr<MenuItem>> items_;
  std::vector<std::pair<int, std::function<void(const MenuItem&)>>> observers_;
  int next_token_ = 1;
  // The count of the window's menu entries added so far, which every entry added below this one
  // raises: the window's index of entries by name is made again once it has changed. None for an
  // entry of no window.
  int* additions_ = nullptr;
};

}  // namespace vellora::ui

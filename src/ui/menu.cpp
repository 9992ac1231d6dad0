/*
 * Each setter stores its value and runs the observers only when that value changed; a click runs
 * the handler and reaches no observer. Entries own the entries below them.
 */
#include "ui/menu.h"

#include <algorithm>
#include <utility>

#include "ui/assign_if_changed.h"

namespace vellora::ui {

MenuItem::MenuItem(std::string name, std::string caption, std::string shortcut)
    : name_(std::move(name)), caption_(std::move(caption)), shortcut_(std::move(shortcut)) {}

void MenuItem::set_caption(const std::string& caption) {
  if (assign_if_changed(caption_, caption)) notify();
}

void MenuItem::set_checked(bool checked) {
  if (assign_if_changed(checked_, checked)) notify();
}

void MenuItem::set_enabled(bool enabled) {
  if (assign_if_changed(enabled_, enabled)) notify();
}

void MenuItem::set_visible(bool visible) {
  if (assign_if_changed(visible_, visible)) notify();
}

MenuItem& MenuItem::add(std::string name, std::string caption, std::string shortcut) {
  items_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), std::move(shortcut)));
  // Handed on so that additions made below the new entry raise the same count; null is passed on
  // too and counts nothing.
  items_.back()->additions_ = additions_;
  if (additions_ != nullptr) ++*additions_;
  return *items_.back();
}

MenuItem* MenuItem::find(const std::string& name) {
  // Depth first: an entry's whole subtree is searched before its next sibling, so the first match
  // in that order wins.
  for (auto& item : items_) {
    if (item->name() == name) return item.get();
    if (MenuItem* found = item->find(name)) return found;
  }
  return nullptr;
}

void MenuItem::click() {
  if (enabled_ && on_click) on_click();
}

int MenuItem::subscribe(std::function<void(const MenuItem&)> observer) {
  observers_.emplace_back(next_token_, std::move(observer));
  return next_token_++;
}

void MenuItem::unsubscribe(int token) {
  std::erase_if(observers_, [token](const auto& entry) { return entry.first == token; });
}

void MenuItem::notify() const {
  if (observers_.empty()) return;
  // Copy first: an observer may subscribe or unsubscribe while it runs.
  const auto observers = observers_;
  // An observer unsubscribed during this round is therefore still called in it, and one subscribed
  // waits for the next.
  for (const auto& [token, observer] : observers) observer(*this);
}

}  // namespace vellora::ui

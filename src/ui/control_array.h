#pragma once
// A control array: elements of one name told apart by index, loaded and unloaded at run time.
// Element 0 exists from the window's declaration.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/failure.h"
#include "ui/window.h"

namespace vellora::ui {

template <typename C>
class ControlArray {
 public:
  using Factory = std::function<std::unique_ptr<C>(Window* owner, const std::string& name, int index)>;

  ControlArray(Window* owner, std::string name, Factory factory = default_factory())
      : owner_(owner), name_(std::move(name)), factory_(std::move(factory)) {
    load(0);
  }

  const std::string& name() const { return name_; }

  // Loading an index already loaded is failure 360 (object already loaded).
  C& load(int index) {
    if (index < 0 || index > 32767) fail(kFailureSubscript, "control array index");
    if (elements_.count(index) != 0) fail(360, "object already loaded");
    auto element = factory_(owner_, name_, index);
    C& ref = *element;
    elements_.emplace(index, std::move(element));
    if (owner_ != nullptr) owner_->control_loaded(ref);
    return ref;
  }
  // Unloading element 0 or an index not loaded is failure 362 / 340.
  void unload(int index) {
    if (index == 0) fail(362, "cannot unload controls created at design time");
    if (elements_.erase(index) == 0) fail(340, "control array element does not exist");
  }

  bool loaded(int index) const { return elements_.count(index) != 0; }
  // Failure 340 (control array element does not exist) for an index not loaded.
  C& operator()(int index) { return element(index); }
  const C& operator()(int index) const { return const_cast<ControlArray*>(this)->element(index); }
  int upper_bound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  int count() const { return static_cast<int>(elements_.size()); }

  template <typename Fn>
  void for_each(Fn&& fn) {
    for (auto& [index, element] : elements_) fn(index, *element);
  }

 private:
  static Factory default_factory() {
    return [](Window* owner, const std::string& name, int index) {
      return std::make_unique<C>(owner, name, index);
    };
  }

  C& element(int index) {
    auto it = elements_.find(index);
    if (it == elements_.end()) fail(340, "control array element does not exist");
    return *it->second;
  }

  Window* owner_;
  std::string name_;
  Factory factory_;
  std::map<int, std::unique_ptr<C>> elements_;
};

}  // namespace vellora::ui

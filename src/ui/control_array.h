#pragma once
// A control array: elements of one name told apart by index, loaded and unloaded at run time.
// Element 0 exists from the window's declaration.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    if (loaded(index)) fail(360, "object already loaded");
    auto element = factory_(owner_, name_, index);
    C& ref = *element;
    const auto slot = static_cast<size_t>(index);
    if (slot >= elements_.size()) elements_.resize(slot + 1);
    elements_[slot] = std::move(element);
    ++count_;
    if (owner_ != nullptr) owner_->control_loaded(ref);
    return ref;
  }
  // Unloading element 0 or an index not loaded is failure 362 / 340.
  void unload(int index) {
    if (index == 0) fail(362, "cannot unload controls created at design time");
    if (!loaded(index)) fail(340, "control array element does not exist");
    elements_[static_cast<size_t>(index)].reset();
    --count_;
    while (!elements_.empty() && elements_.back() == nullptr) elements_.pop_back();
  }

  bool loaded(int index) const {
    return index >= 0 && static_cast<size_t>(index) < elements_.size() &&
           elements_[static_cast<size_t>(index)] != nullptr;
  }
  // Failure 340 (control array element does not exist) for an index not loaded.
  C& operator()(int index) { return element(index); }
  const C& operator()(int index) const { return const_cast<ControlArray*>(this)->element(index); }
  int upper_bound() const { return static_cast<int>(elements_.size()) - 1; }
  int count() const { return count_; }

  // In order of index. An element loaded or unloaded by `fn` is seen as it stands when its index
  // comes.
  template <typename Fn>
  void for_each(Fn&& fn) {
    for (size_t i = 0; i < elements_.size(); ++i)
      if (C* element = elements_[i].get()) fn(static_cast<int>(i), *element);
  }

 private:
  static Factory default_factory() {
    return [](Window* owner, const std::string& name, int index) {
      return std::make_unique<C>(owner, name, index);
    };
  }

  C& element(int index) {
    if (!loaded(index)) fail(340, "control array element does not exist");
    return *elements_[static_cast<size_t>(index)];
  }

  Window* owner_;
  std::string name_;
  Factory factory_;
  // By index, a gap where none is loaded: a stave view is found at once however many there are.
  // The last element is always loaded.
  std::vector<std::unique_ptr<C>> elements_;
  int count_ = 0;
};

}  // namespace vellora::ui

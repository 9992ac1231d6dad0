#pragma once
// A value held at another while a piece of work runs, and given back its own however the work ends:
// a failure that escapes a binder's work (memory running out while a window is shown) never leaves
// the binder counting itself busy, so that it goes on taking the user's input and binding windows.

#include <utility>

namespace vellora::qt {

template <typename Value>
class HeldValue {
 public:
  HeldValue(Value& value, Value held) : value_(value), own_(std::exchange(value, std::move(held))) {}
  ~HeldValue() { value_ = std::move(own_); }
  HeldValue(const HeldValue&) = delete;
  HeldValue& operator=(const HeldValue&) = delete;

 private:
  Value& value_;
  Value own_;
};

}  // namespace vellora::qt

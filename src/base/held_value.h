#pragma once
// A value held at another while a piece of work runs, and given back its own however the work ends:
// a failure that escapes the work (memory running out while a window is shown) never leaves a flag
// saying the work is still under way.

#include <utility>

namespace vellora {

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

}  // namespace vellora

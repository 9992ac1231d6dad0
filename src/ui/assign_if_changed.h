#pragma once
// A control's setters tell their observers only of a real change: setting a property to the value
// it holds already redraws nothing and runs no binder.

namespace vellora::ui {

// Assigns `value` to `field` when they differ; whether it did.
template <typename Field, typename Value>
bool assign_if_changed(Field& field, const Value& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace vellora::ui

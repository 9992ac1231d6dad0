#pragma once
// Most procedures handle their own failures: a failing step is skipped, the procedure goes on, and
// at its end a pending failure is reported once in the standard error box. A FailureScope keeps
// that pending failure; ui::report_failures shows it.

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "base/error_box.h"
#include "base/failure.h"

namespace vellora {

class FailureScope {
 public:
  // The procedure's name is a literal: a scope is made on every call of a procedure, and a name
  // only read when a failure is reported is not copied for it.
  explicit FailureScope(const char* procedure) : procedure_(procedure) {}

  // Runs one step; a failure inside it is kept pending and the step is abandoned.
  template <typename Step>
  bool step(Step&& body) {
    try {
      std::forward<Step>(body)();
      return true;
    } catch (const Failure& failure) {
      pending_ = failure.number();
    } catch (const std::bad_alloc&) {
      pending_ = kFailureOutOfMemory;
    }
    return false;
  }

  // Records a failure found without an exception (a check that the procedure makes itself).
  void raise(int number) { pending_ = number; }

  bool pending() const { return pending_ != 0; }
  int number() const { return pending_; }
  std::string_view procedure() const { return procedure_; }
  std::string report_text() const { return error_box_text(procedure_, pending_); }
  void clear() { pending_ = 0; }

 private:
  std::string_view procedure_;
  int pending_ = 0;
};

// Runs one step of a procedure that reports nothing: a failure inside it only ends the step.
template <typename Step>
void skip_failure(Step&& body) {
  try {
    std::forward<Step>(body)();
  } catch (const Failure&) {
  }
}

}  // namespace vellora

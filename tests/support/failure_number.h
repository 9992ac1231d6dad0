#pragma once
// The number of the failure a piece of code raises, 0 when it raises none.

#include <functional>

#include "base/failure.h"

namespace vellora::test {

inline int failure_number(const std::function<void()>& body) {
  try {
    body();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return 0;
}

}  // namespace vellora::test

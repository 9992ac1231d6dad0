/*
 * Builds and throws Failure: fail(6, "integer overflow") makes what() read "failure 6: integer
 * overflow", while number() and detail() keep the two parts separate.
 */
#include "base/failure.h"

namespace vellora {

namespace {
std::string describe(int number, const std::string& what) {
  std::string text = "failure " + std::to_string(number);
  if (!what.empty()) text += ": " + what;
  return text;
}
}  // namespace

Failure::Failure(int number, const std::string& what)
    : std::runtime_error(describe(number, what)), number_(number), detail_(what) {}

void fail(int number, const std::string& what) { throw Failure(number, what); }

}  // namespace vellora

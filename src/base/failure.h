#pragma once
// A failure of an operation, carrying the error number the program reports in its error box.
// Procedures either catch it in a FailureScope (skip the step, report once at the end) or let it
// pass to the caller that does.

#include <stdexcept>
#include <string>

namespace vellora {

enum FailureNumber : int {
  kFailureOverflow = 6,
  kFailureOutOfMemory = 7,
  kFailureSubscript = 9,
  kFailureDivisionByZero = 11,
  kFailureTypeMismatch = 13,
  kFailureBadFileName = 52,
  kFailureFileNotFound = 53,
  kFailureDeviceIO = 57,
  kFailurePastEndOfFile = 62,
  kFailurePathAccess = 75,
  kFailurePrinter = 482,
  kFailureInvalidCall = 5,
};

class Failure : public std::runtime_error {
 public:
  explicit Failure(int number, const std::string& what = {});
  int number() const { return number_; }
  // What failed, in words, without the number.
  const std::string& detail() const { return detail_; }

 private:
  int number_;
  std::string detail_;
};

[[noreturn]] void fail(int number, const std::string& what = {});

}  // namespace vellora

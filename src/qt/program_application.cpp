#include "qt/program_application.h"

#include <exception>
#include <new>

#include "base/failure.h"

namespace vellora::qt {

namespace {
constexpr int kInternalError = 51;
}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const int number = caught_failure_number();
    try {
      if (report_)
        report_(receiver, number);
      else
        qWarning("An event's handling failed with error %d; the program goes on.", number);
    } catch (...) {
      // Saying it failed too (memory is short): the program goes on all the same.
    }
  }
  // The event was taken: nothing else is to handle it.
  return true;
}

int caught_failure_number() {
  try {
    throw;
  } catch (const Failure& failure) {
    return failure.number();
  } catch (const std::bad_alloc&) {
    return kFailureOutOfMemory;
  } catch (...) {
    return kInternalError;
  }
}

}  // namespace vellora::qt

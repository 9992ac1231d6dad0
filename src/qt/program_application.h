#pragma once
// The program's Qt application. Qt carries no exception through its event loop: one that escaped
// the handling of an event would end the program, and the open score with it. Every event passes
// through here on its way to its receiver, so a failure that escapes its handling (memory running
// out while a window is bound or shown, above all) is caught where the event was delivered and
// reported, and the program goes on.

#include <QApplication>
#include <functional>

namespace vellora::qt {

class ProgramApplication : public QApplication {
 public:
  ProgramApplication(int& argc, char** argv);

  // Says a failure that escaped the handling of an event for `receiver`, by its failure number.
  using FailureReport = std::function<void(QObject* receiver, int failure_number)>;
  // The report in force until another replaces it; without one a failure is written to the log.
  void set_failure_report(FailureReport report) { report_ = std::move(report); }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  FailureReport report_;
};

// The failure number the standard error box gives the exception being handled: a Failure's own,
// 7 when memory ran out, 51 (internal error) for any other. Called in a catch block only.
int caught_failure_number();

}  // namespace vellora::qt

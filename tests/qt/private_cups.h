#pragma once
// A CUPS daemon of a test's own: its configuration, spool and socket in a temporary folder, and a
// private ServerBin holding CUPS's cups-exec and a backend that writes each job to a file, so a
// raw queue on it hands over exactly the bytes it was sent, and a printer's queue the PDF file. It serves
// this process alone (through CUPS_SERVER) and is stopped by its process id.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/test_app.h"

namespace vellora::test {

class PrivateCups {
 public:
  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // The CUPS daemon is not installed on this machine.
  bool missing() const { return missing_; }
  // Why the daemon did not start; empty when it runs.
  const std::string& problem() const { return problem_; }

  // Adds an enabled raw queue on the job-to-file backend; false with problem() set when it cannot.
  bool add_raw_queue(const std::string& name);
  // Adds an enabled queue of a 600 dpi office printer (tests/data/cups/office_laser.ppd) on the
  // job-to-file backend, its default paper `paper` ("A4", "Letter"); the backend receives the PDF
  // the program prints. False with problem() set when it cannot.
  bool add_printer_queue(const std::string& name, const std::string& paper);
  // The queue refuses every job from now on (cupsreject); false with problem() set when it cannot.
  bool reject_jobs(const std::string& name);
  // The bytes of the next job the backend finished, or nothing when none comes in time.
  std::optional<std::string> next_job(std::chrono::milliseconds patience = std::chrono::seconds(10));
  // The end of the daemon's error log, to explain a failure.
  std::string log_tail() const;

 private:
  bool start();
  bool serving() const;

  TempFolder folder_;
  std::filesystem::path jobs_;
  std::string socket_;
  pid_t pid_ = -1;
  bool missing_ = false;
  std::string problem_;
  std::set<std::string> jobs_taken_;  // the job files next_job has handed out
  std::optional<std::string> previous_server_;
};

}  // namespace vellora::test

// Starts a CUPS of the test's own named `cups`; the test is skipped where CUPS is not installed.
#define START_PRIVATE_CUPS(cups)                                                                     \
  vellora::test::PrivateCups cups;                                                                   \
  if (cups.missing()) GTEST_SKIP() << cups.problem() << "; the test against a real CUPS is skipped"; \
  ASSERT_EQ(cups.problem(), "")

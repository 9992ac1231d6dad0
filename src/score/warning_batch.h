#pragma once
// Warnings that an editing step raises in a message box (critical icon, OK and Help). A long run
// such as a rebuild or an import repeats the same step over every bar, so while a WarningBatch is
// open each distinct warning is held and shown once when the outermost batch closes. While the
// notation is painted (a WarningSilence is open) no box may come up: warnings raised there are
// dropped, the edit that led to the painting having raised them already.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/dialog_service.h"

namespace vellora {

struct Warning {
  std::string text;
  int help_topic = 0;  // the topic the box's Help button opens
  bool operator==(const Warning&) const = default;
};

// Owned by the application object.
struct WarningBatchState {
  int open_batches = 0;
  int open_silences = 0;
  std::vector<Warning> held;  // distinct, in the order first raised
};

// Where warnings go: the held state, the message boxes and the help their Help button opens.
struct WarningSink {
  WarningBatchState& warnings;
  ui::DialogService& dialogs;
  platform::Help& help;
};

// Shows the warning now, holds it for the end of the open batch, or drops it while painting.
void raise_warning(const WarningSink& sink, const Warning& warning);

class WarningBatch {
 public:
  explicit WarningBatch(const WarningSink& sink);
  ~WarningBatch();  // the outermost batch shows what it held
  WarningBatch(const WarningBatch&) = delete;
  WarningBatch& operator=(const WarningBatch&) = delete;

 private:
  WarningSink sink_;
};

class WarningSilence {
 public:
  explicit WarningSilence(const WarningSink& sink);
  ~WarningSilence();
  WarningSilence(const WarningSilence&) = delete;
  WarningSilence& operator=(const WarningSilence&) = delete;

 private:
  WarningSink sink_;
};

}  // namespace vellora

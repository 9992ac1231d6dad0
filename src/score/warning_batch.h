#pragma once
// Warnings that an editing step raises in a message box (critical icon, OK and Help). A long run
// such as a rebuild or an import repeats the same step over every bar, so while a WarningBatch is
// open each distinct warning is held and shown once when the outermost batch closes, at the first
// place it arose with the number of places after it. While the notation is painted (a
// WarningSilence is open) no box may come up: warnings raised there are dropped, the edit that led
// to the painting having raised them already.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/dialog_service.h"

namespace vellora {

struct Warning {
  std::string text;
  int help_topic = 0;  // the topic the box's Help button opens
  // Where in the score it arose ("page 1, stave 2, bar 3"), said at the end of the box; empty when
  // it belongs to no place.
  std::string where;
  bool operator==(const Warning&) const = default;
};

// A warning held by a batch: the first raising of its text, and every other place it arose.
struct HeldWarning {
  Warning first;
  std::vector<std::string> more_places;
  bool operator==(const HeldWarning&) const = default;
};

// Owned by the application object.
struct WarningBatchState {
  int open_batches = 0;
  int open_silences = 0;
  std::vector<HeldWarning> held;  // one per text, in the order first raised

  bool operator==(const WarningBatchState&) const = default;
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

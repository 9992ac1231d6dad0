#include "score/warning_batch.h"

#include <algorithm>

#include "ui/dialog_service.h"

namespace vellora {

namespace {

void show_warning_box(const WarningSink& sink, const Warning& warning) {
  ui::message_box_with_help(sink.dialogs, warning.text, ui::MsgIcon::Critical, ui::kAppTitle,
                            [&] { sink.help.show_topic(warning.help_topic); });
}

}  // namespace

void raise_warning(const WarningSink& sink, const Warning& warning) {
  WarningBatchState& state = sink.warnings;
  if (state.open_silences > 0) return;
  if (state.open_batches == 0) {
    show_warning_box(sink, warning);
    return;
  }
  if (std::find(state.held.begin(), state.held.end(), warning) == state.held.end())
    state.held.push_back(warning);
}

WarningBatch::WarningBatch(const WarningSink& sink) : sink_(sink) { ++sink_.warnings.open_batches; }

WarningBatch::~WarningBatch() {
  WarningBatchState& state = sink_.warnings;
  if (--state.open_batches > 0) return;
  const std::vector<Warning> held = std::move(state.held);
  state.held.clear();
  try {
    for (const Warning& warning : held) show_warning_box(sink_, warning);
  } catch (...) {
    // A box that cannot be shown must not end the program from a destructor.
  }
}

WarningSilence::WarningSilence(const WarningSink& sink) : sink_(sink) { ++sink_.warnings.open_silences; }

WarningSilence::~WarningSilence() { --sink_.warnings.open_silences; }

}  // namespace vellora

#include "score/warning_batch.h"

#include <algorithm>

#include "app/application.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

void show_warning_box(Application& app, const Warning& warning) {
  ui::message_box_with_help(app.dialogs, warning.text, ui::MsgIcon::Critical, ui::kAppTitle,
                            [&] { app.platform.help.show_topic(warning.help_topic); });
}

}  // namespace

void raise_warning(Application& app, const Warning& warning) {
  WarningBatchState& state = app.warnings;
  if (state.open_silences > 0) return;
  if (state.open_batches == 0) {
    show_warning_box(app, warning);
    return;
  }
  if (std::find(state.held.begin(), state.held.end(), warning) == state.held.end())
    state.held.push_back(warning);
}

WarningBatch::WarningBatch(Application& app) : app_(app) { ++app_.warnings.open_batches; }

WarningBatch::~WarningBatch() {
  WarningBatchState& state = app_.warnings;
  if (--state.open_batches > 0) return;
  const std::vector<Warning> held = std::move(state.held);
  state.held.clear();
  try {
    for (const Warning& warning : held) show_warning_box(app_, warning);
  } catch (...) {
    // A box that cannot be shown must not end the program from a destructor.
  }
}

WarningSilence::WarningSilence(Application& app) : app_(app) { ++app_.warnings.open_silences; }

WarningSilence::~WarningSilence() { --app_.warnings.open_silences; }

}  // namespace vellora

#pragma once
// What the score model's procedures work on: the score, the current position and event, the
// working layout values, the tools, the settings, the pitch tables, the message boxes and the
// warnings held while a long run goes on. The application object owns each of them and hands the
// procedures this context, never itself.

#include "platform/platform.h"
#include "score/layout_registers.h"
#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/tool_state.h"
#include "score/warning_batch.h"
#include "ui/dialog_service.h"

namespace vellora {

struct ModelContext {
  ScoreTables& score;
  Registers& reg;
  LayoutRegisters& layout;
  ToolState& tool;
  PitchTables& pitch;
  Settings& settings;
  ui::DialogService& dialogs;
  WarningBatchState& warnings;
  platform::Help& help;

  // Where this context's warnings go.
  operator WarningSink() const { return {warnings, dialogs, help}; }
};

}  // namespace vellora

#pragma once
// The score model alone, with the recording platform and scripted dialogs, one per test: a test of
// a procedure that works on the model, or on part of it, builds the context it needs from these
// members without the application object and its windows.

#include "platform/fake_platform.h"
#include "score/model_context.h"
#include "ui/scripted_dialogs.h"

namespace vellora::test {

struct TestModel {
  TestModel() = default;
  TestModel(const TestModel&) = delete;
  TestModel& operator=(const TestModel&) = delete;

  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  ScoreTables score;
  Registers reg;
  LayoutRegisters layout;
  ToolState tool;
  PitchTables pitch;
  Settings settings;
  WarningBatchState warnings;

  // The whole model, for a procedure that takes all of it.
  ModelContext context() {
    return {score, reg, layout, tool, pitch, settings, dialogs, warnings, fakes.help};
  }
};

}  // namespace vellora::test

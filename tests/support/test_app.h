#pragma once
// An application object with the recording platform and scripted dialogs, one per test.

#include <filesystem>
#include <string>

#include "app/application.h"
#include "platform/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_score.h"
#include "ui/scripted_dialogs.h"

namespace vellora::test {

struct TestApp {
  TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  TempFolder temp;
  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app{fakes.platform(), dialogs};
  // The program folder of this test: a fresh empty folder, removed afterwards.
  std::filesystem::path folder = temp.path;
};

// The application's score made empty, and an event added to it (support/test_score.h).
void make_empty_score(Application& app, int staves, int max_bars_per_page, int last_page = 0);
ScoreEvent& add_event(Application& app, int page, int stave, int bar, ScoreEvent event);

// Every stave of the score ready to play from its first page on the recording MIDI output, open
// and with nothing recorded yet: Play then plays them all.
void ready_to_play_every_stave(TestApp& t);

// The application ready to edit as after start-up: the shipped note names read, an empty score of
// the given size made and the tools at their start.
void start_editing_empty_score(Application& app, int staves, int max_bars_per_page);

}  // namespace vellora::test

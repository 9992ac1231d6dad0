#pragma once
// An application object with the recording platform and scripted dialogs, one per test.

#include <filesystem>
#include <string>

#include "app/application.h"
#include "platform/fake_platform.h"
#include "ui/scripted_dialogs.h"

namespace vellora::test {

struct TestApp {
  TestApp();
  ~TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  platform::FakePlatform fakes;
  ui::ScriptedDialogs dialogs;
  Application app{fakes.platform(), dialogs};
  // The program folder of this test: a fresh empty folder, removed afterwards.
  std::filesystem::path folder;
};

// Bytes of a file, and a file written with these bytes.
std::string file_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

// Dimensions an empty score of the given size with treble clef, C major and 4/4 in bar 1 of every
// stave of page 0, and bar records carrying that key, time and a tempo of 120.
void make_empty_score(Application& app, int staves, int max_bars_per_page, int last_page = 0);

// Appends an event to a bar (count + 1) with a fresh id and its locator entry.
ScoreEvent& add_event(Application& app, int page, int stave, int bar, ScoreEvent event);

}  // namespace vellora::test

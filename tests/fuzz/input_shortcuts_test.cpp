// What the session leaves out for the inputs that rebuild the notation from scratch, and what its
// checks still find: the stave views a reset would make only for the next input to remove them,
// the start-up's part that reads no preferences, and the second save of an edited score loaded
// back, whose bytes are made without a file.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/startup.h"
#include "base/failure_scope.h"
#include "support/fuzz/fuzz_inputs.h"
#include "support/fuzz/program_state.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "windows/notation/stave_views.h"

namespace vellora::fuzz {
namespace {

void give(FuzzSession& session, const FuzzInput& input, const std::string& bytes) {
  input.run(session, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// An input that keeps the stave views and does nothing: the views the reset left unmade are made
// for it.
void keep_the_views(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size);
}

// Each input runs twice: once right after a reset that left the views unmade, once after one that
// made them for an input between that keeps them. It leaves the same both times. Edit sequences of
// one stave and of four (fewer and more views than the start has), and preferences files of one
// stave, of sixteen and a damaged one.
TEST(StaveViewsLeftUnmade, AnInputLeavesTheSameWhetherTheResetMadeTheViewsOrNot) {
  const FuzzInput keeping{"keeping the views", Start::Program, keep_the_views};
  struct Case {
    const FuzzInput* input;
    std::string bytes;
  };
  const Case cases[] = {
      {&kEditSequenceInput, std::string("\x00\x01\x00\x01\x30\x2d\x00\x05\x01\x00\x40\x00\x60\x00\x01", 15)},
      {&kEditSequenceInput, std::string("\x03\x04\x02\x01\x20\x00\x40\x00\x04\x02\x04\x03", 12)},
      {&kPreferencesFileInput, "x"},
      {&kPreferencesFileInput, test::file_bytes(test::test_data_folder() / "prefs-1-stave.ini")},
      {&kPreferencesFileInput, test::file_bytes(test::test_data_folder() / "prefs-16-staves.ini")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input->name) + ", " + std::to_string(c.bytes.size()) + " bytes");
    FuzzSession session(c.input->start);
    session.compare_replays();
    give(session, *c.input, c.bytes);
    give(session, *c.input, c.bytes);
    EXPECT_EQ(session.views_left_unmade(), 2u);
    give(session, keeping, "");
    EXPECT_EQ(session.views_left_unmade(), 2u);
    give(session, *c.input, c.bytes);
    EXPECT_EQ(session.views_left_unmade(), 3u);
    EXPECT_EQ(session.replays_compared(), 2u);
  }
}

// An input that says it removes the views first, and leaves one beyond those of its own page:
// the reset that leaves the views unmade finds it.
TEST(StaveViewsLeftUnmadeDeathTest, AViewLeftBeyondThePageIsAFinding) {
  const FuzzInput leaving_a_view{
      "leaving a view", Start::Program, [](FuzzSession& session, const uint8_t* data, std::size_t size) {
        const FuzzSession::Input running = session.begin_input(data, size, StaveViewsFirst::Removed);
        Application& app = session.app();
        Unload_Stave_Views(app.stave_views_context());
        Notation_DefineStaves(app.stave_views_context());
        if (*data == 'b') app.notation_window.wedge_upper_legs.load(40);
      }};
  FuzzSession session(Start::Program);
  give(session, leaving_a_view, "a");
  give(session, leaving_a_view, "a");
  EXPECT_EQ(session.views_left_unmade(), 2u);
  EXPECT_DEATH(give(session, leaving_a_view, "b"),
               "an earlier input is still to be seen after the reset: stave view 40");
}

// The program after the start-up's part that reads no preferences, run on the program as the reset
// leaves it for the next input, as an input that runs it alone finds it: by itself, or put in its
// place by the session.
std::unique_ptr<ProgramState> after_the_part(FuzzSession& session, bool by_itself) {
  const uint8_t byte = 0;
  const FuzzSession::Input running = session.begin_input(&byte, 1, StaveViewsFirst::Removed);
  FailureScope scope("MDIForm_Load");
  if (by_itself)
    start_up_before_preferences(session.app(), scope);
  else
    session.start_up_before_preferences().run(session, scope);
  EXPECT_FALSE(scope.pending());
  return ProgramState::take(session.app(), session.clipboard());
}

// After each preferences file, the part leaves what it left the first time, whether it runs or is
// put in its place.
TEST(StartUpBeforePreferences, LeavesTheSameWhateverFileWasReadBefore) {
  FuzzSession session(Start::Program);
  const std::string files[] = {
      "x", test::file_bytes(test::test_data_folder() / "prefs-16-staves.ini"),
      test::file_bytes(test::test_data_folder() / "prefs-1-stave.ini"), "",
      test::file_bytes(test::test_data_folder() / "faults/ini-section-line-width-3.INI")};
  // What the part sets: the values it changes and the controls' holdings. (The stave views'
  // drawings, say, stand as the input before left them.)
  const auto alike = [](const ProgramState& a, const ProgramState& b) {
    return a.parts_unlike(b) == ProgramParts::none() && a.controls_unlike(b).empty();
  };
  std::unique_ptr<ProgramState> first;
  for (const std::string& file : files) {
    SCOPED_TRACE(file.substr(0, 40));
    give(session, kPreferencesFileInput, file);
    const std::unique_ptr<ProgramState> ran = after_the_part(session, true);
    if (!first) first = after_the_part(session, true);
    EXPECT_TRUE(alike(*first, *ran));
    EXPECT_TRUE(alike(*first, *after_the_part(session, false)));
  }
  // Every input but the first, and every time it was asked for after that.
  EXPECT_EQ(session.start_up_before_preferences().left_out(), 2 * std::size(files) - 1);
}

// Comparing replays, the part runs every time: a table it would read again, changed between two
// inputs, is a finding.
TEST(StartUpBeforePreferencesDeathTest, AChangeItMakesAfterTheProofIsAFinding) {
  FuzzSession session(Start::Program);
  session.compare_replays();
  give(session, kPreferencesFileInput, "x");
  give(session, kPreferencesFileInput, "x");
  EXPECT_EQ(session.start_up_before_preferences().left_out(), 0u);
  session.app().pitch.Note_Names(60) = "changed";
  EXPECT_DEATH(give(session, kPreferencesFileInput, "x"),
               "the start-up's part that reads no preferences left other than it did the first time");
}

// The score loaded back is read as saved but for one text: its events are the same, and only the
// file it saves shows the difference, which is the user's, not the drawing's.
TEST(SavedAgainDeathTest, AnEditedScoreThatSavesToOtherBytesOnceLoadedIsAFinding) {
  FuzzSession session(Start::Program);
  give(session, kEditSequenceInput, "x");
  ui::Port<ScoreFileContents(const std::string&)>& read_file = session.app().score_file_ports.read_file;
  using Read = std::function<ScoreFileContents(const std::string&)>;
  read_file = [from_file = static_cast<const Read&>(read_file)](const std::string& path) {
    ScoreFileContents contents = from_file(path);
    contents.score.Text_Strings(7) = "read otherwise";
    return contents;
  };
  EXPECT_DEATH(give(session, kEditSequenceInput, "x"),
               "the score loaded back saves another score than it was loaded from: the texts differ");
}

}  // namespace
}  // namespace vellora::fuzz

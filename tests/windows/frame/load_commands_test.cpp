// File Load of every file kind that replaces the score asks one question about unsaved work:
// "Save Current Work?" when the score has changes or the braille window holds edits saved
// nowhere, and Cancel keeps the open score, its braille and its file name.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "config/program_folder.h"
#include "scorefile/save_score_file.h"
#include "support/midi_note_import.h"
#include "support/port_log.h"
#include "support/temp_folder.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "windows/braille/braille_window.h"
#include "windows/settings/preferences_file.h"

namespace vellora {
namespace {

// What there is to lose when the load is asked for, and the answer to the question if it comes.
enum class Unsaved { Nothing, ScoreChanged, BrailleEdited, Both };

struct FileKind {
  const char* menu_item;  // under File > Load
  const char* file_dialog;
  int staves;  // of the score in the file each loads below
  // The MIDI output while the file dialog is up: the port that stops it, and the one that starts
  // it again when no file is chosen.
  const char* midi_stop;
  const char* midi_restart;
};

constexpr FileKind kKinds[] = {
    {"VelloraLoad", "Load Vellora File", 3, "Midi_Close", "Midi_Open"},
    {"Midi", "Load MIDI File", 1, "Midi_Midi_Off", "Midi_Midi_On"},
    {"Niff", "Load NIF File", 1, "Midi_Midi_Off", "Midi_Midi_On"},
};

class LoadCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    test::load_note_names(app);
    // A score file of three staves to load, saved by the program's own command.
    test::make_empty_score(app, 3, 8);
    test::add_event(app, 0, 2, 1,
                    ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
    t.dialogs.answer_file(file_of("VelloraLoad"));
    ASSERT_TRUE(Save_Score_File(app.score_file_context()));
    // The imports make their fresh score from the preferences.
    Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  }

  std::string file_of(const std::string& menu_item) const {
    if (menu_item == "VelloraLoad") return (t.folder / "other.vel").string();
    if (menu_item == "Midi") return (test::test_data_folder() / "midi" / "minuet.mid").string();
    return (test::test_data_folder() / "niff" / "melody.nif").string();
  }

  // The open work: two staves with one note, from a file of its own, with braille made for it.
  void open_work(Unsaved unsaved) {
    test::make_empty_score(app, 2, 8);
    test::add_event(app, 0, 1, 2,
                    ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 64, .Duration = 10});
    app.main_frame.File_Path = "/scores/open.vel";
    app.braille_window.braille_box.set_text("MADE\r\n");
    app.braille_window.keep_as_made();
    app.reg.Braille_Changed = false;
    if (unsaved == Unsaved::BrailleEdited || unsaved == Unsaved::Both)
      app.braille_window.braille_box.set_text("MADE AND CORRECTED\r\n");
    app.reg.Score_Changed = unsaved == Unsaved::ScoreChanged || unsaved == Unsaved::Both;
    ASSERT_EQ(app.braille_window.holds_unsaved_edits(),
              unsaved == Unsaved::BrailleEdited || unsaved == Unsaved::Both);
  }

  void click(const FileKind& kind) {
    app.main_frame.find_menu("File")->find("Load")->find(kind.menu_item)->click();
  }

  int save_questions() const {
    int n = 0;
    for (const std::string& message : t.dialogs.messages()) n += message == "Save Current Work?";
    return n;
  }

  bool file_dialog_shown(const FileKind& kind) const {
    for (const ui::AskedDialog& asked : t.dialogs.asked())
      if (asked.kind == ui::DialogKind::OpenFile && asked.text == kind.file_dialog) return true;
    return false;
  }

  test::TestApp t;
  Application& app = t.app;
};

TEST_F(LoadCommands, EveryKindAsksWhenTheScoreOrTheBrailleHoldsUnsavedWorkAndCancelKeepsIt) {
  for (const FileKind& kind : kKinds) {
    for (const Unsaved unsaved : {Unsaved::ScoreChanged, Unsaved::BrailleEdited, Unsaved::Both}) {
      SCOPED_TRACE(std::string(kind.menu_item) + " unsaved " + std::to_string(static_cast<int>(unsaved)));
      open_work(unsaved);
      const ScoreTables before = app.score;
      const std::string braille = app.braille_window.braille_box.text();
      t.dialogs.forget();
      t.dialogs.answer_message(ui::MsgAnswer::Cancel);
      click(kind);
      EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
      EXPECT_FALSE(file_dialog_shown(kind));
      EXPECT_EQ(app.score.Staves_Per_System, 2);
      EXPECT_EQ(app.score.Score, before.Score);
      EXPECT_EQ(app.main_frame.File_Path, "/scores/open.vel");
      EXPECT_EQ(app.braille_window.braille_box.text(), braille);
      EXPECT_TRUE(app.braille_window.holds_unsaved_edits() || app.reg.Score_Changed);
    }
  }
}

// No goes on to the file dialog, and the file chosen replaces the score; with nothing to lose the
// dialog comes at once.
TEST_F(LoadCommands, EveryKindLoadsAfterNoOrWithoutQuestionWhenNothingIsUnsaved) {
  struct Case {
    Unsaved unsaved;
    int questions;
  } cases[] = {
      {Unsaved::Nothing, 0},
      {Unsaved::ScoreChanged, 1},
      {Unsaved::BrailleEdited, 1},
  };
  for (const FileKind& kind : kKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.menu_item) + " unsaved " + std::to_string(static_cast<int>(c.unsaved)));
      open_work(c.unsaved);
      t.dialogs.forget();
      if (c.questions) t.dialogs.answer_message(ui::MsgAnswer::No);
      t.dialogs.answer_file(file_of(kind.menu_item));
      click(kind);
      EXPECT_EQ(save_questions(), c.questions);
      EXPECT_TRUE(file_dialog_shown(kind));
      EXPECT_EQ(app.main_frame.File_Path, file_of(kind.menu_item));
      EXPECT_EQ(app.score.Staves_Per_System, kind.staves);
      // The braille of the score before is gone with it.
      EXPECT_FALSE(app.braille_window.holds_unsaved_edits());
    }
  }
}

// The braille window alone in front, its text with the keyboard, a load of each kind shows the
// notation in its place: the status row is the notation's, the read-out under the pointer writes
// there, and the Edit menu acts on the notation.
TEST_F(LoadCommands, EveryKindLeavesTheStatusRowToTheNotationItBringsInFront) {
  MainFrame& frame = app.main_frame;
  const auto captions = [&] {
    return std::vector<std::string>{frame.events_or_page_caption.caption(), frame.x_or_line_caption.caption(),
                                    frame.y_or_position_caption.caption()};
  };
  for (const FileKind& kind : kKinds) {
    SCOPED_TRACE(kind.menu_item);
    open_work(Unsaved::Nothing);
    frame.Braille_Click();
    app.braille_window.braille_box.set_focus();
    ASSERT_EQ(captions(), (std::vector<std::string>{"Page:", "Line:", "Position:"}));
    ASSERT_EQ(app.reg.Active_Editor, kBrailleEditor);
    t.dialogs.answer_file(file_of(kind.menu_item));
    click(kind);
    ASSERT_TRUE(app.notation_window.visible());
    ASSERT_FALSE(app.braille_window.visible());
    EXPECT_EQ(captions(), (std::vector<std::string>{"No. Events:", "X:", "Y:"}));
    EXPECT_EQ(app.reg.Active_Editor, kNotationEditor);
    app.notation_window.stave_views(0).on_mouse_move(ui::MouseEvent{0, 0, 445, 606});
    EXPECT_EQ(frame.x_or_line_value.caption(), "445");
    EXPECT_EQ(frame.y_or_position_value.caption(), "606");
  }
}

// No file chosen (the dialog cancelled, or an empty name) keeps the open work, and the MIDI output
// stopped while the dialog was up comes back: a score file closes the device, an import switches
// the output off.
TEST_F(LoadCommands, EveryKindWithNoFileChosenKeepsTheWorkAndStartsTheMidiOutputAgain) {
  test::PortLog ports(app.edit_ports);
  const std::optional<std::string> answers[] = {std::nullopt, std::string()};
  for (const FileKind& kind : kKinds) {
    for (const std::optional<std::string>& answer : answers) {
      SCOPED_TRACE(std::string(kind.menu_item) + (answer ? " empty name" : " cancelled"));
      open_work(Unsaved::Nothing);
      const ScoreTables before = app.score;
      t.dialogs.forget();
      t.dialogs.answer_file(answer);
      ports.log.clear();
      click(kind);
      EXPECT_TRUE(file_dialog_shown(kind));
      EXPECT_EQ(ports.log, (std::vector<std::string>{kind.midi_stop, kind.midi_restart}));
      EXPECT_EQ(app.score.Score, before.Score);
      EXPECT_EQ(app.main_frame.File_Path, "/scores/open.vel");
      EXPECT_EQ(app.braille_window.braille_box.text(), "MADE\r\n");
    }
  }
}

// A file refused, of any kind the File menu loads, leaves the open score's file name: the Save
// after it proposes the open score's file, never the file that was refused. Each is a file of its
// kind's name that is not, or not wholly, one.
TEST_F(LoadCommands, ARefusedFileLeavesTheOpenScoresFileName) {
  const struct Case {
    const char* menu_item;
    std::string bytes;
  } cases[] = {
      {"VelloraLoad", "Vel 1.2.6\r\n"},
      {"Midi", "MThd nothing more"},
      {"Niff", std::string("RIFX\0\0\0\x40NIFF", 12)},
      {"Niff", "RIFF and no more"},
      {"Load_Braille", std::string("  #D4\r\n\0\0\0", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu_item);
    open_work(Unsaved::Nothing);
    const std::filesystem::path refused = t.folder / (std::string("refused.") + c.menu_item);
    test::write_bytes(refused, c.bytes);
    t.dialogs.forget();
    t.dialogs.answer_file(refused.string());
    app.main_frame.find_menu("File")->find("Load")->find(c.menu_item)->click();
    EXPECT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_EQ(app.score.Staves_Per_System, 2);
    EXPECT_EQ(app.main_frame.File_Path, "/scores/open.vel");
    EXPECT_NE(app.main_frame.file_dialog.file_name, refused.string());
  }
}

}  // namespace
}  // namespace vellora

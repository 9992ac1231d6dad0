// Opening a file gives the braille and the saved score that opening it alone gives, whatever score
// was open before.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/startup.h"
#include "config/program_folder.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "support/score_file_difference.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

// The program started as a transcriber starts it, its folder seeded as a first start leaves it.
struct Started {
  Started() {
    seed_program_folder(t.folder, installed_data_folder());
    t.app.main_frame.show();
    finish_start_up(t.app);
  }

  // File > Load > Midi, Niff or Vellora: the command for the file's kind.
  ui::MenuItem& load_command(const std::string& fixture) {
    ui::MenuItem& load = *t.app.main_frame.find_menu("File")->find("Load");
    if (fixture.ends_with(".mid")) return *load.find("Midi");
    if (fixture.ends_with(".nif")) return *load.find("Niff");
    return *t.app.main_frame.find_menu("VelloraLoad");
  }
  // The file opened by its load command, an unsaved score let go.
  void open(const std::string& fixture) {
    Application& app = t.app;
    if (app.reg.Score_Changed || app.braille_window.holds_unsaved_edits())
      t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file((test::test_data_folder() / fixture).string());
    load_command(fixture).click();
  }
  void translate() { t.app.main_frame.find_menu("Options")->find("Translate")->click(); }
  void open_and_translate(const std::string& fixture) {
    open(fixture);
    translate();
  }

  std::string braille() const { return t.app.braille_document.text().text; }
  std::string saved_score() {
    return write_score_file(t.app.score, score_file_settings(t.app.score_file_context()));
  }

  test::TestApp t;
};

// Every ordered pair of MIDI, NIFF and score files, each opened through its menu command and
// translated: the second gives the braille document, the saved score and the messages it gives
// opened first in a program just started.
TEST(OneFileAfterAnother, EachFileGivesTheBrailleAndScoreItGivesAlone) {
  const char* files[] = {"midi/minuet.mid", "midi/chorale.mid",   "midi/triplets.mid",
                         "niff/piano.nif",  "niff/page_clef.nif", "niff/two_voices.nif",
                         "niff/marks.nif",  "niff/changes.nif",   "scorefile/spans.vel"};
  for (const char* second : files) {
    Started alone;
    alone.open_and_translate(second);
    for (const char* first : files) {
      if (first == second) continue;
      SCOPED_TRACE(std::string(first) + " then " + second);
      Started s;
      s.open_and_translate(first);
      s.t.dialogs.forget();
      s.open_and_translate(second);
      EXPECT_EQ(s.braille(), alone.braille());
      EXPECT_EQ(test::first_item_difference(s.saved_score(), alone.saved_score()), "");
      std::vector<std::string> messages = s.t.dialogs.messages();
      std::erase(messages, "Save Current Work?");
      EXPECT_EQ(messages, alone.t.dialogs.messages());
    }
  }
}

// With the braille of one score in front, each load or import of another: the braille window
// shows the new score's braille or none, and Emboss sends none of the braille before.
TEST(OneFileAfterAnother, TheBrailleOfTheScoreBeforeIsNeitherShownNorEmbossed) {
  for (const char* second : {"midi/chorale.mid", "niff/piano.nif", "scorefile/spans.vel"}) {
    SCOPED_TRACE(second);
    Started s;
    Application& app = s.t.app;
    s.open_and_translate("midi/minuet.mid");
    ASSERT_TRUE(app.braille_window.visible());
    const std::string before = app.braille_window.braille_box.text();
    // The line of the minuet's first bars, which no other piece here has.
    const std::string music = ".:\"HIJD";
    ASSERT_NE(before.find(music), std::string::npos) << before;

    s.open(second);
    const std::string shown = app.braille_window.braille_box.text();
    EXPECT_EQ(shown.find(music), std::string::npos);
    EXPECT_TRUE(app.notation_window.visible());
    app.main_frame.find_menu("File")->find("Emboss")->click();
    for (const platform::FakeEmbosserPort::Written& sent : s.t.fakes.embosser.written)
      EXPECT_EQ(sent.bytes.find(music), std::string::npos);
    // Shown at all, it is the new score's braille.
    s.translate();
    if (!shown.empty()) {
      EXPECT_EQ(shown, app.braille_window.braille_box.text());
    }
  }
}

// A load or import empties the braille window: braille edited there and saved nowhere is offered
// for saving first, also when the score itself has no changes. Cancel keeps the score and the
// edited braille.
TEST(OneFileAfterAnother, EditedBrailleIsOfferedForSavingBeforeALoadEmptiesIt) {
  for (const char* second : {"midi/chorale.mid", "niff/piano.nif", "scorefile/spans.vel"}) {
    SCOPED_TRACE(second);
    Started s;
    Application& app = s.t.app;
    s.open_and_translate("scorefile/spans.vel");
    ASSERT_FALSE(app.reg.Score_Changed);
    app.braille_window.braille_box.set_text(app.braille_window.braille_box.text() + "ABC");
    const std::string edited = app.braille_window.braille_box.text();
    const ScoreTables before = app.score;
    s.t.dialogs.forget();
    s.t.dialogs.answer_message(ui::MsgAnswer::Cancel);
    s.t.dialogs.answer_file((test::test_data_folder() / second).string());
    s.load_command(second).click();
    EXPECT_EQ(s.t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
    EXPECT_EQ(app.braille_window.braille_box.text(), edited);
    EXPECT_TRUE(app.score.Score == before.Score);
  }
}

}  // namespace
}  // namespace vellora

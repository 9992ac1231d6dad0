// The batch driver: a score file opened, translated and its bars written, as a user would.

#include "batch/batch_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/application.h"
#include "base/error_box.h"
#include "base/failure.h"
#include "config/program_folder.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora::batch {
namespace {

std::string data_file(const std::string& name) {
  return vellora::test::test_data_folder().string() + "/braille_music/" + name;
}

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(BatchSession, TranslatesAScoreFileEndToEnd) {
  BatchSession session;
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", data_file("two_staves.txt"), "translate", "write-bars", "-"}, out, errors))
      << errors.str();
  EXPECT_EQ(out.str(), read_file(data_file("two_staves.bars")));
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(session.app().app.braille_window.visible());
}

// Section by section with the Keyboard style's hand signs, as a user sets it in the settings
// dialog: the bars after the end of the music, blank on every stave, write no section, not even
// its number and hand sign; every section written holds music after its signs. A MIDI file, and
// a piano score of eight bars whose music ends in bar 3.
TEST(BatchSession, SectionsAfterTheEndOfTheMusicAreNotWritten) {
  const std::string three_bars =
      "staves 2\nbars 8\nclef 1 bass\nmusic 0\n| C5/4 D5/4 E5/4 F5/4 | G5/2 E5/2 | C5/1 |\n"
      "music 1\n| C3/1 | G2/1 | C3/1 |\n";
  for (const std::string& file :
       {vellora::test::test_data_folder().string() + "/midi/minuet.mid", std::string("three_bars.txt")}) {
    SCOPED_TRACE(file);
    BatchSession session;
    const std::filesystem::path folder = session.app().folder;
    seed_program_folder(folder, installed_data_folder());
    std::ofstream(folder / "three_bars.txt") << three_bars;
    std::ostringstream out;
    std::ostringstream errors;
    const std::string path = file.find('/') == std::string::npos ? (folder / file).string() : file;
    ASSERT_TRUE(session.run({"open", path}, out, errors)) << errors.str();
    Application& app = session.app().app;
    app.main_frame.find_menu("Kbd_Style")->click();
    app.settings_dialog.section_by_section_option.click();
    ASSERT_TRUE(session.run({"translate"}, out, errors)) << errors.str();
    ASSERT_EQ(app.settings.Braille_Format, 0);
    ASSERT_TRUE(app.settings.Show_Hand_Signs && app.settings.Show_Measure_Number);
    std::istringstream document(app.braille_window.braille_box.text());
    int paragraphs = 0;
    for (std::string line; std::getline(document, line);) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      const size_t sign = line.find('>');
      if (sign == std::string::npos || sign == 0 || (line[sign - 1] != '.' && line[sign - 1] != '_'))
        continue;
      ++paragraphs;
      EXPECT_GT(line.size(), sign + 1) << "a hand sign with nothing after it: '" << line << "'";
    }
    EXPECT_GT(paragraphs, 0);
  }
}

TEST(BatchSession, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> commands;
    const char* message;
  };
  const Case cases[] = {
      {{"open"}, "open: a file name is missing\n"},
      {{"save-braille"}, "save-braille: a file name is missing\n"},
      {{"save"}, "save: a file name is missing\n"},
      {{"fly"}, "unknown command \"fly\"\n"},
      {{"open", "score.niff"}, "score.niff: not a kind of file this driver opens\n"},
      {{"open", "no such file.mid"},
       "LOAD ERROR\rThe file cannot be opened. \rUnable to continue Loading \r\n"},
      {{"open", data_file("no such file.txt")}, "cannot be read\n"},
      {{"open", data_file("bad_score.txt")}, "line 3: unknown item \"C4\"\n"},
      {{"print-pdf"}, "print-pdf: a file name is missing\n"},
      // Only the driver with the Qt front end makes PDF files; this one says which does.
      {{"open", data_file("two_staves.txt"), "print-pdf", "two_staves.pdf"},
       "print-pdf: vellora-batch makes no PDF files; vellora-batch-print does\n"},
  };
  for (const Case& c : cases) {
    BatchSession session;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_FALSE(session.run(c.commands, out, errors));
    EXPECT_TRUE(errors.str().ends_with(c.message)) << errors.str();
  }
}

// A session that does not keep the translations' bars says so rather than writing empty bars.
TEST(BatchSession, WritesNoBarsItWasToldNotToKeep) {
  BatchSession session;
  session.keep_bars_for_writing(false);
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_FALSE(
      session.run({"open", data_file("two_staves.txt"), "translate", "write-bars", "-"}, out, errors));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "write-bars: the bars of the translations are not kept in this session\n");
}

TEST(BatchSession, ReportsTheMessagesTheProgramShows) {
  BatchSession session;
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", data_file("two_staves.txt")}, out, errors));
  session.app().app.Build_Braille_Page_Lyrics = [] { fail(kFailureSubscript, "layout"); };
  EXPECT_TRUE(session.run({"translate"}, out, errors));
  EXPECT_EQ(errors.str(), "message: " + error_box_text("Translate_Click", kFailureSubscript) + "\n");
}

// A score built from text, translated and laid out bar over bar, saved as a braille music file;
// the file loads back into the braille window as it was.
TEST(BatchSession, SavesTheBrailleDocument) {
  BatchSession session;
  const std::string saved = (session.app().folder / "keyboard_piece.brm").string();
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_TRUE(
      session.run({"open", vellora::test::test_data_folder().string() + "/braille_layout/keyboard_piece.txt",
                   "translate", "save-braille", saved},
                  out, errors))
      << errors.str();
  EXPECT_EQ(errors.str(), "");
  const std::string document =
      read_file(vellora::test::test_data_folder().string() + "/braille_layout/keyboard_piece.brm");
  EXPECT_EQ(read_file(saved), document);
  Application& app = session.app().app;
  EXPECT_EQ(app.braille_window.braille_box.text(), document);
  app.braille_window.braille_box.set_text({});
  // Emptying the window is an edit: the load offers it for saving first, and it is not kept.
  session.app().dialogs.answer_message(ui::MsgAnswer::No);
  session.app().dialogs.answer_file(saved);
  app.main_frame.find_menu("Load_Braille")->click();
  EXPECT_EQ(app.braille_window.braille_box.text(), document);
  EXPECT_FALSE(app.reg.Braille_Changed);
}

// A score saved as a score file and opened again, over unsaved work that is left unsaved, turns
// into the braille of the score it was saved from.
TEST(BatchSession, SavesAndOpensScoreFiles) {
  BatchSession session;
  const std::string saved = (session.app().folder / "two_staves.vel").string();
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", data_file("two_staves.txt"), "save", saved}, out, errors)) << errors.str();
  Application& app = session.app().app;
  EXPECT_EQ(app.main_frame.File_Path, saved);
  app.reg.Score_Changed = true;
  app.score.Text_Strings(9) = "unsaved";
  ASSERT_TRUE(session.run({"open", saved, "translate", "write-bars", "-"}, out, errors)) << errors.str();
  EXPECT_EQ(out.str(), read_file(data_file("two_staves.bars")));
  EXPECT_EQ(errors.str(), "message: Save Current Work?\n");
  EXPECT_EQ(app.score.Text_Strings(9), "");
}

TEST(BatchSession, AScoreFileTheLoaderRefusesStopsTheRunWithItsMessage) {
  BatchSession session;
  const std::string damaged = (session.app().folder / "damaged.vel").string();
  std::ostringstream out;
  std::ostringstream errors;
  // Loaded whole once, then damaged: the second load is refused although the name is the same.
  ASSERT_TRUE(
      session.run({"open", data_file("two_staves.txt"), "save", damaged, "open", damaged}, out, errors));
  test::write_bytes(damaged, "\"Vel 1.2.6\",20,0\r\n");
  errors.str("");
  EXPECT_FALSE(session.run({"open", damaged, "translate"}, out, errors));
  EXPECT_TRUE(errors.str().starts_with(
      damaged + ": the score file was not loaded\nmessage: Unable to load the score file " + damaged))
      << errors.str();
}

}  // namespace
}  // namespace vellora::batch

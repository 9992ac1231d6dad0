// The batch driver: a score file opened, translated and its bars written, as a user would.

#include "batch/batch_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/application.h"
#include "base/error_box.h"
#include "base/failure.h"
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

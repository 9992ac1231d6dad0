#include "scorefile/save_score_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "score_file_fixture.h"
#include "scorefile/score_file.h"
#include "support/score_at_file_limit.h"

namespace vellora {
namespace {

class SaveScore : public ::testing::Test {
 protected:
  SaveScore() {
    test::build_rich_score(app);
    test::set_rich_settings(app);
    app.Form1.set_caption("Notation - Untitled");
  }
  std::filesystem::path path(const std::string& name) const { return t.folder / name; }
  std::string expected_file() const {
    return write_score_file(app.score, score_file_settings(app.score_file_context()));
  }

  test::TestApp t;
  Application& app = t.app;
};

TEST_F(SaveScore, ANameWithoutExtensionIsSavedWithVel) {
  app.MDIForm1.CommonDialog1.file_name = "/music/last.vel";
  t.dialogs.answer_file(path("song").string());
  Save_Score_File(app.score_file_context());
  const std::string saved = path("song.vel").string();
  EXPECT_EQ(test::file_bytes(saved), expected_file());
  EXPECT_EQ(app.MDIForm1.File_Path, saved);
  EXPECT_EQ(app.Form1.caption(), "Notation - " + saved);
  EXPECT_EQ(app.MDIForm1.CommonDialog1.file_name, saved);
  EXPECT_EQ(app.MDIForm1.CommonDialog1.initial_dir, t.folder.string() + "/");
  ASSERT_EQ(t.dialogs.asked().size(), 1u);
  EXPECT_EQ(t.dialogs.asked()[0].kind, ui::DialogKind::SaveFile);
  EXPECT_EQ(t.dialogs.asked()[0].text, "Save Vellora File");
  EXPECT_EQ(t.dialogs.asked()[0].title, "Vellora Files (*.vel)|*.vel");
}

TEST_F(SaveScore, TheDialogProposesTheCurrentFileWithTheVelExtension) {
  struct Case {
    const char* file_path;
    const char* proposed;  // the dialog's name, and File_Path after a cancel
    const char* path_after;
  } cases[] = {
      {"/music/piece.mid", "/music/piece.vel", "/music/piece.vel"},
      {"/music/piece.vel", "/music/piece.vel", "/music/piece.vel"},
      {"/my.music/piece.nif", "/my.music/piece.vel", "/my.music/piece.vel"},
      // No extension: the dialog keeps the name it last held.
      {"/my.music/piece", "/last/kept.vel", "/my.music/piece"},
      {"", "/last/kept.vel", ""},
  };
  for (const Case& c : cases) {
    app.MDIForm1.File_Path = c.file_path;
    app.MDIForm1.CommonDialog1.file_name = "/last/kept.vel";
    t.dialogs.answer_file(std::nullopt);
    Save_Score_File(app.score_file_context());
    EXPECT_EQ(app.MDIForm1.CommonDialog1.file_name, c.proposed) << c.file_path;
    EXPECT_EQ(app.MDIForm1.File_Path, c.path_after) << c.file_path;
    EXPECT_EQ(app.Form1.caption(), "Notation - Untitled");
  }
  EXPECT_TRUE(std::filesystem::is_empty(t.folder));
}

TEST_F(SaveScore, AnExistingFileIsReplacedOnlyAfterYes) {
  const std::filesystem::path file = path("old.vel");
  test::write_bytes(file, "old contents, rather longer than they need to be");
  t.dialogs.answer_file(file.string());
  t.dialogs.answer_message(ui::MsgAnswer::No);
  Save_Score_File(app.score_file_context());
  EXPECT_EQ(test::file_bytes(file), "old contents, rather longer than they need to be");
  EXPECT_EQ(app.Form1.caption(), "Notation - Untitled");
  EXPECT_EQ(app.MDIForm1.File_Path, file.string());
  ASSERT_EQ(t.dialogs.asked().size(), 2u);
  const ui::AskedDialog& question = t.dialogs.asked()[1];
  EXPECT_EQ(question.text, "File Exists!  Replace?");
  EXPECT_EQ(question.title, "Save VEL File");
  EXPECT_EQ(question.buttons, ui::MsgButtons::YesNo);
  EXPECT_EQ(question.icon, ui::MsgIcon::Exclamation);

  t.dialogs.answer_file(file.string());
  t.dialogs.answer_message(ui::MsgAnswer::Yes);
  Save_Score_File(app.score_file_context());
  EXPECT_EQ(test::file_bytes(file), expected_file());
  EXPECT_EQ(app.Form1.caption(), "Notation - " + file.string());
}

TEST_F(SaveScore, AFailedSaveSaysSoAndLeavesTheOldFileAsItWas) {
  const std::filesystem::path file = path("kept.vel");
  test::write_bytes(file, "the work of yesterday");
  // The file is written beside its place first: here that place cannot be written.
  std::filesystem::create_directory(path("kept.vel.new"));
  const std::filesystem::path no_folder = path("missing") / "new.vel";
  for (const std::filesystem::path& target : {file, no_folder}) {
    t.dialogs.forget();
    t.dialogs.answer_file(target.string());
    t.dialogs.answer_message(ui::MsgAnswer::Yes);
    Save_Score_File(app.score_file_context());
    const std::vector<std::string> messages = t.dialogs.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Unable to save the score as " + target.string() +
                                   ".\rThe folder may be read-only or the disk full; no file was changed.");
    EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(app.Form1.caption(), "Notation - Untitled");
  }
  EXPECT_EQ(test::file_bytes(file), "the work of yesterday");
  EXPECT_FALSE(std::filesystem::exists(no_folder));
}

// A score its own reader would refuse is never written: Save says why before it asks for a name,
// and the file that was there stays as it was.
TEST_F(SaveScore, AScoreTheReaderWouldRefuseIsNotSavedAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  };
  const Case cases[] = {
      {"one page more than a score file loads",
       [&] { test::make_empty_score(app, 1, 20, test::kLimitScorePages); },
       "The score would be too large to load again."},
      {"more events than a score file numbers", [&] { app.score.Last_Event_Id = kMaxScoreFileEventId + 1; },
       "The score would hold more events than a score file can number."},
      {"an event past the end of its beat",
       [&] {
         test::make_empty_score(app, 1, 20);
         test::add_event(app, 0, 0, 2,
                         ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Ticks = 65, .Value = 60});
       },
       "An event in bar 2 of stave 1 would stand on tick 65, beyond its beat."},
  };
  const std::filesystem::path file = path("kept.vel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::build_rich_score(app);
    c.make();
    test::write_bytes(file, "the work of yesterday");
    t.dialogs.forget();
    t.dialogs.answer_file(file.string());
    t.dialogs.answer_message(ui::MsgAnswer::Yes);
    EXPECT_FALSE(Save_Score_File(app.score_file_context()));
    EXPECT_EQ(t.dialogs.messages(),
              std::vector<std::string>{"Unable to save the score.\r" + c.reason + "\rNo file was changed."});
    ASSERT_EQ(t.dialogs.asked().size(), 1u) << "no name is asked for";
    EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(test::file_bytes(file), "the work of yesterday");
    EXPECT_EQ(app.Form1.caption(), "Notation - Untitled");
  }
}

TEST_F(SaveScore, LyricsLoseTheirDoubleQuotesInTheScoreTooTextsAndNamesKeepThem) {
  app.score.Lyric_Text(1, 3) = "\"Ah\" vous";
  app.score.Text_Strings(5) = "\"dolce\"";
  app.Form3.Combo3.insert_item(0, "\"Lead\"");
  app.Form3.Combo3.remove_item(1);
  t.dialogs.answer_file(path("quotes.vel").string());
  Save_Score_File(app.score_file_context());
  const std::string file = test::file_bytes(path("quotes.vel"));
  EXPECT_NE(file.find(",\"Ah vous\","), std::string::npos);
  EXPECT_NE(file.find(",\"dolce\","), std::string::npos);
  EXPECT_NE(file.find(",\"Lead\","), std::string::npos);
  EXPECT_EQ(app.score.Lyric_Text(1, 3), "Ah vous");
  EXPECT_EQ(app.score.Text_Strings(5), "\"dolce\"");
  EXPECT_EQ(app.Form3.Combo3.list(0), "\"Lead\"");
}

// Only a score that reached its file counts as saved: the next Load or Exit has nothing to ask.
TEST_F(SaveScore, OnlyAWrittenFileClearsTheUnsavedChanges) {
  test::write_bytes(path("there.vel"), "kept");
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<ui::MsgAnswer> replace;  // the answer to "File Exists!  Replace?", when asked
    bool changed_after;
  } cases[] = {
      {"written", path("new.vel").string(), std::nullopt, false},
      {"replaced", path("there.vel").string(), ui::MsgAnswer::Yes, false},
      {"dialog cancelled", std::nullopt, std::nullopt, true},
      {"replacement declined", path("there.vel").string(), ui::MsgAnswer::No, true},
      {"folder missing", (t.folder / "missing" / "new.vel").string(), std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.dialogs.forget();
    app.reg.Score_Changed = true;
    t.dialogs.answer_file(c.file);
    if (c.replace) t.dialogs.answer_message(*c.replace);
    EXPECT_EQ(Save_Score_File(app.score_file_context()), !c.changed_after);
    EXPECT_EQ(app.reg.Score_Changed, c.changed_after);
  }
}

TEST_F(SaveScore, SavingTwiceGivesTheSameBytes) {
  t.dialogs.answer_file(path("one.vel").string());
  Save_Score_File(app.score_file_context());
  t.dialogs.answer_file(path("two.vel").string());
  Save_Score_File(app.score_file_context());
  EXPECT_EQ(test::file_bytes(path("one.vel")), test::file_bytes(path("two.vel")));
}

}  // namespace
}  // namespace vellora

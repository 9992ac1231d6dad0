/*
 * Drives Save_Score_File through a TestApp whose dialogs are answered in advance, then checks what
 * reached the disk, what the user was told and what the session holds afterwards. A test queues
 * the answers, calls Save and inspects the file bytes, the recorded dialogs, File_Path, the window
 * caption and the Score_Changed flag. The expected bytes come from write_score_file, and
 * read_score_file serves as judge of what a saved file may hold: what the reader refuses, Save
 * must refuse in the same words, and what lies exactly on a limit must survive the round trip.
 * Answers have to be queued before the call, and tests that loop over cases reset the dialogs or
 * the score between rounds.
 */
#include "scorefile/save_score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "score_file_fixture.h"
#include "scorefile/score_file.h"
#include "support/file_size_limit.h"
#include "support/score_at_file_limit.h"

namespace vellora {
namespace {

// Starts each test from a filled score with non-default settings, so that a saved file has content
// to compare. Tests that need exact positions or limits replace the score with an empty one first.
class SaveScore : public ::testing::Test {
 protected:
  SaveScore() {
    test::build_rich_score(app);
    test::set_rich_settings(app);
    // A known caption lets a test prove that a cancelled, declined or failed save left the title
    // alone, since a successful save puts the file's path there.
    app.notation_window.set_caption("Notation - Untitled");
  }
  std::filesystem::path path(const std::string& name) const { return t.folder / name; }
  // Runs the writer directly on the score and settings as they stand at the moment of the call, so
  // the comparison checks that Save puts the writer's bytes on disk unchanged. It does not check
  // the format itself.
  std::string expected_file() const {
    return write_score_file(app.score, score_file_settings(app.score_file_context()));
  }

  // Must be declared before app: members are initialised in declaration order, and app refers into
  // this object.
  test::TestApp t;
  Application& app = t.app;
};

TEST_F(SaveScore, ANameWithoutExtensionIsSavedWithVel) {
  // A name left from an earlier score, which the save has to overwrite: for the answer "song" the
  // path, the caption and the dialog must all end up with the completed name "song.vel".
  app.main_frame.file_dialog.file_name = "/music/last.vel";
  t.dialogs.answer_file(path("song").string());
  Save_Score_File(app.score_file_context());
  const std::string saved = path("song.vel").string();
  EXPECT_EQ(test::file_bytes(saved), expected_file());
  EXPECT_EQ(app.main_frame.File_Path, saved);
  EXPECT_EQ(app.notation_window.caption(), "Notation - " + saved);
  EXPECT_EQ(app.main_frame.file_dialog.file_name, saved);
  EXPECT_EQ(app.main_frame.file_dialog.initial_dir, t.folder.string() + "/");
  // The file dialog is the sole question, because song.vel does not exist yet and there is nothing
  // to replace.
  ASSERT_EQ(t.dialogs.asked().size(), 1u);
  EXPECT_EQ(t.dialogs.asked()[0].kind, ui::DialogKind::SaveFile);
  EXPECT_EQ(t.dialogs.asked()[0].text, "Save Vellora File");
  EXPECT_EQ(t.dialogs.asked()[0].title, "Vellora Files (*.vel)|*.vel");
}

// Covers the name proposed before the user answers. An extension is what follows a dot in the last
// path component: "/my.music/piece.nif" becomes "/my.music/piece.vel", while "/my.music/piece" has
// its dot in the folder and counts as having none.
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
      // No file yet: no name is proposed, never that of a score before.
      {"", "", ""},
  };
  for (const Case& c : cases) {
    app.main_frame.File_Path = c.file_path;
    app.main_frame.file_dialog.file_name = "/last/kept.vel";
    // An empty optional stands for Cancel. The proposal has by then been stored in File_Path, so
    // "/music/piece.mid" reads "/music/piece.vel" afterwards although nothing was saved; the
    // caption does not follow.
    t.dialogs.answer_file(std::nullopt);
    Save_Score_File(app.score_file_context());
    EXPECT_EQ(app.main_frame.file_dialog.file_name, c.proposed) << c.file_path;
    EXPECT_EQ(app.main_frame.File_Path, c.path_after) << c.file_path;
    EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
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
  EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  // The chosen name is kept even though the replacement was declined, so File_Path alone does not
  // tell whether a save took place; the caption does.
  EXPECT_EQ(app.main_frame.File_Path, file.string());
  // The dialogs are recorded in order: index 0 is the file dialog and index 1 the question about
  // replacing.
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
  EXPECT_EQ(app.notation_window.caption(), "Notation - " + file.string());
}

// Each failure must name its cause, leave the old contents and permissions in place and leave no
// partial or temporary file behind.
TEST_F(SaveScore, AFailedSaveSaysWhyAndLeavesTheOldFileAsItWas) {
  const std::filesystem::path file = path("kept.vel");
  test::write_bytes(file, "the work of yesterday");
  // A file made read-only, which a save could rename its new file over all the same.
  const std::filesystem::path read_only = path("read-only.vel");
  test::write_bytes(read_only, "the work of the day before");
  ASSERT_EQ(::chmod(read_only.c_str(), 0444), 0);
  // The limit is asked of the folder's own file system because it varies. With a limit of 255 the
  // name built below has 252 letters plus the four characters of ".vel", 256 in all, one too many.
  const long longest = ::pathconf(t.folder.c_str(), _PC_NAME_MAX);
  // Counts the directory entries. Comparing the count before and after catches a temporary file
  // that a failed save forgot to remove, which the checks on the two named files would miss.
  const auto folder_size = [&] { return std::distance(std::filesystem::directory_iterator(t.folder), {}); };
  const auto files_before = folder_size();
  struct Case {
    std::filesystem::path target;
    const char* cause;
    // Cases that do not concern the size of the file leave it unlimited.
    rlim_t file_size_limit = RLIM_INFINITY;
  };
  const Case cases[] = {
      // A write that fails half-way, as on a full disk.
      {file, "The file would be larger than the system allows", 8},
      {path("missing") / "new.vel", "The folder does not exist"},
      {path(std::string(static_cast<size_t>(longest) - 3, 'n') + ".vel"),
       "The name is longer than the file system allows"},
      {read_only, "The file is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    t.dialogs.forget();
    t.dialogs.answer_file(c.target.string());
    // Queued for every case, though the question arises just where the target already exists. For
    // the same reason the failure is looked up as the last message below, not as the first.
    t.dialogs.answer_message(ui::MsgAnswer::Yes);
    {
      // The inner block confines the limit to the save itself, so it is lifted before the checks
      // and the next case run.
      const test::FileSizeLimit limit(c.file_size_limit);
      EXPECT_FALSE(Save_Score_File(app.score_file_context()));
    }
    const std::vector<std::string> messages = t.dialogs.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Unable to save the score as " + c.target.string() + ".\r" + c.cause +
                                   "; no file was changed.");
    EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  }
  EXPECT_EQ(test::file_bytes(file), "the work of yesterday");
  EXPECT_EQ(test::file_bytes(read_only), "the work of the day before");
  struct stat status {};
  ASSERT_EQ(::stat(read_only.c_str(), &status), 0);
  // The mask drops the file type bits and keeps the permission bits, so a save that replaced the
  // file or loosened its mode would show here.
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  EXPECT_EQ(folder_size(), files_before);
}

// A score its own reader would refuse is never written: Save says why before it asks for a name,
// and the file that was there stays as it was.
TEST_F(SaveScore, AScoreTheReaderWouldRefuseIsNotSavedAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  };
  // The changes are stored as functions because the loop rebuilds the score before each case;
  // applied here, they would be lost in that rebuild.
  const Case cases[] = {
      {"one page more than a score file loads",
       [&] { test::make_empty_score(app, 1, 20, test::kLimitScorePages); },
       "The score would be too large to load again."},
      {"more events than a score file numbers", [&] { app.score.Last_Event_Id = kMaxScoreFileEventId + 1; },
       "The score would hold more events than a score file can number."},
  };
  const std::filesystem::path file = path("kept.vel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::build_rich_score(app);
    c.make();
    test::write_bytes(file, "the work of yesterday");
    t.dialogs.forget();
    // These answers should stay unused. They are there so that a save which wrongly went ahead
    // would reach the file and be caught by the comparison of its contents.
    t.dialogs.answer_file(file.string());
    t.dialogs.answer_message(ui::MsgAnswer::Yes);
    EXPECT_FALSE(Save_Score_File(app.score_file_context()));
    EXPECT_EQ(t.dialogs.messages(),
              std::vector<std::string>{"Unable to save the score.\r" + c.reason + "\rNo file was changed."});
    // The one dialog is the refusal itself: the score is checked before the file dialog opens.
    ASSERT_EQ(t.dialogs.asked().size(), 1u) << "no name is asked for";
    EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(test::file_bytes(file), "the work of yesterday");
    EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  }
}

// Every value Load refuses, Save refuses first, with the words Load would use for the file it
// would have written: the item that holds it, where it stands in the score, and why.
TEST_F(SaveScore, AScoreHoldingAValueLoadRefusesIsNotSavedAndSaysWhatLoadWouldSay) {
  // One stave of 20 bars: bar 1 opens with clef, key and time; the event of each case is the
  // only one of bar 2.
  const auto event = [&](ScoreEvent e) { return [this, e] { test::add_event(app, 0, 0, 2, e); }; };
  // Stays valid while the score is emptied between cases, since it refers to the application's own
  // tables; the functions below change the score through it when they are run.
  ScoreTables& s = app.score;
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* refusal;  // the reader's words, after the item's number
  };
  // Most cases sit one step outside a limit, and the expected text repeats the offending value.
  // The time word 0x8000 is reported as 32768, where 0x7FFF is still accepted; a note with the bit
  // 0x40 gives the kind 1 + 64 = 65. The start tick goes two past 2^53 because a double cannot
  // hold 2^53 + 1. Positions in the text count from 1, while the page and stave arguments count
  // from 0.
  const Case cases[] = {
      {"a marker of a note's kind with a hairpin's value", event({.Kind = EventKind::Note, .Value = 130}),
       " (value, page 1, stave 1, bar 2, slot 1) is out of range: 130."},
      {"a rest below the lowest value", event({.Kind = EventKind::Rest, .Value = -1}),
       " (value, page 1, stave 1, bar 2, slot 1) is out of range: -1."},
      {"a chord note above the rest's value", event({.Kind = EventKind::ChordNote, .Value = RestValue + 1}),
       " (value, page 1, stave 1, bar 2, slot 1) is out of range: 129."},
      {"a clef beyond the bass clef", event({.Kind = EventKind::Clef, .Value = ClefCode::Bass + 1}),
       " (value, page 1, stave 1, bar 2, slot 1) is out of range: 4."},
      {"a clef change before the treble clef", event({.Kind = EventKind::ClefChange, .Value = -1}),
       " (value, page 1, stave 1, bar 2, slot 1) is out of range: -1."},
      {"a key of eight sharps", event({.Kind = EventKind::KeySig, .Value = 8}),
       " (value, page 1, stave 1, bar 2, slot 1) is out of range: 8."},
      {"a time word beyond 16 bits", event({.Kind = EventKind::TimeSig, .Value = 0x8000}),
       " (value, page 1, stave 1, bar 2, slot 1) is out of range: 32768."},
      {"an empty kind counted in its bar", event({.Kind = EventKind::Empty}),
       " (kind, page 1, stave 1, bar 2, slot 1) is not a kind of event: 0."},
      {"a kind beyond the last", event({.Kind = EventKind::SystemMark + 1}),
       " (kind, page 1, stave 1, bar 2, slot 1) is not a kind of event: 30."},
      {"a kind with a bit beyond the highlight", event({.Kind = EventKind::Note | 0x40}),
       " (kind, page 1, stave 1, bar 2, slot 1) is not a kind of event: 65."},
      {"a negative kind", event({.Kind = -1}),
       " (kind, page 1, stave 1, bar 2, slot 1) is out of range: -1."},
      {"a beat before the bar", event({.Kind = EventKind::Note, .Beat = -1, .Value = 60}),
       " (beat, page 1, stave 1, bar 2, slot 1) is out of range: -1."},
      {"a tick past the end of its beat",
       event({.Kind = EventKind::Note, .Beat = 1, .Ticks = 65, .Value = 60}),
       " (tick, page 1, stave 1, bar 2, slot 1) is out of range: 65."},
      {"a negative tick", event({.Kind = EventKind::Note, .Beat = 1, .Ticks = -1, .Value = 60}),
       " (tick, page 1, stave 1, bar 2, slot 1) is out of range: -1."},
      {"a duration with no decimal",
       event({.Kind = EventKind::Note, .Value = 60, .Duration = std::numeric_limits<float>::infinity()}),
       " (duration, page 1, stave 1, bar 2, slot 1) is out of range."},
      {"an expression beyond the text table",
       event({.Kind = EventKind::Expression, .GlyphChar = kTextStringCount}),
       " (text index, page 1, stave 1, bar 2, slot 1) is out of range: 1001."},
      {"a rehearsal mark before the text table", event({.Kind = EventKind::RehearsalMark, .GlyphChar = -1}),
       " (text index, page 1, stave 1, bar 2, slot 1) is out of range: -1."},
      {"an event numbered beyond a file's numbers",
       [&] {
         // add_event returns the stored event, so its number can be overwritten after it has been
         // placed. The refusal shows 4194304, which makes 4194303 the highest number a file may
         // use.
         test::add_event(app, 0, 0, 2, {.Kind = EventKind::Note, .Value = 60}).EventId =
             kMaxScoreFileEventId + 1;
       },
       " (event id, page 1, stave 1, bar 2, slot 1) is out of range: 4194304."},
      {"a negative count of events", [&] { s.count(0, 0, 3) = -1; },
       " (event count, page 1, stave 1, bar 3) is out of range: -1."},
      {"a bar record's key of eight flats", [&] { s.Bar_Table(2).Key = -8; },
       " (key, bar record 2) is out of range: -8."},
      {"a bar record's time word beyond 16 bits", [&] { s.Bar_Table(3).TimeSig = 0x8000; },
       " (time signature, bar record 3) is out of range: 32768."},
      {"a bar record's start beyond the ticks a file keeps",
       [&] { s.Bar_Table(4).StartTick = (1LL << 53) + 2; },
       " (start tick, bar record 4) is out of range: 9.00719925474099e+15."},
      {"a stave opening with no clef", [&] { s.stave_header(0, 0).Kind = -1; },
       " (clef, page 1, stave 1) is out of range: -1."},
      {"a stave opening with eight sharps", [&] { s.stave_header(0, 0).Beat = 8; },
       " (key, page 1, stave 1) is out of range: 8."},
      {"a stave opening with a negative time word", [&] { s.stave_header(0, 0).Ticks = -1; },
       " (time signature, page 1, stave 1) is out of range: -1."},
  };
  // Refusals of the score as a whole, in the reader's words.
  const Case numbering_cases[] = {
      {"one number given to two events",
       [&] {
         // The first event added to a fresh score receives the number 1, which is why the message
         // names 1. The second event, in another bar, is then given the same number.
         const int32_t first = test::add_event(app, 0, 0, 2, {.Kind = EventKind::Note, .Value = 60}).EventId;
         test::add_event(app, 0, 0, 4, {.Kind = EventKind::Note, .Value = 62}).EventId = first;
       },
       "It gives the event number 1 to two events."},
      {"events without a number beyond the numbers left",
       [&] {
         // The highest number is taken, the second event has 0, meaning none yet, and the counter
         // stands at the end, so no number is left to hand out.
         test::add_event(app, 0, 0, 2, {.Kind = EventKind::Note, .Value = 60}).EventId = kMaxScoreFileEventId;
         test::add_event(app, 0, 0, 3, {.Kind = EventKind::Note, .Value = 62}).EventId = 0;
         s.Last_Event_Id = kMaxScoreFileEventId;
       },
       "It holds more events than this program can number."},
  };
  const std::filesystem::path file = path("kept.vel");
  // Takes the reader's own message as the standard instead of a second copy of its rules. With
  // numbered_item the refusal follows "Item" and a number that the table leaves out; without it
  // the refusal is the whole reason.
  const auto expect_refused_as_load_refuses = [&](const Case& c, bool numbered_item) {
    SCOPED_TRACE(c.what);
    test::make_empty_score(app, 1, 20);
    c.make();
    // What Load says of the file that would be written; a value that has no decimal form cannot
    // be written at all, and Save names it as Load names a number beyond its field.
    std::optional<std::string> load_says;
    try {
      // The write goes around Save and its checks, so that a bad value gets as far as the reader.
      // If neither call throws, the case no longer describes a refused score and the test fails.
      read_score_file(write_score_file(app.score, score_file_settings(app.score_file_context())));
      ADD_FAILURE() << "the reader takes the file";
    } catch (const ScoreFileError& error) {
      load_says = error.what();
    } catch (const Failure&) {
      EXPECT_NE(std::string(c.refusal).find("(duration"), std::string::npos)
          << "only a duration has no decimal";
    }
    test::write_bytes(file, "the work of yesterday");
    t.dialogs.forget();
    t.dialogs.answer_file(file.string());
    t.dialogs.answer_message(ui::MsgAnswer::Yes);
    EXPECT_FALSE(Save_Score_File(app.score_file_context()));
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    const std::string said = t.dialogs.messages()[0];
    // Empty for the infinite duration, where no file text exists to load; that case is covered by
    // the check on the ending of the message further down.
    if (load_says) {
      EXPECT_EQ(said, "Unable to save the score.\r" + *load_says + "\rNo file was changed.");
    }
    // Cuts off the closing sentence so that the reason ends with the reader's words and can be
    // matched with ends_with, whatever item number precedes them.
    const std::string reason = said.substr(0, said.rfind("\rNo file was changed."));
    if (numbered_item) {
      EXPECT_TRUE(reason.starts_with("Unable to save the score.\rItem ")) << said;
      EXPECT_TRUE(reason.ends_with(c.refusal)) << said;
    } else {
      EXPECT_TRUE(reason.starts_with(std::string("Unable to save the score.\r") + c.refusal)) << said;
    }
    EXPECT_EQ(t.dialogs.asked().size(), 1u) << "no name is asked for";
    EXPECT_EQ(test::file_bytes(file), "the work of yesterday");
  };
  for (const Case& c : cases) expect_refused_as_load_refuses(c, true);
  for (const Case& c : numbering_cases) expect_refused_as_load_refuses(c, false);
}

// The other side of the same rule: a score holding every value at the edge of what a file may
// hold is saved, and loads back as it was.
TEST_F(SaveScore, AScoreAtEveryLimitOfAFileIsSavedAndLoadsBackAsItWas) {
  test::make_empty_score(app, 2, 20);
  ScoreTables& s = app.score;
  // A stave header reuses the event fields: Kind holds the clef, Beat the key and Ticks the time
  // word.
  s.stave_header(0, 0) = {.Kind = ClefCode::Bass, .Beat = -7, .Ticks = 0};
  s.stave_header(0, 1) = {.Kind = ClefCode::Treble, .Beat = 7, .Ticks = 0x7FFF};
  // 2^53 is the bound up to which a double holds every whole number exactly; the refused case
  // above lies just beyond it. Both signs are tried here, together with the extreme keys 7 and -7.
  s.Bar_Table(1) = BarInfo{0x7FFF, 120, 1LL << 53, 7};
  s.Bar_Table(2) = BarInfo{0, 120, -(1LL << 53), -7};
  // The largest finite float still has a decimal form, unlike the infinity refused above.
  constexpr float kLargest = std::numeric_limits<float>::max();
  // Counterpart of the refused table: tick 64 passes where 65 fails, and RestValue passes where
  // RestValue + 1 fails. Ties may hold the full 32-bit range in Value and GlyphChar, as these are
  // not checked against a note or text range.
  const ScoreEvent at_limits[] = {
      {.Kind = EventKind::Note, .Value = 0},
      {.Kind = EventKind::Note, .Beat = INT16_MAX, .Ticks = 64, .Value = RestValue, .Duration = kLargest},
      {.Kind = EventKind::Rest, .Value = RestValue, .Duration = -kLargest},
      {.Kind = EventKind::Overflow, .Value = RestValue},
      {.Kind = EventKind::ChordNote, .Value = 0},
      {.Kind = EventKind::AddedNote, .Value = RestValue},
      {.Kind = EventKind::Clef, .Value = ClefCode::Treble},
      {.Kind = EventKind::ClefChange, .Value = ClefCode::Bass},
      {.Kind = EventKind::KeySig, .Value = -7},
      {.Kind = EventKind::KeySig, .Value = 7},
      {.Kind = EventKind::TimeSig, .Value = 0},
      {.Kind = EventKind::TimeSig, .Value = 0x7FFF},
      {.Kind = EventKind::Expression, .GlyphChar = 0},
      {.Kind = EventKind::Fingering, .GlyphChar = kTextStringCount - 1},
      {.Kind = EventKind::RehearsalMark, .GlyphChar = kTextStringCount - 1},
      {.Kind = EventKind::SystemMark},
      {.Kind = EventKind::TieSlurStart, .Value = INT32_MAX, .GlyphChar = INT32_MIN},
      {.Kind = EventKind::TieSlurEnd, .Value = INT32_MIN, .GlyphChar = INT32_MAX},
  };
  int n = 0;
  for (const ScoreEvent& e : at_limits) {
    // Spreads the events over both staves and bars 2 to 9. Event 0 goes to stave 0, bar 2, event 1
    // to stave 1, bar 3, and event 8 returns to stave 0, bar 2, so several bars hold more than one
    // event. Bar 10 remains free for the note with the highest number.
    test::add_event(app, 0, n % 2, 2 + n % 8, e);
    ++n;
  }
  test::add_event(app, 0, 1, 10, {.Kind = EventKind::Note, .Value = 60}).EventId = kMaxScoreFileEventId;
  // Keeps the counter level with the highest number in use, as that note was numbered by hand.
  s.Last_Event_Id = kMaxScoreFileEventId;
  // Copied before the save because Save may edit the score, as it does with quotes in lyrics; the
  // loaded tables are thus compared with what was there beforehand.
  const ScoreTables saved = s;

  const std::filesystem::path file = path("limits.vel");
  t.dialogs.answer_file(file.string());
  ASSERT_TRUE(Save_Score_File(app.score_file_context()))
      << (t.dialogs.messages().empty() ? "" : t.dialogs.messages().back());
  const ScoreFileContents back = read_score_file(test::file_bytes(file));
  test::expect_same_tables(saved, back.score);
}

// In the file all three strings stand between a single pair of quotes. The difference lies in the
// session: after the save the lyric has lost its own quotes for good, while the text and the stave
// name still have theirs.
TEST_F(SaveScore, LyricsLoseTheirDoubleQuotesInTheScoreTooTextsAndNamesKeepThem) {
  app.score.Lyric_Text(1, 3) = "\"Ah\" vous";
  app.score.Text_Strings(5) = "\"dolce\"";
  // Inserting at 0 pushes the former first name to index 1, and removing that one completes the
  // replacement with the number of names unchanged.
  app.settings_dialog.staff_name_box.insert_item(0, "\"Lead\"");
  app.settings_dialog.staff_name_box.remove_item(1);
  t.dialogs.answer_file(path("quotes.vel").string());
  Save_Score_File(app.score_file_context());
  const std::string file = test::file_bytes(path("quotes.vel"));
  EXPECT_NE(file.find(",\"Ah vous\","), std::string::npos);
  EXPECT_NE(file.find(",\"dolce\","), std::string::npos);
  EXPECT_NE(file.find(",\"Lead\","), std::string::npos);
  EXPECT_EQ(app.score.Lyric_Text(1, 3), "Ah vous");
  EXPECT_EQ(app.score.Text_Strings(5), "\"dolce\"");
  EXPECT_EQ(app.settings_dialog.staff_name_box.list(0), "\"Lead\"");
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
    // Set again for every case, since a successful save clears it and the next case would
    // otherwise start out clean.
    app.reg.Score_Changed = true;
    t.dialogs.answer_file(c.file);
    if (c.replace) t.dialogs.answer_message(*c.replace);
    // The return value must agree with the flag: true exactly when the changes no longer count as
    // unsaved. Cancelling and declining therefore return false, just as a failed write does.
    EXPECT_EQ(Save_Score_File(app.score_file_context()), !c.changed_after);
    EXPECT_EQ(app.reg.Score_Changed, c.changed_after);
  }
}

// The second save starts from what the first left behind, such as the new path and the stripped
// lyrics. Equal bytes show that neither these nor the file's name find their way into the
// contents.
TEST_F(SaveScore, SavingTwiceGivesTheSameBytes) {
  t.dialogs.answer_file(path("one.vel").string());
  Save_Score_File(app.score_file_context());
  t.dialogs.answer_file(path("two.vel").string());
  Save_Score_File(app.score_file_context());
  EXPECT_EQ(test::file_bytes(path("one.vel")), test::file_bytes(path("two.vel")));
}

// The event selected when the score is saved is highlighted in the score (here a note in bar 3 of
// the second page). The selection is the session's: the file holds the
// event without the mark, and the session keeps it selected.
TEST_F(SaveScore, TheSelectedEventIsSavedWithoutItsHighlight) {
  // Works on the live score and on the loaded one. The declared return type follows the constness
  // of the tables and lets the final nullptr convert to the same pointer type. The search goes
  // through kind_code(), so it finds the note with or without the highlight.
  const auto selected_note = [](auto& s) -> decltype(&s.event(1, 0, 3, 1)) {
    for (int slot = 1; slot <= s.count(1, 0, 3); ++slot)
      if (s.event(1, 0, 3, slot).kind_code() == EventKind::Note && s.event(1, 0, 3, slot).Value == 64)
        return &s.event(1, 0, 3, slot);
    return nullptr;
  };
  ScoreEvent* note = selected_note(app.score);
  ASSERT_NE(note, nullptr);
  note->Kind = EventKind::Note | KindHighlight;

  t.dialogs.answer_file(path("selected.vel").string());
  ASSERT_TRUE(Save_Score_File(app.score_file_context()));
  EXPECT_EQ(selected_note(app.score)->Kind, EventKind::Note | KindHighlight);
  const ScoreFileContents back = read_score_file(test::file_bytes(path("selected.vel")));
  ASSERT_NE(selected_note(back.score), nullptr);
  // Compares the raw Kind, highlight bit included; kind_code() would hide a mark that had been
  // written to the file.
  EXPECT_EQ(selected_note(back.score)->Kind, EventKind::Note);
}

}  // namespace
}  // namespace vellora

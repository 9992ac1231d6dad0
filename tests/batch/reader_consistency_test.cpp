// Every fixture the readers take, opened through the program's commands, leaves a score whose
// tables agree with each other and that the score file takes back: the standard the fuzz targets
// hold every input to.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "batch/batch_session.h"
#include "niff/niff_file.h"
#include "niff/niff_scores.h"
#include "scorefile/score_file_limits.h"
#include "support/score_consistency.h"
#include "support/smf_builder.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "support/translated_bars.h"

namespace vellora::batch {
namespace {

TEST(ReaderConsistency, EveryFixtureTakenLeavesAConsistentScoreThatLoadsBackTheSame) {
  const char* fixtures[] = {
      "midi/minuet.mid",
      "midi/chorale.mid",
      "midi/triplets.mid",
      "niff/melody.nif",
      "niff/piano.nif",
      "niff/changes.nif",
      "niff/bar_lines.nif",
      "niff/marks.nif",
      // Its clef on page 1 carries an event id: the page the import appends copies the clef, and
      // the copy once carried the same id.
      "faults/niff-second-page-copies-an-event-id.nif",
      "scorefile/spans.vel",
      "scorefile/spans.txt",
      "braille_music/two_staves.txt",
      "braille_layout/section_piece.txt",
  };
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    BatchSession session;
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_TRUE(
        session.run({"open", vellora::test::test_data_folder().string() + "/" + fixture}, out, errors))
        << errors.str();
    const ScoreTables& score = session.app().app.score;
    EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
    EXPECT_EQ(score_file_refusal(score), std::nullopt);

    const ScoreTables taken = score;
    const std::string saved = (session.app().folder / "saved.vel").string();
    const std::string again = (session.app().folder / "again.vel").string();
    ASSERT_TRUE(session.run({"save", saved, "open", saved, "save", again}, out, errors)) << errors.str();
    EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
    EXPECT_TRUE(score.Score == taken.Score);
    EXPECT_EQ(test::file_bytes(again), test::file_bytes(saved));
  }
}

// File > Load > `command` (Midi or Niff) of `file` over an open score, the file refused: the score
// stays as it was. What the refusal said is left in the dialogs for the caller.
void refused_over_an_open_score(BatchSession& session, const std::string& file, const char* command) {
  std::ostringstream out;
  std::ostringstream errors;
  const std::string open_score = vellora::test::test_data_folder().string() + "/scorefile/spans.vel";
  ASSERT_TRUE(session.run({"open", open_score}, out, errors)) << errors.str();
  const ScoreTables& score = session.app().app.score;
  const ScoreTables before = score;
  session.app().dialogs.forget();
  session.app().dialogs.answer_file(file);
  session.app().app.main_frame.find_menu("File")->find("Load")->find(command)->click();
  EXPECT_EQ(test::score_difference(before, score), std::nullopt);
}

// `file`, a score of `staves` staves of a semibreve in every one of `bars` bars, opened whole: the
// last bar of every stave holds its note, and the score is consistent and one the score file takes.
void opened_whole(BatchSession& session, const std::string& file, int staves, int bars) {
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", file}, out, errors)) << errors.str();
  const ScoreTables& score = session.app().app.score;
  ASSERT_EQ(score.Staves_Per_System, staves);
  const int per_page = score.Bars_Per_Page();
  const int last_page = (bars - 1) / per_page;
  for (int stave = 0; stave < staves; ++stave)
    EXPECT_GT(score.count(last_page, stave, bars - last_page * per_page), 0) << stave;
  EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
  EXPECT_EQ(score_file_refusal(score), std::nullopt);
}

// The open score saved and opened again: the same score, as consistent.
void loads_back_the_same(BatchSession& session) {
  std::ostringstream out;
  std::ostringstream errors;
  const ScoreTables& score = session.app().app.score;
  const ScoreTables taken = score;
  const std::string saved = (session.app().folder / "saved.vel").string();
  ASSERT_TRUE(session.run({"save", saved, "open", saved}, out, errors)) << errors.str();
  EXPECT_TRUE(score.Score == taken.Score);
  EXPECT_TRUE(score.Bar_Table == taken.Bar_Table);
  EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
}

// A MIDI file of `staves` note tracks, each a semibreve in every one of `bars` bars of 4/4.
std::string write_semibreves(const std::filesystem::path& folder, int staves, int bars) {
  test::SmfFile file;  // 480 ticks a crotchet
  file.track().time_signature(0, 4, 2).end(0);
  for (int stave = 0; stave < staves; ++stave) {
    test::SmfTrack& track = file.track();
    for (int bar = 0; bar < bars; ++bar) track.note_on(0, 0, 60 + stave, 64).note_off(4 * 480, 0, 60 + stave);
    track.end(0);
  }
  const std::vector<uint8_t> bytes = file.bytes();
  const std::filesystem::path path = folder / "largest.mid";
  test::write_bytes(path, std::string(bytes.begin(), bytes.end()));
  return path.string();
}

// The largest scores the MIDI import takes, and one bar more, through the program's command: the
// largest saves and loads back the same, the larger is refused before the score changes.
//  - Sixteen staves, the most the import makes, take two bars a stave on each page: a score file
//    holds 2,491 pages of them. (The score at that limit takes too long under the sanitizers to
//    save and load here; sixteen staves of a few bars stand for it.)
//  - One stave: bars are counted in 16 bits.
TEST(ReaderConsistency, TheLargestScoresTheMidiImportTakesSaveAndLoadBack) {
  struct Case {
    int staves, bars;
    const char* refusal;  // nothing when taken
  };
  const Case cases[] = {
      {16, 12, nullptr},
      {16, 4982, "This MIDI File would make a score too large to save and load again. "},
      {1, 32766, nullptr},
      {1, 32767, "This MIDI File has too many bars. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.staves << " staves, " << c.bars << " bars");
    BatchSession session;
    const std::string file = write_semibreves(session.app().folder, c.staves, c.bars);
    if (c.refusal != nullptr) {
      ASSERT_NO_FATAL_FAILURE(refused_over_an_open_score(session, file, "Midi"));
      EXPECT_EQ(session.app().dialogs.messages(),
                std::vector<std::string>{std::string("LOAD ERROR\r") + c.refusal +
                                         "\rUnable to continue Loading \r"});
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(opened_whole(session, file, c.staves, c.bars));
    ASSERT_NO_FATAL_FAILURE(loads_back_the_same(session));
  }
}

// A NIFF file of `staves` staves in one system, each a semibreve in every one of `bars` bars of 4/4.
std::string write_niff_semibreves(const std::filesystem::path& folder, int staves, int bars) {
  namespace n = test::niff;
  std::vector<std::string> contents;
  for (int stave = 0; stave < staves; ++stave) {
    std::vector<std::string> stave_chunks;
    for (int bar = 0; bar < bars; ++bar) {
      stave_chunks.push_back(n::measure(bar, 1));
      if (bar == 0) stave_chunks.insert(stave_chunks.end(), {n::time(4, 4), n::clef(1, 2)});
      stave_chunks.insert(stave_chunks.end(),
                          {n::at(0, 1), n::note(stave % 8, 1, 1), n::at(1, 1), n::bar_line(1)});
    }
    contents.push_back(n::staff(stave_chunks));
  }
  const std::filesystem::path path = folder / "largest.nif";
  test::write_bytes(path, n::score({n::part(staves)}, {n::page({n::system(contents)})}));
  return path.string();
}

// The largest scores the NIFF import takes, and one bar more, through the program's command: the
// largest would load again, the larger is refused before the score changes. Sixteen staves, the
// most the import makes, have two bars a page: a score file holds 2,492 pages of 17 x 3 x 33 cells,
// so bar 4,984 is the last. (Saving and loading that score takes too long under the sanitizers;
// sixteen staves of a few bars are saved and loaded back in its place.)
TEST(ReaderConsistency, TheLargestScoresTheNiffImportTakesSaveAndLoadBack) {
  struct Case {
    int staves, bars;
    bool taken, saved;
  };
  const Case cases[] = {
      {16, 2492 * 2, true, false},
      {16, 2492 * 2 + 1, false, false},
      {16, 6, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.staves << " staves, " << c.bars << " bars");
    BatchSession session;
    const std::string file = write_niff_semibreves(session.app().folder, c.staves, c.bars);
    if (!c.taken) {
      ASSERT_NO_FATAL_FAILURE(refused_over_an_open_score(session, file, "Niff"));
      // (The command reads the preferences again first; a test has none.)
      ASSERT_FALSE(session.app().dialogs.messages().empty());
      EXPECT_EQ(session.app().dialogs.messages().back(), kNiffUnreadableText);
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(opened_whole(session, file, c.staves, c.bars));
    const ScoreTables& score = session.app().app.score;
    EXPECT_EQ(score.Last_Page, (c.bars - 1) / score.Bars_Per_Page());
    if (!c.saved) continue;
    ASSERT_NO_FATAL_FAILURE(loads_back_the_same(session));
  }
}

// A score in a time of any note value (four thirds) translates with its sign, saves, opens and
// saves again to the same file, and reads the same: the time a bar is measured in is never lost on
// the way.
TEST(ReaderConsistency, ATimeOfAnyNoteValueSavesAndOpensTheSame) {
  BatchSession session;
  const std::filesystem::path folder = session.app().folder;
  test::write_bytes(folder / "thirds.txt",
                    "time 3/4\nchange 2 time 4/3\nchange 3 time 3/4\nmusic 0\n| C5/4 D5/4 E5/4 | F5/4 G5/4 "
                    "A5/4 B5/4 | C6/2. |\n");
  const std::string first = (folder / "first.vel").string();
  const std::string again = (folder / "again.vel").string();
  std::ostringstream written;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", (folder / "thirds.txt").string(), "translate", "write-bars", "-", "save",
                           first, "open", first, "translate", "write-bars", "-", "save", again},
                          written, errors))
      << errors.str();
  EXPECT_EQ(errors.str(), "");
  const std::vector<std::string> bars = test::bars_by_stave(written.str())[0];
  ASSERT_GE(bars.size(), 3u);
  EXPECT_EQ(bars[1], "#D3 .]\\[W ");
  EXPECT_EQ(bars[2], "#C4 ;N' ");
  // Both translations, one after the other.
  EXPECT_EQ(written.str().substr(written.str().size() / 2),
            written.str().substr(0, written.str().size() / 2));
  EXPECT_EQ(session.app().app.score.Bar_Table(2).TimeSig, time_sig_word(4, 3));
  EXPECT_EQ(test::file_bytes(again), test::file_bytes(first));
}

// An import leaves every stave header with the time of its page's first bar, which a look at the
// stave (the pointer passing over it) takes into it: the first save of an imported score is the
// save after the pointer has passed over every stave, and the one after it is opened again. (The
// pieces keep one clef a stave: a header's clef is the clef in force where the pointer last was.)
TEST(ReaderConsistency, TheFirstSaveOfAnImportIsTheSaveAfterALookAtItsStaves) {
  for (const char* fixture :
       {"midi/minuet.mid", "midi/chorale.mid", "midi/triplets.mid", "niff/melody.nif"}) {
    SCOPED_TRACE(fixture);
    BatchSession session;
    Application& app = session.app().app;
    const std::string first = (session.app().folder / "first.vel").string();
    const std::string looked = (session.app().folder / "looked.vel").string();
    const std::string again = (session.app().folder / "again.vel").string();
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_TRUE(session.run(
        {"open", vellora::test::test_data_folder().string() + "/" + fixture, "save", first}, out, errors))
        << errors.str();
    const ScoreTables& score = app.score;
    for (int page = 0; page <= score.Last_Page; ++page)
      for (int stave = 0; stave < score.Staves_Per_System; ++stave)
        EXPECT_EQ(score.Score(page, stave, 0, 0).Ticks, score.event(page, stave, 1, 3).Value)
            << "page " << page << ", stave " << stave;
    app.notation_window.stave_views.for_each([](int, ui::PictureBox& view) {
      for (const double x : {150.0, 800.0}) view.on_mouse_move(ui::MouseEvent{0, 0, x, 700});
    });
    ASSERT_TRUE(session.run({"save", looked, "open", first, "save", again}, out, errors)) << errors.str();
    EXPECT_TRUE(test::file_bytes(looked) == test::file_bytes(first));
    EXPECT_TRUE(test::file_bytes(again) == test::file_bytes(first));
  }
}

// The check itself: each kind of disagreement between the tables is named.
TEST(ReaderConsistency, TheCheckNamesEachDisagreement) {
  struct Case {
    const char* fault;
    void (*damage)(ScoreTables&);
  };
  const Case cases[] = {
      {"stave count", [](ScoreTables& s) { s.Staves_Per_System = 17; }},
      {"event table is too small", [](ScoreTables& s) { s.Last_Page = 1; }},
      {"bar table ends", [](ScoreTables& s) { s.Bar_Table.redim({3}); }},
      {"count", [](ScoreTables& s) { s.count(0, 1, 2) = static_cast<int16_t>(s.Score.upper(3) + 1); }},
      {"count", [](ScoreTables& s) { s.count(0, 0, 1) = -1; }},
      {"beyond the last issued", [](ScoreTables& s) { s.event(0, 0, 1, 4).EventId = s.Last_Event_Id + 1; }},
      {"has no id", [](ScoreTables& s) { s.event(0, 0, 1, 4).EventId = 0; }},
      {"locator sends", [](ScoreTables& s) { s.Event_Locator(s.event(0, 0, 1, 4).EventId).Slot = 9; }},
      {"event locator does not reach", [](ScoreTables& s) { s.Event_Locator.redim({0}); }},
  };
  test::TestApp t;
  test::make_empty_score(t.app, 2, 8);
  test::add_event(t.app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Value = 60, .Duration = 10});
  ASSERT_EQ(test::score_inconsistency(t.app.score), std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ScoreTables damaged = t.app.score;
    c.damage(damaged);
    const std::optional<std::string> found = test::score_inconsistency(damaged);
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->find(c.fault), std::string::npos) << *found;
    EXPECT_NE(test::score_difference(t.app.score, damaged), std::nullopt);
  }
  EXPECT_EQ(test::score_difference(t.app.score, t.app.score), std::nullopt);
}

}  // namespace
}  // namespace vellora::batch

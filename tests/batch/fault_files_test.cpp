// Files that once crashed, hung or lost work, opened through the program's own commands: each
// gets its message and leaves the score it came with whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "batch/batch_session.h"
#include "scorefile/load_score_file.h"
#include "support/score_consistency.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora::batch {
namespace {

std::string fault_file(const std::string& name) {
  return vellora::test::test_data_folder().string() + "/faults/" + name;
}

// Settings a translation cannot lay out: the Translate command says so and the notes, the
// lyrics and the event ids stay as the file made them.
TEST(FaultFiles, ALayoutWithNoRoomForACellIsRefusedByTranslate) {
  struct Case {
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"lyric-indent-beyond-line-width.txt",  // lyric indent 41
       "The braille lines have no room for the lyrics: 42 cells are needed and the Line Width is 40. A lyric "
       "line begins after the Lyric Indent of 41 cells with a cell of the words. Lower the Lyric Indent or "
       "widen "
       "the Line Width."},
      {"section-line-width-3.txt",  // the music indent and its continuation fill it
       "The braille lines have no room for the music: 6 cells are needed and the Line Width is 3. After the "
       "Music Indent of 2 cells, a measure divided over two lines needs a cell and the music hyphen on its "
       "first "
       "line, and as much on its continuation line, which stands 2 cells further in. Lower the Music Indent "
       "or "
       "widen the Line Width."},
      // Bar over bar on pages of one line, where each page number line would end a page of its own.
      {"page-length-1-endless-pagination.txt",
       "With Braille Page Numbering on, the Page Length must be at least 2: the first line of every page "
       "holds its number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BatchSession session;
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_TRUE(session.run({"open", fault_file(c.file)}, out, errors)) << errors.str();
    const ScoreTables& score = session.app().app.score;
    const ScoreTables before = score;
    ASSERT_TRUE(session.run({"translate"}, out, errors));
    EXPECT_EQ(errors.str(), "message: " + c.message + "\n");
    EXPECT_TRUE(score.Score == before.Score);
    EXPECT_TRUE(score.Lyric_Text == before.Lyric_Text);
    EXPECT_TRUE(score.Event_Locator == before.Event_Locator);
  }
}

// Files a reader refuses, opened over a score: the message names what is wrong and the open
// score stays whole.
//  - A NIFF time slice that starts before its measure would give a negative beat, which the score
//    file refuses.
//  - A NIFF note so far above the staff that its name has no MIDI number: no score holds it.
//  - A score file that gives one event id to two events: links name events by id.
TEST(FaultFiles, FilesTheReadersRefuseLeaveTheOpenScoreWhole) {
  struct Case {
    const char* file;
    std::string errors;
  };
  const std::string niff = fault_file("niff-negative-time-slice.nif");
  const std::string high_note = fault_file("niff-note-above-every-pitch.nif");
  const std::string vel = fault_file("vel-event-id-given-twice.vel");
  const Case cases[] = {
      {"niff-negative-time-slice.nif", niff + ": not imported\nmessage: Unable to read this NIFF File. \r\n"},
      {"niff-note-above-every-pitch.nif",
       high_note + ": not imported\nmessage: Unable to read this NIFF File. \r\n"},
      {"vel-event-id-given-twice.vel",
       vel + ": the score file was not loaded\nmessage: Unable to load the score file " + vel +
           ".\rIt gives the event number 37 to two events.\rThe score that is open has not been changed.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BatchSession session;
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_TRUE(session.run(
        {"open", vellora::test::test_data_folder().string() + "/braille_music/two_staves.txt"}, out, errors))
        << errors.str();
    const ScoreTables before = session.app().app.score;
    EXPECT_FALSE(session.run({"open", fault_file(c.file)}, out, errors));
    EXPECT_EQ(errors.str(), c.errors);
    const ScoreTables& score = session.app().app.score;
    EXPECT_TRUE(score.Score == before.Score);
    EXPECT_TRUE(score.Event_Locator == before.Event_Locator);
    EXPECT_EQ(score.Staves_Per_System, before.Staves_Per_System);
    EXPECT_EQ(test::score_difference(before, score), std::nullopt);
  }
}

// Sixteen staves of 5,100 bars would make a score the score file reader refuses as too large: the
// import refuses the file before the open score changes.
TEST(FaultFiles, AMidiFileTooLargeToSaveAndLoadIsRefusedBeforeTheScoreChanges) {
  BatchSession session;
  std::ostringstream out;
  std::ostringstream errors;
  const std::string file = fault_file("midi-16-staves-5100-bars-unloadable.mid");
  EXPECT_FALSE(session.run({"open", file}, out, errors));
  EXPECT_EQ(errors.str(),
            file +
                ": the MIDI file was not imported\nmessage: LOAD ERROR\rThis MIDI File would make a "
                "score too large to save and load again. \rUnable to continue Loading \r\n");
  const ScoreTables& score = session.app().app.score;
  EXPECT_EQ(score.Staves_Per_System, 1);
  EXPECT_EQ(score.Last_Page, 0);
}

// MIDI files whose bars would make a score larger than the score file takes, or whose few bytes
// reach thousands of bars through a broken delta time, are refused from their bar count and the
// notes of their fullest bar alone, before a page of the score is built: quickly, with their
// message, and the score open before stays exactly as it was.
TEST(FaultFiles, MidiFilesOfTooManyBarsAreRefusedBeforeAPageIsBuilt) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const char* too_large = "This MIDI File would make a score too large to save and load again. ";
  const char* damaged = "This MIDI File is damaged. ";
  const Case cases[] = {
      {"midi-16-staves-5100-bars-unloadable.mid", too_large},
      {"midi-16-staves-32000-bars-slow.mid", too_large},
      {"midi-fuzzer-timeout-20k-bars.mid", too_large},
      {"midi-fuzzer-32000-bars-in-825-bytes.mid", damaged},
      {"midi-fuzzer-800-bars-in-216-bytes.mid", damaged},
      // A chord fills one bar beyond a new score's 32 slots, and every bar takes as many: a small
      // file, or one of many pages, makes a score too large.
      {"midi-128-note-chord-and-a-note-in-bar-1280.mid", too_large},
      {"midi-40-note-chords-on-4000-bars.mid", too_large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BatchSession session;
    std::ostringstream out;
    std::ostringstream errors;
    const std::string open_score = vellora::test::test_data_folder().string() + "/scorefile/spans.vel";
    ASSERT_TRUE(session.run({"open", open_score}, out, errors)) << errors.str();
    Application& app = session.app().app;
    const ScoreTables before = app.score;
    int pages_built = 0;
    app.edit_ports.redraw_page = [&pages_built] { ++pages_built; };
    session.app().dialogs.forget();
    session.app().dialogs.answer_file(fault_file(c.file));
    app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
    EXPECT_EQ(
        session.app().dialogs.messages(),
        std::vector<std::string>{std::string("LOAD ERROR\r") + c.reason + "\rUnable to continue Loading \r"});
    EXPECT_EQ(pages_built, 0);
    EXPECT_EQ(app.main_frame.File_Path, open_score);
    EXPECT_EQ(test::score_difference(before, app.score), std::nullopt);
  }
}

// The notes and rests of a score, wherever they stand, in order: whether a rest, where, and its
// pitch, length and accidental. A note's kind is left out: the load's ordering of a chord may make
// a chord note a note, or a note a chord note.
using HeldNote = std::tuple<int, int, int, bool, int16_t, int32_t, int32_t, float, int16_t>;
std::vector<HeldNote> held_notes(const ScoreTables& score) {
  std::vector<HeldNote> notes;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar)
        for (int slot = 1; slot <= score.count(page, stave, bar); ++slot) {
          const ScoreEvent& e = score.event(page, stave, bar, slot);
          const int16_t kind = e.kind_code();
          if (kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::ChordNote ||
              kind == EventKind::AddedNote || kind == EventKind::Overflow)
            notes.emplace_back(page, stave, bar, kind == EventKind::Rest, e.Beat, e.Ticks, e.Value,
                               e.Duration, e.Accidental);
        }
  std::sort(notes.begin(), notes.end());
  return notes;
}

// A damaged file whose first bar record gives 28 beats of no note value: the load's beaming and
// drawing of that bar failed, each with an error box. The bar takes 4/4, and the score opens
// with every note and rest of the file.
TEST(FaultFiles, ABarRecordOfNoNoteValueOpensWithoutAnErrorBoxAndKeepsItsNotes) {
  const std::string file = fault_file("tie-linked-to-a-clef-takes-the-clef-with-it.vel");
  BatchSession session;
  Application& app = session.app().app;
  app.settings.Auto_Beam = true;  // as the program's own preferences have it
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"open", file}, out, errors));
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(app.score.Bar_Table(1).TimeSig, time_sig_word(4, 4));
  EXPECT_EQ(held_notes(app.score), held_notes(read_score_file_at(file).score));
}

}  // namespace
}  // namespace vellora::batch

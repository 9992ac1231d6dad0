// The chunk handlers of the NIFF import, one chunk at a time on a score set up as a file's set-up
// section leaves it, and the shapes whole files give the score.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "config/build_folders.h"
#include "niff/niff_attributes.h"
#include "niff/niff_import.h"
#include "niff/niff_process_chunk.h"
#include "niff/niff_score_shape.h"
#include "niff/niff_scores.h"
#include "score/page_append.h"
#include "score/pitch_tables.h"
#include "support/failure_number.h"
#include "support/test_app.h"

namespace vellora {
namespace {

using namespace test::niff;

using test::failure_number;

// Holds a TestApp whose score is set up for one stave. A test either feeds single chunks through
// handle and slice and checks the state after each, or builds a whole file and runs import on it;
// set_up starts over with another number of staves.
class NiffReading : public ::testing::Test {
 protected:
  NiffReading() {
    read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
    set_up(1);
  }

  void set_up(int staves) {
    // The fresh state is assigned in place, so the niff reference stays valid. This has to come
    // before the staff count is written, or it would wipe it, and the count has to be there when
    // the staves are set up.
    app.niff = NiffReadState{};
    app.niff.NIFF_Staff_Count = static_cast<int16_t>(staves);
    app.reg.Current_Page = 0;
    NIFFRead_Setup_Staves(app.niff_context());
  }

  // Handles one chunk as built (ID, size, body), with the fixed length of the test files' table.
  void handle(const std::string& built, int32_t fixed_length) {
    // The ID takes bytes 0 to 3 and the size bytes 4 to 7, highest first. Just byte 7 is read, so
    // a body passed here must stay under 256 bytes; the cast to unsigned char keeps sizes from 128
    // up from turning negative. Cutting the body at its size drops the pad byte after an odd one.
    const std::string id = built.substr(0, 4);
    const size_t size = static_cast<size_t>(static_cast<unsigned char>(built[7]));
    app.niff.chunk = NiffChunk{.id = id, .body = built.substr(8, size), .fixed_length = fixed_length};
    NIFFRead_Process_Chunk(app.niff_context());
  }
  void slice(int type, int num, int den) { handle(time_slice(type, num, den), 5); }

  // The importer finds its file through the main window's File_Path, so the bytes are written to
  // the test folder first. Tests assert on the result, since their checks of the score mean
  // nothing without it.
  bool import(const std::string& bytes) {
    const std::filesystem::path path = t.folder / "piece.nif";
    test::write_bytes(path, bytes);
    app.main_frame.File_Path = path.string();
    return NIFFRead_Import(app.niff_context());
  }

  // Event slots count from 1, so the count of a bar is also the slot of its last event. The bar
  // must hold at least one.
  const ScoreEvent& last(int page, int stave, int bar) const {
    return app.score.event(page, stave, bar, app.score.count(page, stave, bar));
  }

  test::TestApp t;
  Application& app = t.app;
  // Members are initialised in the order they are declared, so t must stay before app and app
  // before niff.
  NiffReadState& niff = app.niff;
};

TEST_F(NiffReading, TheStavesOfTheFileShapeTheScore) {
  struct Case {
    int announced, staves, bars_per_page;
  };
  // Bars per page are 20 divided by the staves, rounded down, but not below 2: 3 staves give 6, 7
  // give 2, and 16 give 2 where the division gives 1. An announced 20 is cut to 16 staves, and 0
  // becomes 2.
  for (const Case& c :
       std::vector<Case>{{1, 1, 20}, {2, 2, 10}, {3, 3, 6}, {5, 5, 4}, {7, 7, 2}, {20, 16, 2}, {0, 2, 10}}) {
    set_up(c.announced);
    EXPECT_EQ(app.score.Staves_Per_System, c.staves) << c.announced;
    EXPECT_EQ(app.score.Bars_Per_Page(), c.bars_per_page) << c.announced;
    // Asserted, because the next check reads entry staves - 1 of this list.
    ASSERT_EQ(app.settings_dialog.staff_name_box.list_count(), c.staves);
    EXPECT_EQ(app.settings_dialog.staff_name_box.list(c.staves - 1),
              "(Staff  " + std::to_string(c.staves) + ")");
    const ScoreEvent& time = app.score.event(0, c.staves - 1, 1, 3);
    // A time word is the bottom number times 256 plus the top one, so 4/4 is 4 * 256 + 4 = 1028.
    EXPECT_EQ(std::make_tuple(time.Kind, time.Value), std::make_tuple(EventKind::TimeSig, 1028));
  }
}

TEST_F(NiffReading, TheEndOfDataCarriesKeyAndTimeIntoEveryPage) {
  set_up(2);
  for (int i = 0; i < 2; ++i) append_score_page(app.score, app.reg);
  // Two staves mean 10 bars a page, so page 1 opens with bar 11 and page 2 with bar 21. The table
  // ends at bar 12, which leaves page 2 without a record of its own.
  app.score.Bar_Table.redim({12});
  app.score.Bar_Table(11) = BarInfo{.TimeSig = time_sig_word(3, 4), .Tempo = 90, .Key = -2};
  app.score.Bar_Table(12) = BarInfo{.TimeSig = time_sig_word(6, 8), .Tempo = 90, .Key = 1};
  NIFFRead_End_Of_Data(app.niff_context());
  EXPECT_EQ(app.score.Bar_Table.upper(), 21);
  // The last record is repeated up to bar 21, the first bar of the last page. That is how page 2
  // gets key 1 and 6/8, which is 8 * 256 + 6 = 2054.
  EXPECT_EQ(app.score.Bar_Table(21), app.score.Bar_Table(12));
  for (const auto& [page, key, word] : std::vector<std::tuple<int, int, int>>{{1, -2, 1027}, {2, 1, 2054}})
    for (int stave : {0, 1}) {
      EXPECT_EQ(app.score.event(page, stave, 1, 2).Value, key);
      EXPECT_EQ(app.score.event(page, stave, 1, 3).Value, word);
      EXPECT_EQ(app.score.stave_header(page, stave).Beat, key);
    }
  EXPECT_EQ(app.score.event(0, 0, 1, 2).Value, 0);
  EXPECT_EQ(app.settings_dialog.Stave_Table(1, StaveColumn::Key), 1);
}

TEST_F(NiffReading, MeasureStartsCountBarsByTheirLengths) {
  handle(chunk("syhd"), 0);
  handle(chunk("sthd"), 0);
  slice(1, 0, 1);
  EXPECT_EQ(niff.NIFF_Bar, 1);
  handle(time(4, 4), 2);
  slice(2, 1, 4);  // a short first bar ends at a single bar line after one crotchet
  handle(bar_line(1), 1);
  // Measure starts are in whole notes and bar lengths in crotchets: 1/4 is one crotchet, just
  // where the shortened bar 1 ends.
  slice(1, 1, 4);
  EXPECT_EQ(niff.NIFF_Bar, 2);
  EXPECT_EQ(niff.NIFF_Bar_Lengths(1), 1);
  // 5/4 is five crotchets, one of bar 1 and four of bar 2, so bar 3 starts here. Had bar 1 kept
  // its full four, the same start would fall inside bar 2.
  slice(1, 5, 4);
  EXPECT_EQ(niff.NIFF_Bar, 3);
  EXPECT_EQ(app.score.Bar_Table.upper(), 3);
  // A bar reached for the first time takes over the record of the bar before it.
  EXPECT_EQ(app.score.Bar_Table(3), app.score.Bar_Table(2));
  slice(1, 10, 1);  // beyond every bar read: the bar after the next
  EXPECT_EQ(niff.NIFF_Bar, 5);
  EXPECT_EQ(failure_number([&] { slice(1, 1, 0); }), kFailureDivisionByZero);
}

TEST_F(NiffReading, PageAndSystemHeadersMarkTheirBars) {
  ASSERT_TRUE(import(score({part(1)}, {page({system({staff({measure(0, 1), at(0, 1), note(4, 1, 1)})}),
                                             system({staff({measure(1, 1), at(0, 1), note(4, 1, 1)})})}),
                                       page({system({staff({measure(2, 1), at(0, 1), note(4, 1, 1)})})})})));
  std::vector<std::tuple<int, int, int>> marks;  // bar, kind, value
  for (int bar = 1; bar <= 3; ++bar)
    for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, bar, slot);
      if (e.Kind == EventKind::PageMark || e.Kind == EventKind::SystemMark) {
        marks.emplace_back(bar, e.Kind, e.Value);
        EXPECT_EQ(std::make_tuple(e.Beat, e.Ticks), std::make_tuple(0, 48));
      }
    }
  // Sorted so that the check does not depend on the order of the marks within a bar.
  std::sort(marks.begin(), marks.end());
  // Kind 28 is the page mark, numbered through the file, and 29 the system mark, numbered from 1
  // on each page. A header comes before the first measure start beneath it, so its mark falls in
  // the bar still current: system 2 of page 1 marks bar 1 though its music is bar 2.
  EXPECT_EQ(marks, (std::vector<std::tuple<int, int, int>>{
                       {1, 28, 1}, {1, 29, 1}, {1, 29, 2}, {2, 28, 2}, {2, 29, 1}}));
}

TEST_F(NiffReading, AStaffBeyondThePartsSetsTheScoreUpAgain) {
  const std::string one = staff({measure(0, 1), at(0, 1), note(4, 1, 1)});
  // The part announces 2 staves but the system holds 3, so a score shaped for 2, with 10 bars a
  // page, has to give way to one for 3, with 6.
  ASSERT_TRUE(import(score({part(2)}, {page({system({one, one, one})})})));
  EXPECT_EQ(app.score.Staves_Per_System, 3);
  EXPECT_EQ(app.score.Bars_Per_Page(), 6);
  for (int stave = 0; stave < 3; ++stave) {
    int notes = 0;
    for (int slot = 1; slot <= app.score.count(0, stave, 1); ++slot)
      notes += app.score.event(0, stave, 1, slot).Kind == EventKind::AddedNote;
    // One note on each stave shows that the second set-up neither loses what was read before it
    // nor enters it twice.
    EXPECT_EQ(notes, 1) << stave;
  }
  int page_marks = 0;
  for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot)
    page_marks += app.score.event(0, 0, 1, slot).Kind == EventKind::PageMark;
  EXPECT_EQ(page_marks, 1);
}

TEST_F(NiffReading, KeysAndTimesGoIntoTheBarRecords) {
  handle(chunk("sthd"), 0);
  slice(1, 0, 1);
  // Code 10 gives three flats, 7 - 10 = -3. By the same count 15 would be -8, but the key stays at
  // the -3 of the case before, so the order of the cases matters.
  for (const auto& [code, expected] : std::vector<std::pair<int, int>>{{3, 3}, {10, -3}, {15, -3}, {0, 0}}) {
    handle(key(code), 1);
    EXPECT_EQ(app.reg.Key_Sig, expected) << code;
    EXPECT_EQ(app.score.Bar_Table(1).Key, expected) << code;
  }
  // The word is bottom * 256 + top and the length top * 4 / bottom in crotchets: 4/3 gives 772 and
  // 16/3. The bytes 255/255 and 254/255 are exceptions, with the words 1 and 2 and a length of 4.
  struct Case {
    int top, bottom, word;
    double length;
  };
  // Every time of a top number and a bottom number below 128 is taken, whatever the note; a time of
  // no beats, or one whose bottom number no time word holds, leaves the one before.
  for (const Case& c : std::vector<Case>{{3, 4, 1027, 3},
                                         {255, 255, 1, 4},
                                         {254, 255, 2, 4},
                                         {6, 200, 2, 4},
                                         {4, 3, 772, 16.0 / 3},
                                         {6, 8, 2054, 3},
                                         {0, 4, 2054, 3},
                                         {3, 64, 16387, 0.1875},
                                         {3, 255, 16387, 0.1875},
                                         {5, 7, 1797, 20.0 / 7},
                                         {0, 7, 1797, 20.0 / 7}}) {
    // The rows share one bar without a reset, so a time that is not taken shows the values of the
    // row above: 6/200 still reads 2 and 4. Moving a row changes what such rows must expect.
    handle(time(c.top, c.bottom), 2);
    EXPECT_EQ(app.score.Bar_Table(1).TimeSig, c.word) << c.top << "/" << c.bottom;
    EXPECT_DOUBLE_EQ(niff.NIFF_Bar_Length, c.length) << c.top << "/" << c.bottom;
    EXPECT_DOUBLE_EQ(niff.NIFF_Bar_Lengths(1), c.length) << c.top << "/" << c.bottom;
  }
  // Each is noted once, the first by name.
  EXPECT_EQ(untaken_times_text(niff),
            "The file's time signature 6/200 and 3 others were not taken: no bar can be measured in them, "
            "and their bars are in the time before them.");
  EXPECT_EQ(failure_number([&] { handle(time(4, 0), 2); }), kFailureDivisionByZero);
}

TEST_F(NiffReading, TemposAreNumbersOrExpressionTexts) {
  // The length is given because the text starts with a zero byte, where a plain literal would end.
  // Allegro therefore sits at offset 1, the offset the last text tempo below refers to.
  handle(chunk("stbl", std::string("\0Allegro\0", 9)), -1);
  handle(chunk("sthd"), 0);
  slice(1, 0, 1);
  for (const auto& [num, den, bpm, tempo] :
       std::vector<std::tuple<int, int, int, int>>{{1, 4, 120, 120}, {3, 8, 60, 90}, {1, 2, 60, 120}}) {
    // The first field is a text offset, with -1 for none; then come the beat as a fraction and its
    // count a minute. The tempo is in crotchets: 3/8 at 60 is 1.5 crotchets * 60 = 90.
    handle(chunk("tmpo", be16(-1) + be16(num) + be16(den) + be16(bpm)), 8);
    EXPECT_EQ(app.score.Bar_Table(1).Tempo, tempo);
    EXPECT_EQ(app.settings.Score_Tempo, tempo);  // the score takes the file's tempo
  }
  handle(chunk("tmpo", be16(1) + be16(1) + be16(4) + be16(100) + tag(0x01, be16(0) + be16(10))), 8);
  const ScoreEvent& text = last(0, 0, 1);
  EXPECT_EQ(text.Kind, EventKind::Expression);
  EXPECT_EQ(text.StaffY, 1200);
  // GlyphChar holds the index of the text in Text_Strings here, not a character to draw.
  EXPECT_EQ(app.score.Text_Strings(text.GlyphChar), "Allegro");
  EXPECT_EQ(app.score.Bar_Table(1).Tempo, 120);  // a text leaves the bar's tempo
  EXPECT_EQ(app.settings.Score_Tempo, 120);      // and the score's
  EXPECT_EQ(failure_number([&] { handle(chunk("tmpo", be16(-1) + be16(1) + be16(0) + be16(60)), 8); }),
            kFailureDivisionByZero);
}

TEST_F(NiffReading, ClefsInsideAndAtTheStartOfBars) {
  handle(chunk("sthd"), 0);
  slice(1, 0, 1);
  handle(clef(1, 2), 3);  // the clef in force already: nothing
  EXPECT_EQ(app.score.count(0, 0, 1), 3);
  handle(clef(2, 6), 3);  // at the start of the score: the first clef becomes a bass clef
  EXPECT_EQ(app.score.count(0, 0, 1), 3);
  EXPECT_EQ(std::make_tuple(app.score.event(0, 0, 1, 1).Kind, app.score.event(0, 0, 1, 1).Value,
                            app.score.event(0, 0, 1, 1).Beat, app.score.event(0, 0, 1, 1).Ticks),
            std::make_tuple(EventKind::Clef, 3, 0, 18));
  handle(time(4, 4), 2);
  // The same treble clef becomes a Clef event in bar 3 and a ClefChange in bar 2. Each round must
  // begin with the bass clef in force, or the treble clef would add nothing.
  for (const auto& [bar, kind] :
       std::vector<std::pair<int, int>>{{3, EventKind::Clef}, {2, EventKind::ClefChange}}) {
    niff.NIFF_Bar = bar;
    slice(2, 0, 1);
    handle(clef(1, 2), 3);
    const ScoreEvent& e = last(0, 0, bar);
    EXPECT_EQ(std::make_tuple(e.Kind, e.Beat, e.Ticks, e.Value, e.GlyphChar, e.StaffY, e.GlyphY),
              std::make_tuple(kind, 0, 18, 0, 't', 750, 280))
        << bar;
    handle(clef(2, 6), 3);  // back to bass for the next case
  }
  handle(clef(3, 2), 3);  // a C clef on another line keeps the last code: no event
  EXPECT_EQ(niff.NIFF_Clef_Code, ClefCode::Bass);
}

TEST_F(NiffReading, AClefAtThePageStartEndsThePageBefore) {
  std::vector<std::string> contents;
  for (int m = 0; m < 21; ++m) {
    contents.push_back(measure(m, 1));
    if (m == 0) contents.push_back(time(4, 4));
    // Measures count from 0 here, so this clef is in bar 21, the first bar of page 1 at 20 bars a
    // page. It comes before the bar's first event slice, so the change is shown at the end of bar
    // 20.
    if (m == 20) contents.push_back(clef(2, 6));
    contents.push_back(at(0, 1));
    contents.push_back(note(4, 1, 1));
  }
  ASSERT_TRUE(import(score({part(1)}, {page({system({staff(contents)})})})));
  ASSERT_EQ(app.score.Last_Page, 1);
  bool found = false;
  for (int slot = 1; slot <= app.score.count(0, 0, 20); ++slot) {
    const ScoreEvent& e = app.score.event(0, 0, 20, slot);
    if (e.Kind != EventKind::ClefChange) continue;
    found = true;
    EXPECT_EQ(std::make_tuple(e.Beat, e.Ticks, e.Value), std::make_tuple(4, 63, 3));
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(app.score.event(1, 0, 1, 1).Value, ClefCode::Bass);
  // The note on the new page is read in the bass clef (D3, not B4).
  int value = 0;
  for (int slot = 1; slot <= app.score.count(1, 0, 1); ++slot)
    if (app.score.event(1, 0, 1, slot).Kind == EventKind::AddedNote)
      value = app.score.event(1, 0, 1, slot).Value;
  EXPECT_EQ(value, 50);
}

TEST_F(NiffReading, BarLinePairs) {
  handle(chunk("sthd"), 0);
  slice(1, 0, 1);
  handle(time(4, 4), 2);
  struct Case {
    int first, second;
    int value;  // 0: no event
  };
  int bar = 1;
  // Two bar line chunks in one place make one event: 1 then 2 gives 255, 1 then 1 or 3 gives 252.
  // A single one, with second at 0, adds nothing.
  for (const Case& c : std::vector<Case>{{1, 2, 255}, {1, 1, 252}, {1, 0, 0}, {1, 3, 252}}) {
    niff.NIFF_Bar = ++bar;
    app.reg.Current_Bar = static_cast<int16_t>(bar);
    slice(2, 1, 1);
    const int before = app.score.count(0, 0, bar);
    handle(bar_line(c.first), 1);
    if (c.second != 0) handle(bar_line(c.second), 1);
    slice(2, 1, 1);  // the chunk after ends the pair
    if (c.value == 0) {
      EXPECT_EQ(app.score.count(0, 0, bar), before);
    } else {
      EXPECT_EQ(last(0, 0, bar).Kind, EventKind::BarLine);
      EXPECT_EQ(last(0, 0, bar).Value, c.value);
    }
  }
  // A pair at a bar that already ends with a bar line adds none.
  const int count = app.score.count(0, 0, bar);
  // The bar is still 5, where the last case left its 252.
  handle(bar_line(1), 1);
  handle(bar_line(1), 1);
  EXPECT_EQ(app.score.count(0, 0, bar), count);
}

}  // namespace
}  // namespace vellora

#include "scorefile/older_versions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config/build_folders.h"
#include "score_file_fixture.h"
#include "scorefile/load_score_file.h"

namespace vellora {
namespace {

using test::FileText;

struct Ev {
  int kind, beat, tick;
  int value = 60;
  long long partner = 0;
  int flags = 0;
};

// A file of an older version as that version wrote it: one stave, one page of two bars (bar 1
// with the clef, key and time that open the page, then `bar1`), both bar records and the stave
// header in `time_word`, the interval direction only from version 113, and as many texts as the
// version has. Later sections as `tail` gives them.
std::string old_file(const std::string& tag, int version, int time_word, const std::vector<Ev>& bar2,
                     const std::vector<Ev>& bar1 = {}, const std::string& tail = "") {
  FileText f;
  f.text(tag).nums(2, 0, 1, 90, 2);
  f.nums(time_word, 0, 90, 0).nums(time_word, 0, 90, 0);
  f.nums(0, 0, time_word);
  if (version > 112) f.num(1);
  f.num(static_cast<long long>(3 + bar1.size()));
  f.event(4, 0, 0, 0, "35").event(6, 0, 0, 0, "12").event(5, 0, 0, time_word, "35");
  for (const Ev& e : bar1) f.event(e.kind, e.beat, e.tick, e.value, "10", e.partner);
  f.num(static_cast<long long>(bar2.size()));
  for (const Ev& e : bar2) f.event(e.kind, e.beat, e.tick, e.value, "10", e.partner);
  f.texts(version >= 126 ? 1001 : version >= 103 ? 512 : 256);
  std::string text = f.str();
  if (!tail.empty()) text.insert(text.size() - 2, "," + tail);
  return text;
}

std::vector<std::pair<int, int>> positions(const ScoreFileContents& read, int bar) {
  std::vector<std::pair<int, int>> all;
  for (int slot = 1; slot <= read.score.count(0, 0, bar); ++slot)
    all.emplace_back(read.score.event(0, 0, bar, slot).Beat, read.score.event(0, 0, bar, slot).Ticks);
  return all;
}

TEST(OlderScoreFiles, PositionsInCompoundTimeMoveToTodaysGridBeforeVersion103) {
  const std::vector<Ev> bar = {
      {1, 4, 0},        // t = 256 -> beat 2, tick 0
      {1, 2, 0},        // t = 128 -> beat 1, tick 21
      {20, 0, 0, 0},    // an expression at t = 0 -> beat 0, tick 42
      {1, 1, 0},        // t = 64 stays
      {24, 2, 0, 1},    // a clef change moves
      {4, 2, 0, 1},     // clef, key and time signature events keep their positions
      {6, 2, 0, 0},     //
      {5, 2, 0, 2054},  //
      {1 | 32, 4, 0},   // so does a highlighted note
  };
  const std::vector<std::pair<int, int>> moved = {{2, 0}, {1, 21}, {0, 42}, {1, 0}, {1, 21},
                                                  {2, 0}, {2, 0},  {2, 0},  {4, 0}};
  for (int time_word : {time_sig_word(6, 8), time_sig_word(12, 16)}) {
    EXPECT_EQ(positions(read_score_file(old_file("Vel 1.0.2", 102, time_word, bar)), 2), moved) << time_word;
  }
  // From version 103 on, or in other times, nothing moves.
  std::vector<std::pair<int, int>> kept;
  for (const Ev& e : bar) kept.emplace_back(e.beat, e.tick);
  EXPECT_EQ(positions(read_score_file(old_file("Vel 1.0.3", 103, time_sig_word(6, 8), bar)), 2), kept);
  EXPECT_EQ(positions(read_score_file(old_file("Vel 1.0.2", 102, time_sig_word(3, 4), bar)), 2), kept);
}

TEST(OlderScoreFiles, PositionsInAllaBreveMoveBeforeVersion116) {
  const std::vector<Ev> bar = {{1, 2, 0}, {1, 1, 32}, {1, 1, 0}, {2, 0, 10}, {15, 3, 16}};
  const std::vector<std::pair<int, int>> moved = {{3, 0}, {2, 0}, {1, 0}, {0, 10}, {5, 32}};
  std::vector<std::pair<int, int>> kept;
  for (const Ev& e : bar) kept.emplace_back(e.beat, e.tick);
  struct Case {
    const char* tag;
    int version;
    int time_word;
    const std::vector<std::pair<int, int>>& expected;
  } cases[] = {
      {"Vel 1.1.5", 115, time_sig_word(2, 2), moved}, {"Vel 1.0.3", 103, time_sig_word(3, 2), moved},
      {"Vel", 100, time_sig_word(2, 2), moved},       {"Vel 1.1.5", 115, AllaBreve, moved},
      {"Vel 1.1.6", 116, time_sig_word(2, 2), kept},  {"Vel 1.1.5", 115, CommonTime, kept},
  };
  for (const Case& c : cases)
    EXPECT_EQ(positions(read_score_file(old_file(c.tag, c.version, c.time_word, bar)), 2), c.expected)
        << c.tag;
}

TEST(OlderScoreFiles, TheTextTableAndIntervalDirectionsFollowTheVersion) {
  struct Case {
    const char* tag;
    int version;
    int texts;
  } cases[] = {{"Vel", 100, 256},       {"Vel 1.0.2", 102, 256}, {"Vel 1.0.3", 103, 512},
               {"Vel 1.1.2", 112, 512}, {"Vel 1.1.3", 113, 512}, {"Vel 1.2.5", 125, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // The last text of the version's table is read; the rest of the table is empty, not another
    // score's.
    std::string file = old_file(c.tag, c.version, time_sig_word(4, 4), {});
    const std::size_t last_text = file.rfind("\"\"");
    file.replace(last_text, 2, "\"last\"");
    const ScoreFileContents read = read_score_file(file);
    EXPECT_EQ(read.version, c.version);
    EXPECT_EQ(read.score.Text_Strings(c.texts - 1), "last");
    if (c.texts < kTextStringCount) {
      EXPECT_EQ(read.score.Text_Strings(c.texts), "");
    }
    EXPECT_EQ(read.settings.Interval_Direction[0], c.version > 112 ? 1 : 0);
    // Ended after its texts: no lyrics, voices or names of its own, no first bar number.
    EXPECT_FALSE(read.has_first_bar_number);
    EXPECT_EQ(read.settings.voices, std::vector<StaveVoice>{StaveVoice{}});
    EXPECT_EQ(read.settings.stave_names, std::vector<std::string>{"(Staff  1)"});
  }
}

TEST(OlderScoreFiles, LaterSectionsAreReadAsFarAsTheFileGoes) {
  // Lyrics (three: bars 0..2) and MIDI settings, then the file ends.
  const ScoreFileContents read =
      read_score_file(old_file("Vel 1.2.0", 120, time_sig_word(4, 4), {}, {}, "\"\",\"la\",\"\",5,9"));
  EXPECT_EQ(read.score.Lyric_Text(0, 1), "la");
  EXPECT_EQ(read.settings.voices, std::vector<StaveVoice>{(StaveVoice{5, 9})});
  EXPECT_EQ(read.settings.stave_names, std::vector<std::string>{"(Staff  1)"});
  // A section begun must be whole.
  EXPECT_THROW(read_score_file(old_file("Vel 1.2.0", 120, time_sig_word(4, 4), {}, {}, "\"\",\"la\",\"\",5")),
               ScoreFileError);
  // The present version has every section.
  EXPECT_THROW(read_score_file(old_file("Vel 1.2.6", 126, time_sig_word(4, 4), {})), ScoreFileError);
}

// The first type of file: a tie from the last note of page 1 to the first note of page 2, its
// partner packed as page * 2^24 + stave * 2^16 + bar * 2^8 + slot.
class FirstTypeFile : public ::testing::Test {
 protected:
  FirstTypeFile() {
    read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
    test::make_empty_score(app, 1, 2);
    app.tool.Current_Part = 1;
  }

  // Two pages of one stave, two bars each; the note in slot 4 of bar 2 on page 1 (entry 300, staff
  // position 650, flags staccato and lower part) holds `partner`.
  std::string file(const std::string& tag, long long partner) {
    FileText f;
    f.text(tag).nums(2, 1, 1, 90, 4);
    for (int r = 0; r < 4; ++r) f.nums(1028, 0, 90, 0);
    f.nums(0, 0, 1028).nums(0, 0, 1028);
    for (int page = 0; page < 2; ++page) {
      f.num(page == 1 ? 4 : 3);
      f.event(4, 0, 0, 0, "35").event(6, 0, 0, 0, "12").event(5, 0, 0, 1028, "35");
      if (page == 1) f.event(1, 1, 0, 67, "10", 0, 0, 120, 500);  // the tie's end
      f.num(page == 0 ? 1 : 0);
      if (page == 0) {
        f.nums(1, 4, 32, 65).num("8").nums(0, partner, EventFlags::Staccato | 2, 0, 300, 0, 0, 650);
      }
    }
    return f.texts(256).str();
  }
  void load(const std::string& text) {
    test::write_bytes(t.folder / "old.vel", text);
    app.main_frame.Command_Line = "\"" + (t.folder / "old.vel").string() + "\"";
    app.main_frame.Load_Score_File();
  }

  // The events of one kind in the score, wherever they stand.
  std::vector<const ScoreEvent*> all_of_kind(int16_t kind) const {
    std::vector<const ScoreEvent*> found;
    const ScoreTables& s = app.score;
    for (int page = 0; page <= s.Last_Page; ++page)
      for (int stave = 0; stave < s.Staves_Per_System; ++stave)
        for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar)
          for (int slot = 1; slot <= s.count(page, stave, bar); ++slot)
            if (s.event(page, stave, bar, slot).Kind == kind)
              found.push_back(&s.event(page, stave, bar, slot));
    return found;
  }

  // The events of a bar stand in time order.
  void expect_in_time_order(int page, int bar) const {
    const ScoreTables& s = app.score;
    for (int slot = 2; slot <= s.count(page, 0, bar); ++slot) {
      const ScoreEvent& a = s.event(page, 0, bar, slot - 1);
      const ScoreEvent& b = s.event(page, 0, bar, slot);
      EXPECT_LE(a.Beat * 64 + a.Ticks, b.Beat * 64 + b.Ticks) << "page " << page << " bar " << bar;
    }
  }

  test::TestApp t;
  Application& app = t.app;
};

TEST_F(FirstTypeFile, APackedPartnerBecomesATieMadeByTheTieTool) {
  const long long packed = (1LL << 24) + (0 << 16) + (1 << 8) + 4;
  // A first click of the tie tool waiting in the score that was open names nothing in this one.
  app.tool.Slur_Click_State = 1;
  load(file("Vel", packed));
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_EQ(
      t.dialogs.messages()[0],
      "This is a Type 1 Vellora File.\r\rThis file will be converted for use in this session.\rThis may "
      "take some time.\r\rYou must Save this file if you wish to make the conversion permanent.");
  EXPECT_EQ(t.dialogs.asked()[0].icon, ui::MsgIcon::Information);

  const std::vector<const ScoreEvent*> starts = all_of_kind(EventKind::TieSlurStart);
  const std::vector<const ScoreEvent*> ends = all_of_kind(EventKind::TieSlurEnd);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  const ScoreEvent& start = *starts[0];
  const ScoreEvent& end = *ends[0];
  // The start at the note of page 1, the end at the note of page 2, each naming the other and, in
  // Value, its note; the start at the first note's height; the new events take the note's part only.
  EXPECT_EQ(app.score.Event_Locator(start.EventId), (EventLocation{0, 0, 2, 1}));
  EXPECT_EQ(app.score.Event_Locator(end.EventId).Page, 1);
  EXPECT_EQ(app.score.Event_Locator(end.EventId).Bar, 1);
  EXPECT_EQ(start.PartnerId, end.EventId);
  EXPECT_EQ(end.PartnerId, start.EventId);
  const ScoreEvent* first_note = locate_event(app.score, start.Value);
  const ScoreEvent* second_note = locate_event(app.score, end.Value);
  ASSERT_NE(first_note, nullptr);
  ASSERT_NE(second_note, nullptr);
  EXPECT_EQ(first_note->Value, 65);
  EXPECT_EQ(second_note->Value, 67);
  EXPECT_EQ((std::pair<int, int>{start.Beat, start.Ticks}), (std::pair<int, int>{4, 32}));
  EXPECT_EQ((std::pair<int, int>{end.Beat, end.Ticks}), (std::pair<int, int>{1, 0}));
  EXPECT_EQ(start.StaffY, 650);
  EXPECT_EQ(end.StaffY, 650);
  EXPECT_EQ(start.Flags, 2);
  EXPECT_EQ(end.Flags, 2);
  // The packed partner is gone; both bars are in time order.
  EXPECT_EQ(first_note->PartnerId, 0);
  expect_in_time_order(0, 2);
  expect_in_time_order(1, 1);
  // Linked without interaction: no mark of a pending first click was drawn.
  EXPECT_FALSE(app.notation_window.slur_mark().has_value());
  EXPECT_FALSE(app.reg.Batch_Link_Mode);
  EXPECT_TRUE(app.main_frame.enabled());
  EXPECT_EQ(app.tool.Current_Part, 1);
  EXPECT_EQ(app.tool.Slur_Click_State, 0);
  EXPECT_EQ(app.notation_window.mouse_pointer(), ui::MousePointer::Default);
}

TEST_F(FirstTypeFile, APartnerOutsideTheScoreLinksNothingAndIsCleared) {
  for (long long packed : {(5LL << 24) + (1 << 8) + 4, (1LL << 24) + (3 << 16) + (1 << 8) + 4,
                           (1LL << 24) + (1 << 8) + 9, (1LL << 24) + (7 << 8) + 1}) {
    load(file("Vel 1.0.1", packed));
    EXPECT_TRUE(all_of_kind(EventKind::TieSlurStart).empty()) << packed;
    EXPECT_TRUE(all_of_kind(EventKind::TieSlurEnd).empty()) << packed;
    EXPECT_EQ(app.score.event(0, 0, 2, 1).PartnerId, 0) << packed;
    EXPECT_EQ(app.tool.Slur_Click_State, 0) << packed;
  }
}

TEST_F(FirstTypeFile, WithoutPackedPartnersTheMessageStillShowsAndNothingIsLinked) {
  load(file("Vel 1.0.1", 0));
  EXPECT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_TRUE(all_of_kind(EventKind::TieSlurStart).empty());
  EXPECT_TRUE(app.main_frame.enabled());
}

TEST_F(FirstTypeFile, FromVersion102PartnersAreEventIds) {
  load(file("Vel 1.0.2", 7));
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_TRUE(all_of_kind(EventKind::TieSlurStart).empty());
  EXPECT_EQ(app.score.event(0, 0, 2, 1).PartnerId, 7);
}

}  // namespace
}  // namespace vellora

#pragma once
// Scores for the score-file tests: a rich score built in code, a comparison of scores table by
// table, and a builder for files written item by item as older versions wrote them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scorefile/score_file.h"
#include "support/test_app.h"

namespace vellora::test {

// Every table the file carries, compared one by one; the locator for every id the score holds.
inline void expect_same_tables(const ScoreTables& expected, const ScoreTables& actual) {
  EXPECT_EQ(actual.Max_Bars_Per_Page, expected.Max_Bars_Per_Page);
  EXPECT_EQ(actual.Last_Page, expected.Last_Page);
  EXPECT_EQ(actual.Staves_Per_System, expected.Staves_Per_System);
  EXPECT_EQ(actual.Max_Events_Per_Bar, expected.Max_Events_Per_Bar);
  EXPECT_TRUE(actual.Score == expected.Score) << "Score";
  // Record 0 holds no bar and is not in the file.
  ASSERT_EQ(actual.Bar_Table.upper(), expected.Bar_Table.upper());
  for (int32_t r = 1; r <= expected.Bar_Table.upper(); ++r)
    EXPECT_EQ(actual.Bar_Table(r), expected.Bar_Table(r)) << "bar record " << r;
  EXPECT_TRUE(actual.Text_Strings == expected.Text_Strings) << "Text_Strings";
  EXPECT_TRUE(actual.Lyric_Text == expected.Lyric_Text) << "Lyric_Text";
  EXPECT_EQ(actual.Last_Event_Id, expected.Last_Event_Id);
  const int bars = expected.Bars_Per_Page();
  for (int16_t page = 0; page <= expected.Last_Page; ++page)
    for (int16_t stave = 0; stave < expected.Staves_Per_System; ++stave)
      for (int16_t bar = 1; bar <= bars; ++bar)
        for (int16_t slot = 1; slot <= expected.count(page, stave, bar); ++slot) {
          const int32_t id = expected.event(page, stave, bar, slot).EventId;
          if (id == 0) continue;
          ASSERT_TRUE(actual.Event_Locator.contains(id));
          EXPECT_EQ(actual.Event_Locator(id), (EventLocation{page, stave, bar, slot})) << "id " << id;
        }
}

// A score of three pages and three staves (four bars a stave a page) with an event of every kind,
// every field set, a bar of 40 events, texts, lyrics, bar records with negative keys and start
// ticks, and Windows-1252 characters beyond ASCII in its texts.
inline void build_rich_score(Application& app) {
  make_empty_score(app, 3, 12, 2);
  ScoreTables& s = app.score;
  s.stave_header(0, 1).Kind = ClefCode::Bass;
  s.stave_header(1, 2).Beat = -3;
  s.stave_header(2, 0).Ticks = time_sig_word(6, 8);
  for (int32_t r = 1; r <= s.Bar_Table.upper(); ++r)
    s.Bar_Table(r) = BarInfo{time_sig_word(r % 4 + 2, 4), static_cast<int16_t>(60 + r), r * 1920LL - 7,
                             static_cast<int16_t>(r % 15 - 7)};
  s.Bar_Table(5).TimeSig = CommonTime;
  s.Bar_Table(6).TimeSig = AllaBreve;
  const int16_t kinds[] = {1, 2, 3, 8, 9, 12, 14, 15, 16, 17, 20, 21, 23, 24, 25, 26, 27, 28, 29};
  int n = 0;
  for (int16_t kind : kinds) {
    ++n;
    ScoreEvent e{.Kind = kind,
                 .Beat = static_cast<int16_t>(n % 4 + 1),
                 .Ticks = n * 3 % 64,
                 .Value = static_cast<int16_t>(kind == 24 ? ClefCode::Tenor : 40 + n),
                 .Duration = n % 2 ? 11.5f : 10.75f,
                 .Accidental = static_cast<int16_t>(n % 9),
                 .PartnerId = n * 7,
                 .Flags = EventFlags::Staccato | (n % 3),
                 .EntryX = -n * 11,
                 .GlyphY = 1400 - n,
                 .GlyphChar = (kind == 20 || kind == 21 || kind == 23) ? n : 'i' + n % 3,
                 .StaffY = 700 + n * 50};
    add_event(app, n % 3, n % 3, n % 4 + 1, e);
  }
  add_event(app, 1, 0, 3, {.Kind = EventKind::Note, .Beat = 2, .Value = 64, .Duration = 8});
  // A bar of 40 events raises the slots of every bar.
  for (int i = 0; i < 40; ++i)
    add_event(app, 2, 1, 4,
              {.Kind = EventKind::Note,
               .Beat = static_cast<int16_t>(1 + i / 10),
               .Ticks = i % 10 * 6,
               .Value = static_cast<int16_t>(48 + i),
               .Duration = 4});
  s.Text_Strings(1) = "mf";
  s.Text_Strings(2) = "  ";
  s.Text_Strings(3) = "cresc. \xE9t\xE9 \x80 \xFF";
  s.Text_Strings(1000) = "last";
  s.Lyric_Text(0, 1) = "Hal-";
  s.Lyric_Text(1, 4) = "end of page one";  // also bar 0 of page two
  s.Lyric_Text(2, 12) = "fa\xE7on";
}

// The settings and title page that go with the rich score, set where the program keeps them.
inline void set_rich_settings(Application& app) {
  app.settings.Score_Tempo = 96;
  app.settings.Interval_Direction = {2, 1, 0};
  SettingsDialog& f = app.settings_dialog;
  for (int stave = 0; stave < 3; ++stave) {
    f.Stave_Table(stave, StaveColumn::Program) = static_cast<int16_t>(40 + stave);
    f.Stave_Table(stave, StaveColumn::Channel) = static_cast<int16_t>(stave == 2 ? kChannelOff : stave);
  }
  f.staff_name_box.clear();
  for (const char* name : {"Violin", "Cello \xB7 solo", ""}) f.staff_name_box.add_item(name);
  f.start_bar_number_box.set_text("5");
  ui::RichTextBox& title = app.title_page_window.title_box;
  title.set_text("SONATA\r\nfor violin\r\n");
  title.set_sel_start(0);
  title.set_sel_length(6);
  title.set_sel_alignment(ui::Alignment::Centre);
  title.set_sel_colour(ui::kRed);
  title.set_sel_underline(true);
}

// A file written item by item, as a hand-made fixture of the format.
class FileText {
 public:
  FileText& text(const std::string& t) { return raw("\"" + t + "\""); }
  FileText& num(const std::string& n) { return raw(n); }
  FileText& num(long long n) { return raw(std::to_string(n)); }
  template <typename... N>
  FileText& nums(N... n) {
    (num(static_cast<long long>(n)), ...);
    return *this;
  }
  // An event's 13 items.
  FileText& event(int kind, int beat, int tick, int value = 60, const std::string& duration = "10",
                  long long partner = 0, long long id = 0, int entry_x = 100, int staff_y = 700) {
    nums(kind, beat, tick, value);
    num(duration);
    return nums(0, partner, 0, id, entry_x, 0, 0, staff_y);
  }
  FileText& texts(int count) {
    for (int i = 0; i < count; ++i) text("");
    return *this;
  }
  FileText& raw(const std::string& item) {
    items_.push_back(item);
    return *this;
  }
  std::string str() const {
    std::string out;
    for (std::size_t i = 0; i < items_.size(); ++i) out += (i ? "," : "") + items_[i];
    return out + "\r\n";
  }

 private:
  std::vector<std::string> items_;
};

}  // namespace vellora::test

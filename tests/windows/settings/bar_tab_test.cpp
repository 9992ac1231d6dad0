// The Bar tab: time, key, clef changes and multiple measure rests at a measure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

// One insertion at the cursor, as the Bar OK asked for it.
struct Insertion {
  // Despite its name, tool_state is filled from the pending event's Kind, so it is compared with
  // EventKind values and not with the palette's Tool_State.
  int16_t tool_state, page, stave, bar, beat;
  int32_t tick, glyph;
  int32_t value;
  float duration;
  bool operator==(const Insertion&) const = default;
};

class BarTabTest : public SettingsTest {
 protected:
  // The capture of this ties the port to the fixture, so the port may only be called while the
  // test object lives.
  BarTabTest() {
    // Each insertion asks at its end for its note to sound: the registers then say what it inserted.
    app.edit_ports.Midi_Midi_Sound_Note = [this](float& length) {
      const Registers& r = app.reg;
      // Position and pending event are copied out at once, because the next insertion overwrites
      // the same registers. The length comes from the port's argument, not from a register.
      inserted.push_back({r.pending.Kind, r.Current_Page, r.Current_Stave, r.Current_Bar, r.pending.Beat,
                          r.pending.Ticks, r.pending.GlyphChar, r.pending.Value, length});
    };
  }
  // Two pages of two staves, ten bars a page, treble clefs.
  void two_pages() { make_empty_score(app, 2, 20, 1); }
  // The registers must be set before the menu click, since the dialog fills its boxes from them:
  // page 1, bar 1 of a score with ten bars a page opens on measure 11.
  void open_at(int16_t page, int16_t bar) {
    app.reg.Current_Page = page;
    app.reg.Current_Bar = bar;
    app.main_frame.find_menu("Bar_Set")->click();
  }
  // Goes through set_list_index, as a user's choice would. A name that is not in the list leaves
  // the earlier selection standing without any failure, so a misspelt clef shows up only in later
  // expectations.
  void choose_clef(const char* name) {
    for (int i = 0; i < f.bar_clef_box.list_count(); ++i)
      if (f.bar_clef_box.list(i) == name) f.bar_clef_box.set_list_index(i);
  }
  // Grows in the order of insertion and is not cleared between two OKs of one test.
  std::vector<Insertion> inserted;
};

// A typed measure number leads to two bars that may differ: first_record is the first bar whose
// time changes, event_bar is the bar that receives the clef.
struct Mapping {
  const char* measure;
  int first_record;
  int16_t event_bar;
};

class MeasureMapping : public BarTabTest, public ::testing::WithParamInterface<Mapping> {};

TEST_P(MeasureMapping, InsideAMultipleMeasureRest) {
  // A rest of 5 measures in bar 3: bars 4 and later are numbered 4 higher.
  app.score.Bar_Number_Offset.redim({10});
  // The rest covers measures 3 to 7, and bar 4 becomes measure 8. Measure 5 therefore has its clef
  // inserted in bar 3, which holds the rest, while its time is written from bar 4 on. For measure
  // 8 both are bar 4, for measure 9 both are bar 5.
  for (int i = 4; i <= 10; ++i) app.score.Bar_Number_Offset(i) = 4;
  open_at(0, 1);
  f.bar_number_box.set_text(GetParam().measure);
  f.bar_beat_box.set_text("2");
  f.bar_beats_box.set_text("3");
  f.bar_beat_unit_box.set_text("4");
  f.to_end_option.click();
  choose_clef("Bass");
  f.bar_tab_ok.click();
  // The word holds the note value times 256 plus the beats: 3/4 is 4 * 256 + 3 = 1027, and the 4/4
  // that the earlier bars keep is 1028.
  for (int bar = 1; bar <= 10; ++bar)
    EXPECT_EQ(app.score.Bar_Table(bar).TimeSig, bar >= GetParam().first_record ? 1027 : 1028) << bar;
  // Only the clef is inserted at the cursor; the time goes straight into Bar_Table. The check has
  // to be an ASSERT, because the next line reads element 0.
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0].bar, GetParam().event_bar);
}

INSTANTIATE_TEST_SUITE_P(Measures, MeasureMapping,
                         ::testing::Values(Mapping{"2", 2, 2}, Mapping{"5", 4, 3}, Mapping{"8", 4, 4},
                                           Mapping{"9", 5, 5}),
                         [](const ::testing::TestParamInfo<Mapping>& c) {
                           return std::string("Measure") + c.param.measure;
                         });

struct ClefRoad {
  const char* name;
  int16_t page;
  const char* measure;
  const char* beat;
  const char* clef;
  // Empty when the OK must insert nothing.
  std::vector<Insertion> through_insertion;
};

class ClefChanges : public BarTabTest, public ::testing::WithParamInterface<ClefRoad> {};

TEST_P(ClefChanges, GoWhereTheBeatPutsThem) {
  two_pages();
  open_at(GetParam().page, 1);
  f.bar_number_box.set_text(GetParam().measure);
  f.bar_beat_box.set_text(GetParam().beat);
  choose_clef(GetParam().clef);
  // These palette values stand out, so the checks at the end can tell whether the OK left the
  // duration and the part as they were or changed them.
  app.tool.Tool_State = 1;
  app.tool.Duration_Code = 10;
  app.tool.Current_Part = 2;
  f.bar_tab_ok.click();
  // The insertion itself runs: a clef change leaves no note value in the registers at its end.
  EXPECT_EQ(inserted, GetParam().through_insertion);
  // A clef change is in no part, and the palette shows that afterwards; other clefs leave its part.
  int16_t part = 2;
  for (const Insertion& change : GetParam().through_insertion)
    if (change.tool_state == EventKind::ClefChange) part = 0;
  EXPECT_EQ(app.tool.Current_Part, part);
  for (const Insertion& change : GetParam().through_insertion) {
    if (change.tool_state != EventKind::ClefChange) continue;
    int found = 0;
    // Slots count from 1 up to and including count. The sum over all of them must be exactly one,
    // which catches a clef change stored twice as well as one that is missing.
    for (int slot = 1; slot <= app.score.count(change.page, change.stave, change.bar); ++slot) {
      const ScoreEvent& event = app.score.event(change.page, change.stave, change.bar, slot);
      found +=
          event.Kind == EventKind::ClefChange && event.Value == change.value && event.Beat == change.beat;
    }
    EXPECT_EQ(found, 1);
  }
  EXPECT_EQ(app.tool.Duration_Code, 10);
  EXPECT_FALSE(f.visible());
}

// The same beat 1 gives kind 4 with length 10 in bar 3, but kind 24 with length 0 in bar 4. Beat
// 2.5 becomes beat 2 and tick 32, half a beat. Alto and tenor share the glyph 'a' and differ only
// in their value, 1 and 2. Treble is already in force at measure 3, so nothing is inserted.
INSTANTIATE_TEST_SUITE_P(
    Roads, ClefChanges,
    ::testing::Values(ClefRoad{"OddBarAtItsStart", 0, "3", "1", "Bass", {{4, 0, 0, 3, 0, 40, 'b', 3, 10}}},
                      ClefRoad{"EvenBarAtItsStart", 0, "4", "1", "Alto", {{24, 0, 0, 4, 0, 40, 'a', 1, 0}}},
                      ClefRoad{"InsideABar", 0, "3", "2.5", "Tenor", {{24, 0, 0, 3, 2, 32, 'a', 2, 0}}},
                      ClefRoad{"TheClefInForce", 0, "3", "2", "Treble", {}}),
    [](const ::testing::TestParamInfo<ClefRoad>& c) { return std::string(c.param.name); });

TEST_F(BarTabTest, AClefAtTheStartOfTheFirstPageReplacesItsClef) {
  two_pages();
  // Read before the OK, because the new clef takes over the same slot and must keep this id.
  const int32_t id = app.score.event(0, 0, 1, 1).EventId;
  open_at(0, 1);
  f.bar_beat_box.set_text("1");
  choose_clef("Bass");
  f.bar_tab_ok.click();
  EXPECT_TRUE(inserted.empty());
  const ScoreEvent& clef = app.score.event(0, 0, 1, 1);
  // The whole event is compared, so a field that is not listed here must hold its default.
  EXPECT_EQ(clef, (ScoreEvent{.Kind = EventKind::Clef,
                              .Ticks = 40,
                              .Value = 3,
                              .Duration = 35,
                              .EventId = id,
                              .GlyphY = 80,
                              .GlyphChar = 'b',
                              .StaffY = 590}));
}

TEST_F(BarTabTest, AClefAtTheStartOfALaterPageClosesThePageBefore) {
  two_pages();
  // Bar 10 stays in 4/4 while bar 11 goes to 3/4, so the beat expected below shows which time was
  // used: 3 is the beat count of bar 11.
  app.score.Bar_Table(11).TimeSig = time_sig_word(3, 4);
  open_at(1, 1);
  EXPECT_EQ(f.bar_number_box.text(), "11");
  f.bar_beat_box.set_text("1");
  choose_clef("Alto");
  f.bar_tab_ok.click();
  EXPECT_TRUE(inserted.empty());
  ScoreTables& score = app.score;
  // Bar 10 was empty, so the change must be its only event; the reference to slot 1 below relies
  // on that.
  ASSERT_EQ(score.count(0, 0, 10), 1);
  const ScoreEvent& change = score.event(0, 0, 10, 1);
  EXPECT_EQ(change.Kind, EventKind::ClefChange);
  EXPECT_EQ(change.Value, ClefCode::Alto);
  EXPECT_EQ(change.Beat, 3);
  // Half a beat is 32 ticks, which makes 64 to a beat, so 63 is the last tick before the next
  // beat.
  EXPECT_EQ(change.Ticks, 63);
  EXPECT_EQ(change.GlyphChar, 'a');
  // Looking up the id must lead to this very slot, not to an equal copy, so the new event has to
  // be known to the id lookup too.
  EXPECT_EQ(locate_event(score, change.EventId), &change);
  EXPECT_EQ(app.reg.Current_Bar, 10);
}

TEST_F(BarTabTest, AMeasureTypedShowsWhatItHoldsAndTheOkKeepsIt) {
  // From bar 7 on the score is in 3/4 and D major; the first stave takes the bass clef in bar 5.
  two_pages();
  for (int bar = 7; bar <= app.score.Bar_Table.upper(); ++bar) {
    app.score.Bar_Table(bar).TimeSig = time_sig_word(3, 4);
    app.score.Bar_Table(bar).Key = 2;
  }
  add_event(app, 0, 0, 5,
            {.Kind = EventKind::ClefChange,
             .Ticks = 40,
             .Value = ClefCode::Bass,
             .GlyphY = 80,
             .GlyphChar = 'b',
             .StaffY = 590});
  open_at(0, 1);
  // Bar 1 shows 4 beats, so the 3 expected after typing can only come from bar 7.
  ASSERT_EQ(f.bar_beats_box.text(), "4");
  // Typed, not stepped by the arrows.
  f.bar_number_box.set_text("7");
  EXPECT_EQ(f.bar_beats_box.text(), "3");
  EXPECT_EQ(f.bar_beat_unit_box.text(), "4");
  EXPECT_EQ(f.bar_key_box.item_data(f.bar_key_box.list_index()), 2);
  // Bar 7 has no clef of its own; the bass clef of bar 5 is still in force there. As the box
  // already shows it, the OK finds no clef to change.
  EXPECT_EQ(f.bar_clef_box.item_data(f.bar_clef_box.list_index()), ClefCode::Bass);
  const ScoreTables before = app.score;
  f.bar_tab_ok.click();
  EXPECT_TRUE(app.score.Bar_Table == before.Bar_Table);
  EXPECT_TRUE(inserted.empty()) << "no clef change";
  EXPECT_FALSE(f.visible());

  // Inside a multiple measure rest the boxes show the record the OK writes: a rest of 5 measures
  // in bar 3 makes measure 5 bar 4's, which is in 3/4 here.
  app.score.Bar_Table(4).TimeSig = time_sig_word(3, 4);
  // With these offsets bar 4 is measure 8, and measure 5 lies inside the rest. Bar 3 is still in
  // 4/4, so a 3 in the box proves that bar 4's record was read.
  app.score.Bar_Number_Offset.redim({20});
  for (int i = 4; i <= 20; ++i) app.score.Bar_Number_Offset(i) = 4;
  open_at(0, 1);
  f.bar_number_box.set_text("5");
  EXPECT_EQ(f.bar_beats_box.text(), "3");
}

struct TimeCase {
  const char* name;
  const char* upper;
  const char* lower;
  // A pointer to the member, because the table of cases is built without any dialog; the test
  // applies it to its own f.
  ui::OptionButton SettingsDialog::*apply;
  // Typed in every case, but it sets the range only together with to_measure_option.
  const char* last_measure;
  std::vector<int32_t> words;  // of bars 1..10 afterwards
};

class TimeAndKey : public BarTabTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeAndKey, GoIntoTheBarRecords) {
  open_at(0, 1);
  f.bar_number_box.set_text("3");
  f.bar_beats_box.set_text(GetParam().upper);
  f.bar_beat_unit_box.set_text(GetParam().lower);
  (f.*GetParam().apply).click();
  f.to_measure_box.set_text(GetParam().last_measure);
  f.bar_key_box.set_list_index(8);  // 1 sharp
  f.bar_tab_ok.click();
  for (int bar = 1; bar <= 10; ++bar) {
    EXPECT_EQ(app.score.Bar_Table(bar).TimeSig, GetParam().words[static_cast<std::size_t>(bar - 1)]) << bar;
    // The key must reach the same bars as the time. Bars still at 1028 count as untouched, so no
    // case here may write 4/4 as its new time.
    EXPECT_EQ(app.score.Bar_Table(bar).Key,
              GetParam().words[static_cast<std::size_t>(bar - 1)] == 1028 ? 0 : 1);
  }
}

// C is stored as 1 and /C as 2, whatever the lower box holds; 6/8 is 8 * 256 + 6 = 2054. The last
// measure is included, so 3 to 5 changes three bars. A last measure of 99 stops at bar 10, and 2,
// before the start, changes neither time nor key.
INSTANTIATE_TEST_SUITE_P(
    Records, TimeAndKey,
    ::testing::Values(TimeCase{"CommonTimeWhateverTheBeat",
                               "C",
                               "8",
                               &SettingsDialog::this_measure_only_option,
                               "",
                               {1028, 1028, 1, 1028, 1028, 1028, 1028, 1028, 1028, 1028}},
                      TimeCase{"AllaBreveToTheEnd",
                               "/C",
                               "",
                               &SettingsDialog::to_end_option,
                               "",
                               {1028, 1028, 2, 2, 2, 2, 2, 2, 2, 2}},
                      TimeCase{"ToAMeasure",
                               "6",
                               "8",
                               &SettingsDialog::to_measure_option,
                               "5",
                               {1028, 1028, 2054, 2054, 2054, 1028, 1028, 1028, 1028, 1028}},
                      TimeCase{"ToAMeasureBeyondTheScore",
                               "6",
                               "8",
                               &SettingsDialog::to_measure_option,
                               "99",
                               {1028, 1028, 2054, 2054, 2054, 2054, 2054, 2054, 2054, 2054}},
                      TimeCase{"ToAMeasureBeforeIt",
                               "6",
                               "8",
                               &SettingsDialog::to_measure_option,
                               "2",
                               {1028, 1028, 1028, 1028, 1028, 1028, 1028, 1028, 1028, 1028}}),
    [](const ::testing::TestParamInfo<TimeCase>& c) { return std::string(c.param.name); });

TEST_F(BarTabTest, TheCommonAndCutButtonsWriteTheTime) {
  open_at(0, 1);
  f.bar_number_box.set_text("3");
  f.bar_beats_box.set_text("6");
  f.bar_beat_unit_box.set_text("8");
  f.bar_common_time_button.click();
  EXPECT_EQ(f.bar_beats_box.text(), "C");
  EXPECT_EQ(f.bar_beat_unit_box.text(), "");
  // Filled again so that the second button also has something to clear.
  f.bar_beat_unit_box.set_text("8");
  f.bar_alla_breve_button.click();
  EXPECT_EQ(f.bar_beats_box.text(), "/C");
  EXPECT_EQ(f.bar_beat_unit_box.text(), "");
  f.to_end_option.click();
  f.bar_tab_ok.click();
  for (int bar = 1; bar <= 10; ++bar) EXPECT_EQ(app.score.Bar_Table(bar).TimeSig, bar >= 3 ? 2 : 1028) << bar;
}

TEST_F(BarTabTest, AMultipleMeasureRestRaisesTheLaterMeasureNumbers) {
  // Takes text slot 0, so the rest's text must go to the next free slot, 1. The glyph expected in
  // the insertion below is that same 1.
  app.score.Text_Strings(0) = "ff";
  open_at(0, 1);
  f.bar_number_box.set_text("3");
  f.multiple_rest_box.set_text("5");
  app.tool.Tool_State = 1;
  f.bar_tab_ok.click();
  EXPECT_EQ(app.score.Text_Strings(1), "@5");
  ASSERT_EQ(inserted, (std::vector<Insertion>{{EventKind::Expression, 0, 0, 3, 0, 0, 1, 0, 0}}));
  EXPECT_EQ(app.tool.Tool_State, 0) << "the tool buttons are released";
  // A reference, so the checks after the later OKs read the table as it then stands.
  const Table<int16_t, 1>& offsets = app.score.Bar_Number_Offset;
  ASSERT_EQ(offsets.upper(), 10);
  // A rest of 5 measures fills one bar, so the bars after it move up by 5 - 1 = 4, while bar 3
  // itself keeps its number.
  for (int bar = 0; bar <= 10; ++bar) EXPECT_EQ(offsets(bar), bar > 3 ? 4 : 0) << bar;

  // One measure changes no number; another stave changes none either.
  open_at(0, 1);
  f.bar_number_box.set_text("2");
  f.multiple_rest_box.set_text("1");
  f.bar_tab_ok.click();
  EXPECT_EQ(app.score.Text_Strings(2), "@1");
  EXPECT_EQ(offsets(4), 4);
  // The stave has to be set before the dialog opens. A rest of 3 would add 2 to the later bars if
  // stave 1 counted for the numbering.
  app.reg.Current_Stave = 1;
  open_at(0, 1);
  f.bar_number_box.set_text("2");
  f.multiple_rest_box.set_text("3");
  f.bar_tab_ok.click();
  EXPECT_EQ(app.score.Text_Strings(3), "@3");
  EXPECT_EQ(offsets(4), 4);
}

struct Refusal {
  const char* name;
  std::function<void(BarTabTest&)> arrange;
};

// The lambdas in the cases are not members of the fixture, so they cannot use its protected
// choose_clef; this class makes it public and hands out the dialog and the application.
class BarRefusals : public BarTabTest, public ::testing::WithParamInterface<Refusal> {
 public:
  using BarTabTest::choose_clef;
  SettingsDialog& dialog() { return f; }
  Application& application() { return app; }
};

TEST_P(BarRefusals, SayWhyAndChangeNothing) {
  two_pages();
  open_at(0, 1);
  // Time, rest and clef are all waiting to be written, so a refusal that comes after a partial
  // write would show in one of the comparisons below.
  f.bar_number_box.set_text("3");
  f.bar_beat_box.set_text("2");
  f.bar_beats_box.set_text("3");
  f.multiple_rest_box.set_text("4");
  choose_clef("Bass");
  GetParam().arrange(*this);
  // Copied after arrange, since some cases change the score themselves, by filling the text table
  // or raising a count.
  const ScoreTables before = app.score;
  // Drops whatever the setup may have asked, so the single message counted below comes from the
  // OK.
  t.dialogs.forget();
  f.bar_tab_ok.click();
  EXPECT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_EQ(t.dialogs.asked()[0].icon, ui::MsgIcon::Exclamation);
  EXPECT_TRUE(app.score.Bar_Table == before.Bar_Table);
  EXPECT_TRUE(app.score.Score == before.Score);
  EXPECT_TRUE(app.score.Text_Strings == before.Text_Strings);
  EXPECT_TRUE(inserted.empty());
  EXPECT_TRUE(f.visible());
}

// Measure 13 is on page 1 while page 0 is current. A full text table leaves no slot for "@4", and
// a full bar 10 leaves none for the clef that has to close page 0 when measure 11 changes at beat
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarRefusals,
    ::testing::Values(
        Refusal{"MeasureOnAnotherPage",
                [](BarTabTest& b) { static_cast<BarRefusals&>(b).dialog().bar_number_box.set_text("13"); }},
        Refusal{"NoClefChosen",
                [](BarTabTest& b) {
                  static_cast<BarRefusals&>(b).dialog().bar_clef_box.select_without_handler(-1);
                }},
        Refusal{"NoBeats",
                [](BarTabTest& b) { static_cast<BarRefusals&>(b).dialog().bar_beats_box.set_text("0"); }},
        Refusal{"BeatOfAFifth",
                [](BarTabTest& b) { static_cast<BarRefusals&>(b).dialog().bar_beat_unit_box.set_text("5"); }},
        Refusal{"TextTableFull",
                [](BarTabTest& b) {
                  for (int i = 0; i < kTextStringCount; ++i)
                    static_cast<BarRefusals&>(b).application().score.Text_Strings(i) = "x";
                }},
        Refusal{"PageBeforeFull",
                [](BarTabTest& b) {
                  Application& a = static_cast<BarRefusals&>(b).application();
                  a.reg.Current_Page = 1;
                  a.score.count(0, 0, 10) = a.score.Max_Events_Per_Bar;
                  static_cast<BarRefusals&>(b).dialog().bar_number_box.set_text("11");
                  static_cast<BarRefusals&>(b).dialog().bar_beat_box.set_text("1");
                  // The measure typed shows its own clef: the change is chosen after it.
                  static_cast<BarRefusals&>(b).choose_clef("Bass");
                }}),
    [](const ::testing::TestParamInfo<Refusal>& c) { return std::string(c.param.name); });

TEST_F(BarTabTest, ArrowsStepTheBoxes) {
  app.score.Bar_Table(4).TimeSig = CommonTime;
  open_at(0, 3);
  // The arrow steps by half a beat at this setting: from 1 to 1.5, which is tick 32.
  app.tool.Quantise = 8;
  f.bar_beat_box.set_text("1");
  f.bar_beat_spin.up();
  EXPECT_EQ(f.bar_beat_box.text(), "1.5");
  EXPECT_EQ(app.reg.pending.Ticks, 32);
  // Half a beat less would be 0.75, before the bar begins, so the box ends at 1.
  f.bar_beat_box.set_text("1.25");
  f.bar_beat_spin.down();
  EXPECT_EQ(f.bar_beat_box.text(), "1");
  f.bar_number_spin.up();  // onto the common-time bar 4
  EXPECT_EQ(f.bar_number_box.text(), "4");
  EXPECT_EQ(f.bar_beats_box.text(), "C");
  EXPECT_EQ(f.bar_beat_unit_box.text(), "");
  // Bar 4 is in common time and has no beat 5, so the arrow stays at 4.
  app.tool.Quantise = 10;
  f.bar_beat_box.set_text("4");
  f.bar_beat_spin.up();
  EXPECT_EQ(f.bar_beat_box.text(), "4");
  // The note value box, then the beat count box.
  for (auto [spin, box, before, up, after] :
       {std::tuple{&f.bar_beat_unit_spin, &f.bar_beat_unit_box, "32", true, "32"},
        {&f.bar_beat_unit_spin, &f.bar_beat_unit_box, "", true, "2"},
        {&f.bar_beat_unit_spin, &f.bar_beat_unit_box, "3", true, "6"},
        {&f.bar_beat_unit_spin, &f.bar_beat_unit_box, "3", false, "2"},
        {&f.bar_beats_spin, &f.bar_beats_box, "/C", false, "1"},
        {&f.bar_beats_spin, &f.bar_beats_box, "1", false, "1"},
        {&f.bar_beats_spin, &f.bar_beats_box, "5", true, "6"},
        {&f.bar_beats_spin, &f.bar_beats_box, "32", true, "32"}}) {
    box->set_text(before);
    if (up)
      spin->up();
    else
      spin->down();
    EXPECT_EQ(box->text(), after) << box->name() << " " << before;
  }
  f.bar_stave_box.set_text("2");
  f.bar_stave_spin.up();
  EXPECT_EQ(f.bar_stave_box.text(), "2");
  // A stave number above the last one does not stay in the box, even when typed.
  f.bar_stave_box.set_text("9");
  EXPECT_EQ(f.bar_stave_box.text(), "2");
}

TEST_F(BarTabTest, TheOkRebuildsTheClefListsStaveAndTranslatesWhenAskedTo) {
  app.settings.Immediate_Translation = true;
  open_at(0, 1);
  f.bar_stave_box.set_text("2");
  // Reaching the clef list is enough to ask for the rebuild, without choosing a clef. The box
  // counts staves from 1 and the registers from 0, so stave 2 gives 1 as both first and last.
  f.bar_clef_box.set_focus();
  EXPECT_TRUE(app.reg.Rebuild_Pending);
  EXPECT_EQ(app.reg.Rebuild_First_Stave, 1);
  EXPECT_EQ(app.reg.Rebuild_Last_Stave, 1);
  f.bar_tab_ok.click();
  // One OK must bring one rebuild and one translation, not one for each thing it writes.
  EXPECT_EQ(requested("Notation_Rebuild_Score"), 1);
  EXPECT_EQ(translations, 1);
  EXPECT_TRUE(app.main_frame.enabled());
}

}  // namespace
}  // namespace vellora::test

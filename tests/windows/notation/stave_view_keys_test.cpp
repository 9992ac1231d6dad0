// The stave views' keys: the Shift state of the tuplet tool, the part and grace-note shortcuts,
// the note values by digit, the letters that open the event dialogs, free placement, the
// rehearsal mark, and a new page.

#include "windows/notation/stave_view_keys.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "scorefile/score_file.h"
#include "scorefile/score_file_limits.h"
#include "stave_view_fixture.h"
#include "support/score_consistency.h"

namespace vellora {
namespace {

using test::Placed;
using test::StaveViewTest;

class StaveViewKeys : public StaveViewTest {};

TEST_F(StaveViewKeys, ShiftHoldsTheTupletShiftUntilAKeyIsReleasedWithNoModifier) {
  struct Step {
    bool down;  // key down, else key up
    int code, shift;
    bool after;
  };
  const Step steps[] = {
      {true, 16, 1, true},                          // Shift itself arrives with shift state 1
      {false, 65, 1, true},                         // released with Shift still held
      {false, 16, 0, false}, {true, 65, 3, false},  // Ctrl and Shift together
      {true, 65, 1, true},   {false, 65, 2, true}, {false, 65, 0, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.down ? "down " : "up ") << s.code << " shift " << s.shift);
    if (s.down)
      key_down(s.code, s.shift);
    else
      key_up(s.code, s.shift);
    EXPECT_EQ(app.tool.Tuplet_Shift, s.after);
  }
}

TEST_F(StaveViewKeys, CtrlAndADigitChoosesThePartEvenWithThePartsWindowHidden) {
  struct Case {
    int code, shift;
    int16_t part;
  };
  const Case cases[] = {{49, 2, 1}, {50, 2, 2}, {48, 2, 0}, {49, 0, 0}, {49, 3, 0}, {51, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " shift " << c.shift);
    app.Parts.hide();
    key_down(c.code, c.shift);
    EXPECT_EQ(app.tool.Current_Part, c.part);
    const ui::OptionButton& option = c.part == 1 ? app.Parts.P1 : c.part == 2 ? app.Parts.P2 : app.Parts.P0;
    EXPECT_TRUE(option.value());
  }
}

TEST_F(StaveViewKeys, GMakesTheSelectedNoteAGraceNoteSlashedWhenSelectedWithTheLeftButton) {
  struct Case {
    int16_t button;
    int32_t partner;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 0}}) {
    SCOPED_TRACE(c.button);
    app.score.count(0, 0, 1) = 3;
    test::add_event(app, 0, 0, 1,
                    ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
    tool("Insert");
    tool("Crot");
    const float duration = app.tool.Duration_Code;
    reg.Current_Slot = 4;
    reg.Mouse_Button = c.button;
    reg.Mouse_X = 135;
    reg.Mouse_Y = 1000;
    key_down(71);
    const ScoreEvent& e = app.score.event(0, 0, 1, 4);
    EXPECT_EQ(e.Flags & EventFlags::Grace, EventFlags::Grace);
    EXPECT_EQ(e.PartnerId, c.partner);
    EXPECT_EQ(reg.Current_Slot, 0);
    EXPECT_EQ(reg.pending.Flags, 0);
    EXPECT_EQ(app.tool.Duration_Code, duration);
    tool("Insert");
  }
  // Without a selected event G does nothing.
  const ScoreEvent before = app.score.event(0, 0, 1, 4);
  key_down(71);
  EXPECT_EQ(app.score.event(0, 0, 1, 4).Flags, before.Flags);
}

// G with a tool of no length in hand (the staccato, dot and accidental tools, a hairpin's) makes
// the selected note a grace note of its own length and pitch, which it took from the registers
// before: the length 0, which has no braille, and with a hairpin the pitch named last.
TEST_F(StaveViewKeys, GWithAToolOfNoLengthKeepsTheNotesLengthAndPitch) {
  constexpr double kBeat2 = 135 + 131.25, kD5 = 600;
  for (const auto& [palette, action] : {std::pair{"Stcto", ""}, std::pair{"Dot", ""}, std::pair{"Sharp", ""},
                                        std::pair{"Decres", "Delete"}}) {
    SCOPED_TRACE(palette);
    test::make_empty_score(app, 1, 20);
    Notation_DefineStaves(app.stave_views_context());
    app.main_frame.Clear_Buttons();
    app.main_frame.Clear_Tools();
    tool("Add");
    tool("Crot");
    double_click(kBeat2, kD5);
    const ScoreEvent entered = app.score.event(0, 0, 1, 4);
    ASSERT_EQ(std::make_tuple(entered.Beat, entered.Value, entered.Duration),
              std::make_tuple(int16_t{2}, int32_t{74}, DurationCode::Crot));
    tool(palette);
    if (*action != '\0') tool(action);
    click(kBeat2 + 3, kD5);
    ASSERT_EQ(reg.Current_Slot, 4) << "the click selects the note";
    reg.pending.Value = 3;  // named by an earlier entry
    key_down(71);
    const ScoreEvent& grace = app.score.event(0, 0, 1, 4);
    EXPECT_EQ(grace.Flags & EventFlags::Grace, EventFlags::Grace);
    EXPECT_EQ(grace.PartnerId, 1) << "selected with the left button: slashed";
    EXPECT_EQ(std::make_tuple(grace.Beat, grace.Value, grace.Duration, grace.GlyphChar),
              std::make_tuple(int16_t{2}, int32_t{74}, DurationCode::Crot, entered.GlyphChar));
    EXPECT_EQ(app.tool.Duration_Code, 0) << "the palette keeps its tool";
  }
}

// A hairpin's double-click, and the keys that open the Dynamics and Fingering dialogs, put the
// palette's tool down: the length chosen before is no longer in hand, and G, pressed with no
// pointer move since, keeps the selected note's own length.
TEST_F(StaveViewKeys, GAfterThePalettesToolWasPutDownKeepsTheNotesLength) {
  constexpr double kBeat2 = 135 + 131.25, kD5 = 600;
  for (const char* put_down_by : {"a hairpin's double-click", "the Fingering key"}) {
    SCOPED_TRACE(put_down_by);
    test::make_empty_score(app, 1, 20);
    Notation_DefineStaves(app.stave_views_context());
    app.main_frame.Clear_Buttons();
    app.main_frame.Clear_Tools();
    tool("Add");
    tool("Crot");
    double_click(kBeat2, kD5);
    if (put_down_by[0] == 'a') {
      tool("Decres");
      tool("DSQuav");  // a demisemiquaver in hand
      double_click(kBeat2, kD5);
    } else {
      tool("Stcto");
      click(kBeat2 + 3, kD5);
      type('6');  // a demisemiquaver in hand
      type('f');
      ASSERT_TRUE(app.Fingering.visible());
      app.Fingering.dismiss_button.click();
    }
    ASSERT_EQ(reg.Current_Slot, 4) << "the note is selected";
    ASSERT_TRUE(app.tool.Tool2_Key.empty()) << "no tool on the palette";
    key_down(71);
    const ScoreEvent& grace = app.score.event(0, 0, 1, 4);
    EXPECT_EQ(grace.Flags & EventFlags::Grace, EventFlags::Grace);
    EXPECT_EQ(grace.Duration, DurationCode::Crot);
  }
}

TEST_F(StaveViewKeys, DigitsOneToSevenPressTheNoteValueButtons) {
  const char* keys[] = {"SBreve", "Minim", "Crot", "Quav", "SQuav", "DSQuav", "SDSQuav"};
  const float codes[] = {14, 12, 10, 8, 6, 4, 2};
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    type(static_cast<char>('0' + n));
    EXPECT_EQ(app.main_frame.palette_bar.down_button(), n);
    EXPECT_EQ(app.tool.Tool2_Key, keys[n - 1]);
    EXPECT_EQ(app.tool.Tool2_Index, n);
    EXPECT_EQ(app.tool.Duration_Code, codes[n - 1]);
    EXPECT_EQ(app.tool.Tool_State, EventKind::Note);
  }
  type('8');
  type('0');
  EXPECT_EQ(app.tool.Tool2_Key, "SDSQuav");
}

TEST_F(StaveViewKeys, LettersOpenTheirDialogs) {
  std::vector<std::string> opened;
  StaveViewPorts& p = app.stave_view_ports;
  p.show_lyrics = [&opened](int16_t page, int16_t bar, const std::string& words) {
    opened.push_back("lyrics " + std::to_string(page) + " " + std::to_string(bar) + " " + words);
  };
  p.show_dynamics = [&opened] { opened.push_back("dynamics"); };
  p.show_fingering = [&opened] { opened.push_back("fingering"); };
  p.show_page_marking = [&opened] { opened.push_back("page marking"); };
  reg.Current_Stave = 0;
  reg.Current_Bar = 3;
  app.score.Lyric_Text(0, 3) = "la la";
  struct Case {
    char key;
    const char* opened;
    bool palette_cleared;
  };
  const Case cases[] = {{'l', "lyrics 0 3 la la", false}, {'L', "lyrics 0 3 la la", false},
                        {'d', "dynamics", true},          {'D', "dynamics", true},
                        {'f', "fingering", true},         {'F', "fingering", true},
                        {'p', "page marking", false},     {'P', "page marking", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    opened.clear();
    tool("Crot");
    const size_t bars = app.notation_window.bar_redraws().size();
    type(c.key);
    EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    EXPECT_EQ(app.tool.Tool2_Key.empty(), c.palette_cleared);
    if (c.key == 'l' || c.key == 'L') {
      ASSERT_EQ(app.notation_window.bar_redraws().size(), bars + 1);
      EXPECT_EQ(app.notation_window.bar_redraws().back(), (NotationWindow::BarRedraw{0, 0, 3}));
    }
    app.main_frame.Clear_Buttons();
  }
}

TEST_F(StaveViewKeys, QSwitchesFreePlacementAndBackWithTheResolutionsLabel) {
  ui::Label& label = app.main_frame.quantise_indicator;
  app.tool.Quantise = 8;
  label.set_caption("Q");
  type('q');
  EXPECT_EQ(app.tool.Quantise, 1);
  EXPECT_EQ(label.caption(), "*");
  type('Q');
  EXPECT_EQ(app.tool.Quantise, 8);
  EXPECT_EQ(label.caption(), "Q");
}

TEST_F(StaveViewKeys, QNeverMakesTheResolutionZero) {
  // The resolution spin set free placement before Q kept anything.
  app.tool.Quantise = 1;
  app.main_frame.quantise_indicator.set_caption("*");
  type('q');
  EXPECT_EQ(app.tool.Quantise, 1);
  // The hit test still places events.
  reg.Mouse_X = 300;
  reg.Mouse_Y = 700;
  view(0).on_click();
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_GT(reg.pending.Beat, 1);
}

TEST_F(StaveViewKeys, RPutsARehearsalMarkBeforeTheFirstBeatAndKeepsTheTool) {
  tool("Insert");
  tool("Quav");
  reg.Current_Bar = 1;
  app.score.Text_Strings(0) = "used";
  t.dialogs.answer_input("A");
  type('r');
  ASSERT_EQ(t.dialogs.asked().size(), 1u);
  EXPECT_EQ(t.dialogs.asked()[0].text, "Rehearsal Mark");
  EXPECT_EQ(t.dialogs.asked()[0].title, "Rehearsal Mark");
  EXPECT_EQ(events(1), (std::vector<Placed>{{EventKind::RehearsalMark, 0, 48, 0}}));
  const ScoreEvent& mark = app.score.event(0, 0, 1, app.score.count(0, 0, 1));
  EXPECT_EQ(mark.GlyphChar, 1);
  EXPECT_EQ(app.score.Text_Strings(1), "A");
  EXPECT_EQ(app.tool.Tool_State, EventKind::Note);
  EXPECT_EQ(app.tool.Duration_Code, 8);
}

TEST_F(StaveViewKeys, RInsertsNothingForAnEmptyAnswerAndSaysSoWhenTheTextTableIsFull) {
  type('r');  // cancelled
  EXPECT_TRUE(events(1).empty());
  EXPECT_TRUE(t.dialogs.messages().empty());

  for (int i = 0; i < kTextStringCount; ++i) app.score.Text_Strings(i) = "x";
  t.dialogs.answer_input("B");
  type('R');
  EXPECT_TRUE(events(1).empty());
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find("text table is full"), std::string::npos);
}

// Ten stave pictures of 100 pixels, 1000 wide, in a window 900 pixels wide and 600 high: the
// horizontal bar runs to 100, the vertical one to the page's height, 1000.
class StaveViewScrollKeys : public StaveViewTest {
 protected:
  StaveViewScrollKeys() {
    app.settings.Pic_Height = 100;
    for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
      view(i).set_geometry({0, i * 1500, 15000, 1500});
    app.notation_window.set_inner_size(900 * ui::kTwipsPerPixel, 600 * ui::kTwipsPerPixel);
    app.notation_window.horizontal_scroll_bar.set_value(0);
    app.notation_window.vertical_scroll_bar.set_value(0);
  }
};

TEST_F(StaveViewScrollKeys, ArrowsHomeAndEndScrollThePage) {
  ui::ScrollBar& across = app.notation_window.horizontal_scroll_bar;
  ui::ScrollBar& down = app.notation_window.vertical_scroll_bar;
  ASSERT_EQ(across.max(), 100);
  struct Case {
    int key, across_before, down_before, across_after, down_after;
  };
  const Case cases[] = {
      {39, 95, 0, 95, 0},  {39, 89, 0, 99, 0}, {37, 9, 0, 9, 0},       {37, 10, 0, 0, 0},
      {35, 40, 0, 100, 0}, {36, 40, 0, 0, 0},  {40, 0, 950, 0, 1000},  {40, 0, 850, 0, 950},
      {38, 0, 150, 0, 50}, {38, 0, 90, 0, 0},  {65, 40, 300, 40, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " at " << c.across_before << ", " << c.down_before);
    across.set_value(c.across_before);
    down.set_value(c.down_before);
    key_down(c.key);
    EXPECT_EQ(across.value(), c.across_after);
    EXPECT_EQ(down.value(), c.down_after);
    EXPECT_EQ(down.max(), 1000) << "any key sets the page's height as the range";
    // Under the band above the first stave, half a picture of 100.
    EXPECT_EQ(view(3).geometry().top, (50 + 300 - c.down_after) * ui::kTwipsPerPixel);
  }
}

TEST_F(StaveViewScrollKeys, PageUpGoesToTheTopThenToThePageBeforeAndPageDownNeverAddsAPage) {
  key_down(13, 2);  // a second page, shown
  ASSERT_EQ(reg.Current_Page, 1);
  app.notation_window.vertical_scroll_bar.set_value(300);
  struct Step {
    int key;
    int16_t page;
    bool redrawn;
  };
  const Step steps[] = {{33, 1, false}, {33, 0, true}, {33, 0, true}, {34, 1, true}, {34, 1, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key << " to page " << s.page);
    const size_t redraws = app.notation_window.page_redraws().size();
    key_down(s.key);
    EXPECT_EQ(reg.Current_Page, s.page);
    EXPECT_EQ(app.notation_window.vertical_scroll_bar.value(), 0);
    EXPECT_EQ(app.score.Last_Page, 1);
    EXPECT_EQ(app.notation_window.page_redraws().size(), redraws + (s.redrawn ? 1 : 0));
  }
}

class StaveViewNewPage : public StaveViewTest {
 protected:
  StaveViewNewPage() : StaveViewTest(2, 20) {}
};

TEST_F(StaveViewNewPage, CtrlEnterAppendsAPageAndShowsIt) {
  app.score.Lyric_Text(1, 4) = "words";
  test::add_event(app, 0, 1, 6,
                  ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 2, .Value = ClefCode::Bass});
  key_down(13, 0);
  EXPECT_EQ(app.score.Last_Page, 0) << "Enter alone adds nothing";
  key_down(13, 2);
  EXPECT_EQ(app.score.Last_Page, 1);
  EXPECT_EQ(reg.Current_Page, 1);
  ASSERT_EQ(app.score.Bar_Table.upper(), 20);
  for (int bar = 11; bar <= 20; ++bar) EXPECT_EQ(app.score.Bar_Table(bar), app.score.Bar_Table(10)) << bar;
  EXPECT_EQ(app.score.Lyric_Text(1, 4), "words");
  for (int stave = 0; stave < 2; ++stave) {
    SCOPED_TRACE(stave);
    ASSERT_EQ(app.score.count(1, stave, 1), 3);
    EXPECT_EQ(app.score.event(1, stave, 1, 1).kind_code(), EventKind::Clef);
    EXPECT_EQ(app.score.event(1, stave, 1, 2).Value, app.score.event(0, stave, 1, 2).Value);
    EXPECT_EQ(app.score.event(1, stave, 1, 3).Value, app.score.event(0, stave, 1, 3).Value);
    for (int bar = 2; bar <= 10; ++bar) EXPECT_EQ(app.score.count(1, stave, bar), 0) << bar;
  }
  EXPECT_EQ(app.score.event(1, 0, 1, 1).Value, ClefCode::Treble);
  EXPECT_EQ(app.score.event(1, 1, 1, 1).Value, ClefCode::Bass) << "the clef in force at the end of page 0";
  EXPECT_EQ(app.notation_window.page_redraws().back(), 1);
}

// A page that would make the score too many event numbers for the score file to load is not made:
// Ctrl+Enter says so and leaves the score as it was; the last page that fits is still made.
TEST_F(StaveViewNewPage, APageBeyondWhatTheScoreFileLoadsIsRefusedWithItsReason) {
  // Each page opens both staves with a clef, a key and a time: six new event numbers.
  app.score.Last_Event_Id = kMaxScoreFileEventId - 6;
  key_down(13, 2);
  ASSERT_EQ(app.score.Last_Page, 1);
  EXPECT_EQ(app.score.Last_Event_Id, kMaxScoreFileEventId);
  EXPECT_EQ(score_file_refusal(app.score), std::nullopt);
  const ScoreTables before = app.score;
  const size_t redraws = app.notation_window.page_redraws().size();
  key_down(13, 2);
  EXPECT_EQ(t.dialogs.messages(),
            std::vector<std::string>{
                "The score cannot have another page: it would be too large to save and load again."});
  EXPECT_EQ(test::score_difference(before, app.score), std::nullopt);
  EXPECT_EQ(reg.Current_Page, 1);
  EXPECT_EQ(app.notation_window.page_redraws().size(), redraws);
}

}  // namespace
}  // namespace vellora

/*
 * Drives the Dynamics dialog as a user does: the menu command opens it, a text is typed or a
 * symbol spun to, and OK, Enter or Escape ends it. The checks then read the score back, where a
 * stored text is an Expression event in bar 1 whose GlyphChar is its index in Text_Strings. The
 * fixture sets the registers of a last click, from which the new event takes its beat, tick and
 * height unless a placement rule moves it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "score/score_event.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// A one-stave score; the last click was at beat 3 tick 16 of bar 1, above the stave.
struct Dynamics : ::testing::Test {
  Dynamics() {
    test::make_empty_score(app, 1, 8);
    Set_Start_Tools(app);
    reg.Current_Bar = 1;
    reg.pending.Beat = 3;
    reg.pending.Ticks = 16;
    reg.Mouse_Y = 200;
  }
  // Goes through the menu command, which sets Tool_State to 0, so a test that needs a palette
  // state sets it after this call.
  void open() { app.main_frame.find_menu("Tools")->find("DynEx")->click(); }
  // Slots count from 1 up to and including the bar's count. The whole bar is searched, so a test
  // need not know which slot an insertion took, and the events are copies that later insertions
  // leave alone.
  std::vector<ScoreEvent> expressions() {
    std::vector<ScoreEvent> found;
    for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot)
      if (app.score.event(0, 0, 1, slot).kind_code() == EventKind::Expression)
        found.push_back(app.score.event(0, 0, 1, slot));
    return found;
  }
  // Must stay the first member: the references below bind into it, and members are initialised in
  // the order of their declaration.
  test::TestApp t;
  Application& app = t.app;
  Registers& reg = app.reg;
  DynamicsDialog& dialog = app.Dynamics;
};

TEST_F(Dynamics, ATypedTextGoesIntoTheLowestFreeTextAtTheLastClick) {
  // Entries 0 and 2 are taken and 1 is left free, so the new text must fill the gap at 1 and not
  // go after the last one used.
  app.score.Text_Strings(0) = "p";
  app.score.Text_Strings(2) = "f";
  app.tool.Tool_State = 1;
  app.tool.Duration_Code = 8;
  open();
  EXPECT_EQ(app.tool.Tool_State, 0) << "the command releases the palette";
  // Set again because opening cleared it; the checks at the end show that confirming with Enter
  // leaves the tool and its duration alone.
  app.tool.Tool_State = 1;
  dialog.expression_box.set_text("mf");
  dialog.press_enter();
  const std::vector<ScoreEvent> found = expressions();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].GlyphChar, 1);
  EXPECT_EQ(app.score.Text_Strings(1), "mf");
  EXPECT_EQ(found[0].Beat, 3);
  EXPECT_EQ(found[0].Ticks, 16);
  EXPECT_EQ(found[0].Flags & EventFlags::PlainFont, 0);
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(app.tool.Tool_State, 1);
  EXPECT_EQ(app.tool.Duration_Code, 8);
  EXPECT_TRUE(reg.Score_Changed);
}

TEST_F(Dynamics, TheSymbolSpinWrapsAndOffersTheSlashOnlyForTurns) {
  open();
  dialog.symbols_button.click();
  EXPECT_TRUE(dialog.symbol_box.visible());
  EXPECT_FALSE(dialog.expression_box.visible());
  EXPECT_EQ(dialog.symbol_box.text(), "p");
  struct Step {
    bool down;
    int row;
    const char* code;
    bool slash_enabled;
  };
  // The rows run from 1 to 26 and opening starts at row 1. Down adds one and up takes one off, so
  // up from 1 gives 26 and down from 26 gives 1. Each step starts from the row the step before
  // left, so their order matters.
  const Step steps[] = {{false, 26, "v", false}, {true, 1, "p", false},   {true, 2, "(", false},
                        {false, 1, "p", false},  {false, 26, "v", false}, {false, 25, "u", false},
                        {false, 24, ">", false}, {false, 23, "<", false}, {false, 22, "#,#", true},
                        {false, 21, "#,-", true}};
  for (const Step& s : steps) {
    if (s.down)
      dialog.symbol_spin.down();
    else
      dialog.symbol_spin.up();
    EXPECT_EQ(dialog.Symbol_Index, s.row);
    EXPECT_EQ(dialog.symbol_box.text(), s.code);
    EXPECT_EQ(dialog.slashed_turn_check.enabled(), s.slash_enabled) << s.row;
  }
  // Leaving the turns disables the box and keeps its tick.
  dialog.slashed_turn_check.set_value(1);
  // From row 21 two steps down pass the turn on row 22 and stop at row 23, which is no turn.
  for (int i = 0; i < 2; ++i) dialog.symbol_spin.down();
  EXPECT_EQ(dialog.symbol_box.text(), "<");
  EXPECT_FALSE(dialog.slashed_turn_check.enabled());
  EXPECT_EQ(dialog.slashed_turn_check.value(), 1);
}

TEST_F(Dynamics, ASymbolIsStoredAfterABarAndASlashedTurnSetsItsFlag) {
  open();
  // The text box is hidden once the symbols are shown, and what was typed in it must not reach the
  // score.
  dialog.expression_box.set_text("ignored");
  dialog.symbols_button.click();
  for (int i = 0; i < 15; ++i) dialog.symbol_spin.down();  // row 16: "+,#"
  ASSERT_EQ(dialog.symbol_box.text(), "+,#");
  // Coming back to the dialog from the notation keeps the tick.
  dialog.slashed_turn_check.set_value(1);
  dialog.deactivate();
  dialog.activate();
  EXPECT_EQ(dialog.slashed_turn_check.value(), 1);
  dialog.ok_button.click();
  const std::vector<ScoreEvent> found = expressions();
  ASSERT_EQ(found.size(), 1u);
  // The leading bar marks the entry as a sign of the music font; a typed text is stored without
  // it.
  EXPECT_EQ(app.score.Text_Strings(found[0].GlyphChar), "|+,#");
  // The slash is carried by the PlainFont bit of the event, the same bit that stays clear for a
  // typed text.
  EXPECT_NE(found[0].Flags & EventFlags::PlainFont, 0);
  // The next opening starts from the text box and an unticked, disabled slash.
  open();
  EXPECT_TRUE(dialog.expression_box.visible());
  EXPECT_FALSE(dialog.symbol_box.visible());
  EXPECT_EQ(dialog.slashed_turn_check.value(), 0);
  EXPECT_FALSE(dialog.slashed_turn_check.enabled());
}

TEST_F(Dynamics, NothingIsInsertedFromAnEmptyBoxOrIntoAFullTable) {
  struct Case {
    bool full;
    const char* text;
    std::vector<std::string> messages;
  };
  const Case cases[] = {{false, "", {}}, {true, "ff", {"Dynamics/Expression Limit Reached!"}}};
  for (const Case& c : cases) {
    // A new application for each case keeps the filled table and the message of one case out of
    // the other.
    test::TestApp fresh;
    Application& a = fresh.app;
    test::make_empty_score(a, 1, 8);
    Set_Start_Tools(a);
    if (c.full)
      for (int i = 0; i < kTextStringCount; ++i) a.score.Text_Strings(i) = "x";
    a.main_frame.find_menu("Tools")->find("DynEx")->click();
    a.tool.Tool_State = 2;
    a.Dynamics.expression_box.set_text(c.text);
    const int before = a.score.count(0, 0, 1);
    a.Dynamics.ok_button.click();
    EXPECT_EQ(a.score.count(0, 0, 1), before);
    EXPECT_TRUE(a.Dynamics.visible());
    EXPECT_EQ(a.Dynamics.expression_box.text(), c.text);
    EXPECT_EQ(a.tool.Tool_State, 2);
    // An empty box is refused without a word, a full table with one message; both leave the dialog
    // open with its text.
    EXPECT_EQ(fresh.dialogs.messages(), c.messages);
  }
}

TEST_F(Dynamics, CancelAfterSymbolsReturnsToTheTextBox) {
  open();
  dialog.symbols_button.click();
  dialog.press_escape();
  EXPECT_FALSE(dialog.visible());
  open();
  EXPECT_TRUE(dialog.expression_box.visible());
  EXPECT_FALSE(dialog.symbol_box.visible());
  EXPECT_FALSE(dialog.symbol_spin.visible());
  EXPECT_TRUE(expressions().empty());
}

TEST_F(Dynamics, TremoloAndArticulationTextsStandOnTheNoteGrid) {
  // A bar from x 100 with a beat 200 wide: one and a half beats in is the grid point of beat 2.5.
  struct Case {
    const char* text;
    float mouse_x;
    int16_t beat;
    int32_t ticks;
  };
  // With Quantise 8 the grid points are half a beat apart and the nearest one wins. At x 460, (460
  // - 100) / 200 is 1.8 beats, which rounds to 2, so beat 3 tick 0; at 430, 1.65 rounds to 1.5, so
  // beat 2 tick 32. An x left of the bar gives its first beat. "mf" is off the grid and keeps the
  // pending beat and tick.
  const Case cases[] = {
      {"//", 400, 2, 32}, {"//", 430, 2, 32}, {">", 460, 3, 0}, {"<>", 40, 1, 0}, {"mf", 430, 3, 16}};
  for (const Case& c : cases) {
    // Each insertion measures the bar again: the grid is set before every one.
    app.layout.Bar_Left = 100;
    app.layout.Bar_Left_Room = 0;
    app.layout.Bar_Width = 800;
    app.layout.Beat_Width = 200;
    app.layout.Time_Sig_Num = 4;
    app.layout.Time_Sig_Den = 4;
    app.tool.Quantise = 8;
    reg.Mouse_X = c.mouse_x;
    reg.pending.Beat = 3;
    reg.pending.Ticks = 16;
    open();
    int entry = 0;
    while (!app.score.Text_Strings(entry).empty()) ++entry;
    dialog.expression_box.set_text(c.text);
    dialog.ok_button.click();
    int matches = 0;
    for (const ScoreEvent& e : expressions()) {
      if (e.GlyphChar != entry) continue;
      ++matches;
      EXPECT_EQ(e.Beat, c.beat) << c.text << " " << c.mouse_x;
      EXPECT_EQ(e.Ticks, c.ticks) << c.text << " " << c.mouse_x;
    }
    EXPECT_EQ(matches, 1) << c.text << " " << c.mouse_x;
  }
}

// Words typed with the pointer on the notes (a chord clicked, then D) stand below the stave,
// clear of every note that sounds under them; where the pointer leaves them clear of the stave
// and the notes, they stand there. A sign of the music font stands where the pointer is.
TEST_F(Dynamics, WordsStandClearOfTheStaveAndTheNotesUnderThem) {
  struct Note {
    int16_t beat;
    int32_t staff_y;
    int32_t glyph;  // a capital: stem up
  };
  struct Case {
    const char* what;
    std::vector<Note> notes;
    const char* text;
    float pointer_y;
    int32_t staff_y;
  };
  const std::vector<Note> chord{{2, 600, 'C'}, {2, 800, 'C'}};
  // Heights grow downwards. With the chord, the stave sets the limit of 1050; a head at 1100
  // pushes the words down to 1300. A pointer already lower than the limit is kept, as 1200 is. The
  // words stand at beat 2, so the notes at beats 1 and 4 do not move them.
  const Case cases[] = {
      {"on the chord's heads", chord, "mf", 700, 1050},
      {"just under the stave", chord, "mf", 950, 1050},
      {"well under the stave", chord, "mf", 1200, 1200},
      {"over the stave", chord, "dolce", 300, 300},
      {"a head under the stave", {{2, 600, 'C'}, {2, 1100, 'C'}}, "mf", 700, 1300},
      {"a stem down under the stave", {{2, 700, 'c'}}, "p", 1100, 1200},
      {"a note a beat and more later", {{4, 700, 'c'}}, "p", 1000, 1000},
      {"a note before the words", {{1, 1100, 'C'}}, "p", 1000, 1000},
      {"a sign of the music font", chord, "|p", 700, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cuts the bar back to its first three events, dropping the notes and the expression of the
    // case before; otherwise those notes would push the words and more than one expression would
    // be found.
    app.score.count(0, 0, 1) = 3;
    for (const Note& n : c.notes)
      test::add_event(app, 0, 0, 1,
                      ScoreEvent{.Kind = EventKind::Note,
                                 .Beat = n.beat,
                                 .Value = 60,
                                 .Duration = 10,
                                 .GlyphChar = n.glyph,
                                 .StaffY = n.staff_y});
    reg.pending.Beat = 2;
    reg.pending.Ticks = 0;
    reg.Mouse_Y = c.pointer_y;
    open();
    dialog.expression_box.set_text(c.text);
    dialog.ok_button.click();
    const std::vector<ScoreEvent> found = expressions();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].StaffY, c.staff_y);
    EXPECT_EQ(reg.Mouse_Y, c.pointer_y) << "the pointer stays where it was";
  }
}

}  // namespace
}  // namespace vellora

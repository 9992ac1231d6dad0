/*
 * Drives the fingering, page marking, articulation, tuplet ratio, repeat and lyric dialogs through
 * their menu commands, buttons and controls, and checks what reaches the score, the settings and
 * the cursor registers. A test places the cursor by writing the registers, opens a dialog, sets
 * its controls and presses OK, then reads the result back from the application rather than from
 * the dialog. The fixture gives one prepared application per test. Where the cases of a table
 * would pile up events or texts in one score, the loop builds a new application for each case
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "score/score_event.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// A two-stave score with a crotchet C at beat 2 tick 32 in bar 1 of stave 0, selected.
struct EventDialogs : ::testing::Test {
  // The registers point at the new note: it lands in slot 4 of the bar, and the tests that read
  // the score or its undo page by slot rely on that number. The note carries two articulations
  // plus unrelated bits, so a dialog that rewrote the whole flag word would be noticed.
  EventDialogs() {
    test::start_editing_empty_score(app, 2, 8);
    note_id = test::add_event(app, 0, 0, 1,
                              ScoreEvent{.Kind = EventKind::AddedNote,
                                         .Beat = 2,
                                         .Ticks = 32,
                                         .Value = 60,
                                         .Duration = 10,
                                         .Flags = kOtherBits | EventFlags::Staccato | EventFlags::Accent})
                  .EventId;
    reg.Current_Page = 0;
    reg.Current_Line = 0;
    reg.Current_Stave = 0;
    reg.Current_Bar = 1;
    reg.Current_Slot = 4;
    reg.Mouse_Y = 300;
  }
  // Events of a kind in bar 1 of stave 0.
  std::vector<ScoreEvent> events_of(int16_t kind) const {
    std::vector<ScoreEvent> found;
    // Slots count from 1 up to and including count(); slot 0 stands for no selected event. The
    // matches are copies, in slot order.
    for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot)
      if (app.score.event(0, 0, 1, slot).kind_code() == kind) found.push_back(app.score.event(0, 0, 1, slot));
    return found;
  }
  // Looks the note up by its id on every call, so it still finds the right event after a test has
  // added others to the bar. The result is dereferenced unchecked, so the note must still be in
  // the score.
  ScoreEvent& note() { return *locate_event(app.score, note_id); }

  // Part, beam, tuplet and grace bits, which no articulation touches.
  static constexpr int32_t kOtherBits = 1 | EventFlags::Beamed | EventFlags::TupletMember | EventFlags::Grace;
  // The order of these members matters: app refers into t and reg into app, and members are
  // initialised in the order they are declared, before the constructor body uses them.
  test::TestApp t;
  Application& app = t.app;
  Registers& reg = app.reg;
  int32_t note_id = 0;
};

TEST_F(EventDialogs, FingeringStoresTheMaskOfTheTickedFingersAtTheSelectedNote) {
  struct Case {
    // Pointers to members rather than to boxes, because each case applies them to the dialog of
    // its own application.
    std::vector<ui::CheckBox FingeringDialog::*> ticked;
    const char* text;  // nullptr: nothing is inserted
  };
  // Each finger adds its own power of two: fingers 1 to 4 give 1, 2, 4 and 8, open or finger 5
  // gives 16 and the thumb 32. Fingers 1 and 3 make 1 + 4 = 5, fingers 2 and 4 make 2 + 8 = 10.
  // The number is stored as text with a blank in front.
  const Case cases[] = {
      {{&FingeringDialog::finger_1_check, &FingeringDialog::finger_3_check}, " 5"},
      {{&FingeringDialog::thumb_check}, " 32"},
      {{&FingeringDialog::open_or_finger_5_check}, " 16"},
      {{&FingeringDialog::finger_2_check, &FingeringDialog::finger_4_check}, " 10"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    // A new application per case keeps the fingering and the changed mark of one case out of the
    // next; the fixture's own score is not used here.
    test::TestApp fresh;
    Application& a = fresh.app;
    test::start_editing_empty_score(a, 2, 8);
    test::add_event(
        a, 0, 0, 1,
        ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 2, .Ticks = 32, .Value = 60, .Duration = 10});
    a.reg.Current_Slot = 4;
    // Set to a value other than 0 so that the release by the command shows; the duration code must
    // survive it.
    a.tool.Tool_State = 1;
    a.tool.Duration_Code = 8;
    a.main_frame.find_menu("Tools")->find("Fing")->click();
    FingeringDialog& dialog = a.Fingering;
    ASSERT_TRUE(dialog.visible());
    for (ui::CheckBox FingeringDialog::*box : c.ticked) (dialog.*box).set_value(1);
    dialog.ok_button.click();
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(a.tool.Tool_State, 0) << "the Fingering command releases the palette";
    EXPECT_EQ(a.tool.Duration_Code, 8);
    std::vector<ScoreEvent> fingerings;
    for (int slot = 1; slot <= a.score.count(0, 0, 1); ++slot)
      if (a.score.event(0, 0, 1, slot).kind_code() == EventKind::Fingering)
        fingerings.push_back(a.score.event(0, 0, 1, slot));
    // With no box ticked OK still closes the dialog, but adds no event and does not mark the score
    // as changed.
    if (c.text == nullptr) {
      EXPECT_TRUE(fingerings.empty());
      EXPECT_FALSE(a.reg.Score_Changed);
      continue;
    }
    ASSERT_EQ(fingerings.size(), 1u) << c.text;
    EXPECT_EQ(fingerings[0].Beat, 2);
    EXPECT_EQ(fingerings[0].Ticks, 32);
    // The event does not hold the mask itself: GlyphChar is the index of the score's text string
    // that does.
    EXPECT_EQ(a.score.Text_Strings(fingerings[0].GlyphChar), c.text);
    EXPECT_TRUE(a.reg.Score_Changed);
  }
}

TEST_F(EventDialogs, FingeringKeysToggleTheirBoxesAndTheCommandClearsThemAll) {
  FingeringDialog& dialog = app.Fingering;
  struct Case {
    const char* keys;
    std::vector<ui::CheckBox FingeringDialog::*> ticked;
  };
  // Each key flips its box, so an even number of presses cancels out: "313" turns 3 on, 1 on and 3
  // off again, leaving finger 1. 0, 5, o and O share one box, which is why "05" and "oO" leave
  // nothing ticked. T and t both flip the thumb, and x is ignored.
  const Case cases[] = {
      {"313", {&FingeringDialog::finger_1_check}},
      {"2", {&FingeringDialog::finger_2_check}},
      {"4", {&FingeringDialog::finger_4_check}},
      {"0", {&FingeringDialog::open_or_finger_5_check}},
      {"05", {}},
      {"oO", {}},
      {"Tt5x", {&FingeringDialog::open_or_finger_5_check}},
      {"t", {&FingeringDialog::thumb_check}},
  };
  const std::vector<ui::CheckBox FingeringDialog::*> all{
      &FingeringDialog::open_or_finger_5_check, &FingeringDialog::finger_4_check,
      &FingeringDialog::finger_3_check,         &FingeringDialog::finger_2_check,
      &FingeringDialog::finger_1_check,         &FingeringDialog::thumb_check};
  for (const Case& c : cases) {
    // Ticked beforehand so that the command has something to clear; the boxes left by the previous
    // case must go as well.
    dialog.thumb_check.set_value(1);
    app.main_frame.find_menu("Tools")->find("Fing")->click();
    for (const char* k = c.keys; *k != 0; ++k) dialog.Form_KeyPress(*k);
    // All six boxes are compared, not just the expected ones, so a box wrongly left on fails too.
    for (ui::CheckBox FingeringDialog::*box : all) {
      const bool expected = std::find(c.ticked.begin(), c.ticked.end(), box) != c.ticked.end();
      EXPECT_EQ((dialog.*box).value(), expected ? 1 : 0) << c.keys << " " << (dialog.*box).name();
    }
  }
}

TEST_F(EventDialogs, FingeringWithEveryTextInUseInsertsNothingAndSaysSo) {
  // A text string counts as free only while it is empty, so filling each one leaves no place for
  // the mask.
  for (int i = 0; i < kTextStringCount; ++i) app.score.Text_Strings(i) = "x";
  app.tool.Tool_State = 1;
  app.Fingering.show();
  app.Fingering.finger_1_check.set_value(1);
  app.Fingering.ok_button.click();
  EXPECT_TRUE(events_of(EventKind::Fingering).empty());
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Fingering Limit Reached!"});
  // The palette keeps its tool because the dialog was opened with show(); releasing it is the work
  // of the menu command, not of OK.
  EXPECT_EQ(app.tool.Tool_State, 1);
  EXPECT_FALSE(app.Fingering.visible());
}

// Losing activation is enough to close the dialog; no button is pressed.
TEST_F(EventDialogs, FingeringClosesWhenAnotherWindowBecomesActive) {
  app.Fingering.show();
  ASSERT_TRUE(app.Fingering.visible());
  app.Fingering.deactivate();
  EXPECT_FALSE(app.Fingering.visible());
}

TEST_F(EventDialogs, PageMarkingInsertsTheTickedMarksAtBeatZeroTick48) {
  struct Case {
    bool page, system;
    const char* page_no;
    const char* system_no;
    std::vector<std::pair<int16_t, int32_t>> marks;  // kind, value
    bool refused;
  };
  // A number is rounded, 7.5 to 8, and text that is no number counts as 0. One ticked number out
  // of range refuses the whole entry: with page 12 and system 70000 not even the valid page mark
  // is inserted. An unticked mark is left out whatever its box says.
  const Case cases[] = {
      {true, true, "12", "3", {{EventKind::PageMark, 12}, {EventKind::SystemMark, 3}}, false},
      {true, false, "7.5", "3", {{EventKind::PageMark, 8}}, false},
      {false, true, "12", "x", {{EventKind::SystemMark, 0}}, false},
      {false, false, "12", "3", {}, false},
      {true, true, "12", "70000", {}, true},
      {true, false, "-2", "3", {}, true},
  };
  for (const Case& c : cases) {
    test::TestApp fresh;
    Application& a = fresh.app;
    test::start_editing_empty_score(a, 2, 8);
    a.tool.Tool_State = 1;
    PageMarkingDialog& dialog = a.PageMarking;
    dialog.show();
    dialog.Print_Page.set_value(c.page ? 1 : 0);
    dialog.Print_System.set_value(c.system ? 1 : 0);
    dialog.Print_Page_No.set_text(c.page_no);
    dialog.Print_System_No.set_text(c.system_no);
    const int before = a.score.count(0, 0, 1);
    dialog.ok_button.click();
    // Collected in slot order, so the comparison also fixes that the page mark comes before the
    // system mark.
    std::vector<std::pair<int16_t, int32_t>> marks;
    for (int slot = 1; slot <= a.score.count(0, 0, 1); ++slot) {
      const ScoreEvent& e = a.score.event(0, 0, 1, slot);
      if (e.kind_code() != EventKind::PageMark && e.kind_code() != EventKind::SystemMark) continue;
      marks.emplace_back(e.kind_code(), e.Value);
      EXPECT_EQ(e.Beat, 0);
      EXPECT_EQ(e.Ticks, 48);
    }
    EXPECT_EQ(marks, c.marks) << c.page_no << " " << c.system_no;
    // A refusal shows one message and leaves the dialog open for correction; otherwise it closes,
    // even when nothing was ticked.
    EXPECT_EQ(dialog.visible(), c.refused);
    EXPECT_EQ(fresh.dialogs.messages().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(a.score.count(0, 0, 1), before);
    }
    EXPECT_EQ(a.reg.Score_Changed, !c.marks.empty());
    EXPECT_EQ(a.tool.Tool_State, 1);
  }
}

TEST_F(EventDialogs, ArticulationShowsTheEventsBitsAndOkMakesEachBitItsBoxs) {
  ArticulationDialog& dialog = app.Articulation;
  dialog.show();
  EXPECT_EQ(dialog.staccato_check.value(), 1);
  EXPECT_EQ(dialog.accent_check.value(), 1);
  for (ui::CheckBox* box : {&dialog.staccatissimo_check, &dialog.mezzo_staccato_check,
                            &dialog.martellato_check, &dialog.tenuto_check, &dialog.swell_check})
    EXPECT_EQ(box->value(), 0) << box->name();
  // Untouched, OK changes nothing and keeps the last real edit's undo snapshot.
  const ScoreTables before = app.score;
  dialog.ok_button.click();
  EXPECT_EQ(note().Flags, before.Score(0, 0, 1, 4).Flags);
  EXPECT_EQ(app.score.Undo_Page_Number, before.Undo_Page_Number);

  dialog.show();
  // One bit is cleared and one set while staccato is left alone: staccato and accent become
  // staccato and tenuto, and the bits in kOtherBits come through unchanged.
  dialog.accent_check.set_value(0);
  dialog.tenuto_check.set_value(1);
  dialog.ok_button.click();
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(note().Flags, kOtherBits | EventFlags::Staccato | EventFlags::Tenuto);
  EXPECT_TRUE(reg.Score_Changed);
  // The edit is undoable: the snapshot holds the note as it was.
  EXPECT_EQ(app.score.Undo_Page_Number, 0);
  EXPECT_EQ(app.score.Undo_Page(0, 1, 4).Flags, kOtherBits | EventFlags::Staccato | EventFlags::Accent);
}

TEST_F(EventDialogs, ArticulationActsOnTheEventRecordedAtActivationWhereverTheCursorWent) {
  // A chord partner in the same bar and an event in the same slot of the other stave.
  const int32_t partner = test::add_event(app, 0, 0, 1,
                                          ScoreEvent{.Kind = EventKind::ChordNote,
                                                     .Beat = 2,
                                                     .Ticks = 32,
                                                     .Value = 64,
                                                     .Duration = 10,
                                                     .Flags = EventFlags::Accent})
                              .EventId;
  test::add_event(app, 0, 1, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 48, .Duration = 10});
  ArticulationDialog& dialog = app.Articulation;
  dialog.show();
  // The cursor moves to the other stave, line and bar after the dialog has opened. If OK read the
  // registers again, the swell would miss the note selected at first.
  reg.Current_Stave = 1;
  reg.Current_Line = 1;
  reg.Current_Bar = 2;
  dialog.swell_check.set_value(1);
  dialog.ok_button.click();
  EXPECT_EQ(note().Flags, kOtherBits | EventFlags::Staccato | EventFlags::Accent | EventFlags::Swell);
  EXPECT_EQ(locate_event(app.score, partner)->Flags, EventFlags::Accent);
  EXPECT_EQ(app.score.event(0, 1, 1, 4).Flags, 0);
}

TEST_F(EventDialogs, ArticulationWithoutASelectedEventChangesNothing) {
  // Slot 0 selects no event. OK must then leave the whole event table as it was, ticked box or
  // not, and still close.
  reg.Current_Slot = 0;
  const ScoreTables before = app.score;
  app.Articulation.show();
  app.Articulation.staccatissimo_check.set_value(1);
  app.Articulation.ok_button.click();
  EXPECT_EQ(app.score.Score, before.Score);
  EXPECT_FALSE(app.Articulation.visible());
}

TEST_F(EventDialogs, TupletRatioSetsTheSpanAndTheTupletButtonsCaption) {
  struct Case {
    ui::OptionButton TupletRatioDialog::*option;
    int16_t span;
    const char* text;
  };
  // The span is 64 times the second number of the ratio: 1:2 gives 128, 1:0.5 gives 32 and 1:1
  // gives 64. The cases share one application, so each must replace the span and caption of the
  // one before.
  const Case cases[] = {{&TupletRatioDialog::ratio_two_option, 128, "1:2"},
                        {&TupletRatioDialog::ratio_half_option, 32, "1:0.5"},
                        {&TupletRatioDialog::ratio_one_option, 64, "1:1"}};
  for (const Case& c : cases) {
    app.main_frame.find_menu("Tools")->find("TupRatio")->click();
    ASSERT_TRUE(app.TupletRatio.visible());
    (app.TupletRatio.*c.option).set_value(true);
    app.TupletRatio.ok_button.click();
    EXPECT_EQ(app.rhythm.Tuplet_Span, c.span);
    EXPECT_EQ(app.main_frame.tuplet_button.caption(), std::string(44, ' ') + c.text);
    EXPECT_FALSE(app.TupletRatio.visible());
  }
}

TEST_F(EventDialogs, RepeatOptionsComeFromTheBrailleTabAndTakeEffectOnTheClick) {
  app.settings_dialog.repeat_options_button.click();
  RepeatOptionsDialog& dialog = app.RptOption;
  ASSERT_TRUE(dialog.visible());
  EXPECT_TRUE(dialog.stays_on_top());
  // The setting follows the option at once, before OK. Simple_Repeats is kept as its opposite, so
  // both are checked after each click, and OK only closes the dialog.
  dialog.complex_repeats_option.set_value(true);
  EXPECT_TRUE(app.settings.Complex_Repeats);
  EXPECT_FALSE(app.RptOption.Simple_Repeats);
  dialog.simple_repeats_option.set_value(true);
  EXPECT_FALSE(app.settings.Complex_Repeats);
  EXPECT_TRUE(app.RptOption.Simple_Repeats);
  dialog.ok_button.click();
  EXPECT_FALSE(dialog.visible());
  EXPECT_TRUE(app.RptOption.Simple_Repeats);
}

// The dialog opens on the search in force, chosen and with the focus, whatever was clicked the
// time before.
TEST_F(EventDialogs, RepeatOptionsOpenOnTheSearchInForce) {
  RepeatOptionsDialog& dialog = app.RptOption;
  for (const bool complex : {true, false}) {
    SCOPED_TRACE(complex ? "complex" : "simple");
    // The other search was clicked last, and the setting changed since (a preferences file read).
    (complex ? dialog.simple_repeats_option : dialog.complex_repeats_option).set_value(true);
    // This must come after the click above, since clicking an option writes the setting too; in
    // the other order the click would undo it and the dialog would rightly open on the other
    // search.
    app.settings.Complex_Repeats = complex;
    app.settings_dialog.repeat_options_button.click();
    ASSERT_TRUE(dialog.visible());
    ui::OptionButton& in_force = complex ? dialog.complex_repeats_option : dialog.simple_repeats_option;
    EXPECT_TRUE(in_force.value());
    EXPECT_EQ(dialog.focused(), &in_force);
    EXPECT_EQ(app.settings.Complex_Repeats, complex);
    dialog.ok_button.click();
  }
}

// The words stored are work the save question asks about; words stored as they were are not.
TEST_F(EventDialogs, LyricEditorStoresIntoTheStavePageAndBarItWasOpenedOn) {
  struct Case {
    const char* typed;
    bool ok;
    const char* stored;
    bool changed;
  };
  // Trailing blanks are cut before storing, so "la la  " becomes "la la" and blanks alone become
  // an empty text; leading blanks, quotes and backslashes stay. "old words " is cut back to the
  // text already stored, so it does not count as a change.
  const Case cases[] = {
      {"la la  ", true, "la la", true},         {"  \"sing\" \\", true, "  \"sing\" \\", true},
      {"changed", false, "old words", false},   {"   ", true, "", true},
      {"old words ", true, "old words", false},
  };
  // Lyrics are kept by stave and absolute bar, so bar 2 of page 0 is converted once, before the
  // cursor starts to move.
  const int bar = app.score.absolute_bar(0, 2);
  for (const Case& c : cases) {
    app.score.Lyric_Text(1, bar) = "old words";
    // Cleared for each case because an earlier one that stored new words leaves it set.
    reg.Score_Changed = false;
    reg.Current_Stave = 1;
    reg.Current_Line = 1;
    reg.Current_Bar = 2;
    app.main_frame.find_menu("Tools")->find("Lyr")->click();
    LyricsWindow& editor = app.LyricsFrm;
    ASSERT_TRUE(editor.visible());
    EXPECT_EQ(editor.lyrics_box.text(), "old words");
    // The cursor moves on while the editor is open.
    reg.Current_Stave = 0;
    reg.Current_Line = 0;
    reg.Current_Bar = 1;
    editor.lyrics_box.set_text(c.typed);
    (c.ok ? editor.ok_button : editor.dismiss_button).click();
    EXPECT_FALSE(editor.visible());
    EXPECT_EQ(app.score.Lyric_Text(1, bar), c.stored) << c.typed;
    EXPECT_EQ(reg.Score_Changed, c.changed) << c.typed;
    // Neither the other stave at the same bar nor the bar the cursor moved to may receive the
    // words.
    EXPECT_EQ(app.score.Lyric_Text(0, bar), "");
    EXPECT_EQ(app.score.Lyric_Text(0, app.score.absolute_bar(0, 1)), "");
  }
}

// The Bar tab leaves the cursor at a measure typed there, also one beyond the page shown.
TEST_F(EventDialogs, LyricEditorOpensOnNoBarBeyondThePage) {
  // The two values just outside the page: one past its last bar, and 0. The cast gives both the
  // same type, which the braced list needs.
  for (const int16_t bar : {static_cast<int16_t>(app.score.Bars_Per_Page() + 1), int16_t{0}}) {
    SCOPED_TRACE(bar);
    // Drops the message of the previous pass, so that exactly one is expected each time.
    t.dialogs.forget();
    reg.Current_Bar = bar;
    app.main_frame.find_menu("Tools")->find("Lyr")->click();
    EXPECT_FALSE(app.LyricsFrm.visible());
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"The cursor stands at no bar of the page shown: "
                                                             "click a bar to edit its lyrics."});
  }
}

}  // namespace
}  // namespace vellora

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score/score_event.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// Bar 1 of a one-stave score: clef, key and time (slots 1-3), then the events each test adds.
struct EventInfo : ::testing::Test {
  EventInfo() {
    test::start_editing_empty_score(app, 1, 8);
    reg.Current_Page = 0;
    reg.Current_Stave = 0;
    reg.Current_Line = 0;
    reg.Current_Bar = 1;
  }
  void set_key(int16_t key) {
    for (int i = 0; i <= app.score.Bar_Table.upper(); ++i) app.score.Bar_Table(i).Key = key;
  }
  ScoreEvent& at(int slot) { return app.score.event(0, 0, 1, slot); }
  int count() { return app.score.count(0, 0, 1); }
  // Opens the dialog from its menu entry and shows the event in `slot`.
  EventInfoDialog& open(int16_t slot) {
    app.MDIForm1.find_menu("Tools")->find("EventInfo")->click();
    dialog.show_event(slot);
    return dialog;
  }

  test::TestApp t;
  Application& app = t.app;
  Registers& reg = app.reg;
  EventInfoDialog& dialog = app.Form4;
};

TEST_F(EventInfo, TheCommandSelectsTheEventInfoActionAndShowsTheDialogOnTop) {
  app.tool.Tool_State = 1;
  app.MDIForm1.find_menu("Tools")->find("EventInfo")->click();
  EXPECT_EQ(app.tool.Edit_Mode, EditMode::ModeEventInfo);
  EXPECT_EQ(app.tool.Tool_State, 0);
  EXPECT_TRUE(dialog.visible());
  EXPECT_TRUE(dialog.stays_on_top());
}

TEST_F(EventInfo, SteppingShowsEachEventsTypeAndHighlightsByKind) {
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote,
                             .Beat = 2,
                             .Ticks = 16,
                             .Value = 60,
                             .Duration = 10,
                             .Accidental = AccidentalCode::KeySharp,
                             .Flags = 1});
  test::add_event(
      app, 0, 0, 1,
      ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 3, .Ticks = 8, .Value = ClefCode::Treble});
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::Rest, .Beat = 4, .Value = 128, .Duration = 8, .Flags = 2});
  test::add_event(app, 0, 0, 1, ScoreEvent{.Kind = 30, .Beat = 4, .Ticks = 32});
  struct Step {
    bool next;
    int slot;
    const char* type;
    const char* beat;
    const char* ticks;
    const char* length;
    const char* midi;
    const char* note;
    const char* part;
    bool highlighted;
  };
  // From the note in slot 4: the time boxes of untimed kinds keep what they held; the MIDI box
  // shows every event's own value, and the Note box a name only where the value is a note's or a
  // rest's, never the name of the note shown before.
  const std::string four_four = std::to_string(time_sig_word(4, 4));
  const Step steps[] = {
      {true, 5, "Clef", "3", "8", "0", "0", "", "None", true},
      {true, 6, "Insrt", "4", "0", "8", "128", "Rest", "Lwr", true},
      {true, 7, "30", "4", "0", "8", "0", "", "None", false},
      {true, 1, "Clef", "4", "0", "8", "0", "", "None", false},
      {false, 7, "30", "4", "0", "8", "0", "", "None", false},
      {true, 1, "Clef", "4", "0", "8", "0", "", "None", false},
      {true, 2, "Key", "4", "0", "8", "0", "", "None", false},
      {true, 3, "Time", "4", "0", "8", four_four.c_str(), "", "None", false},
      {true, 4, "Add", "2", "16", "10", "61", "C#4", "Upr", true},
  };
  open(4);
  EXPECT_EQ(dialog.Text5.text(), "61") << "value 60 with the key's sharp sounds 61";
  EXPECT_EQ(dialog.Text1.text(), "Add");
  for (const Step& s : steps) {
    (s.next ? dialog.Command3 : dialog.Command2).click();
    EXPECT_EQ(reg.Info_Slot, s.slot);
    EXPECT_EQ(dialog.Text2.text(), std::to_string(s.slot));
    EXPECT_EQ(dialog.Text1.text(), s.type) << s.slot;
    EXPECT_EQ(dialog.Text3.text(), s.beat) << s.slot;
    EXPECT_EQ(dialog.Text4.text(), s.ticks) << s.slot;
    EXPECT_EQ(dialog.Text6.text(), s.length) << s.slot;
    EXPECT_EQ(dialog.Text5.text(), s.midi) << s.slot;
    EXPECT_EQ(dialog.Text7.text(), s.note) << s.slot;
    EXPECT_EQ(dialog.Text8.text(), s.part) << s.slot;
    EXPECT_EQ((at(s.slot).Kind & KindHighlight) != 0, s.highlighted) << s.slot;
    for (int other = 1; other <= count(); ++other)
      if (other != s.slot) {
        EXPECT_EQ(at(other).Kind & KindHighlight, 0) << other;
      }
  }
}

TEST_F(EventInfo, SpinButtonsStayWithinTheirBounds) {
  open(1);
  app.tool.Quantise = 8;
  app.layout.Time_Sig_Num = 3;
  struct Case {
    ui::TextBox EventInfoDialog::*box;
    ui::SpinButton EventInfoDialog::*spin;
    const char* from;
    int presses;  // negative: down
    const char* to;
  };
  const Case cases[] = {
      {&EventInfoDialog::Text5, &EventInfoDialog::SpinButton2, "28", -5, "26"},
      {&EventInfoDialog::Text5, &EventInfoDialog::SpinButton2, "93", 5, "95"},
      {&EventInfoDialog::Text5, &EventInfoDialog::SpinButton2, "x", -1, "26"},
      {&EventInfoDialog::Text8, &EventInfoDialog::SpinButton1, "Upr", -3, "None"},
      {&EventInfoDialog::Text8, &EventInfoDialog::SpinButton1, "None", 3, "Lwr"},
      {&EventInfoDialog::Text8, &EventInfoDialog::SpinButton1, "what", 1, "Upr"},
      {&EventInfoDialog::Text8, &EventInfoDialog::SpinButton1, "what", -1, "None"},
      {&EventInfoDialog::Text4, &EventInfoDialog::SpinButton4, "0", 9, "56"},
      {&EventInfoDialog::Text4, &EventInfoDialog::SpinButton4, "60", 1, "56"},
      {&EventInfoDialog::Text4, &EventInfoDialog::SpinButton4, "4", -1, "0"},
      {&EventInfoDialog::Text4, &EventInfoDialog::SpinButton4, "8", 2, "24"},
      {&EventInfoDialog::Text3, &EventInfoDialog::SpinButton3, "1", 5, "3"},
      {&EventInfoDialog::Text3, &EventInfoDialog::SpinButton3, "2", -4, "1"},
      {&EventInfoDialog::Text6, &EventInfoDialog::SpinButton5, "12", 4, "14"},
      {&EventInfoDialog::Text6, &EventInfoDialog::SpinButton5, "3", -4, "2"},
  };
  for (const Case& c : cases) {
    (dialog.*c.box).set_text(c.from);
    for (int i = 0; i < std::abs(c.presses); ++i) {
      if (c.presses < 0)
        (dialog.*c.spin).down();
      else
        (dialog.*c.spin).up();
    }
    EXPECT_EQ((dialog.*c.box).text(), c.to) << c.from << " " << c.presses;
  }
  // The MIDI spin names the note it reaches.
  dialog.Text5.set_text("60");
  dialog.SpinButton2.up();
  EXPECT_EQ(dialog.Text7.text().substr(0, 1), "C");
  EXPECT_NE(dialog.Text7.text().find('#'), std::string::npos);
}

TEST_F(EventInfo, ApplySpellsTheSoundingPitchInTheKeyOfTheBar) {
  struct Case {
    int16_t key;
    const char* midi;
    const char* part;
    int32_t value;
    int16_t accidental;
    int part_bits;
  };
  const Case cases[] = {
      {0, "61", "None", 60, AccidentalCode::Sharp, 0},
      {2, "61", "None", 60, AccidentalCode::KeySharp, 0},
      {1, "65", "None", 65, AccidentalCode::Natural, 0},
      {0, "64", "Upr", 64, AccidentalCode::NoAccidental, 1},
      {0, "64", "Lwr", 64, AccidentalCode::NoAccidental, 2},
  };
  for (const Case& c : cases) {
    test::TestApp fresh;
    Application& a = fresh.app;
    test::start_editing_empty_score(a, 1, 8);
    for (int i = 0; i <= a.score.Bar_Table.upper(); ++i) a.score.Bar_Table(i).Key = c.key;
    a.score.event(0, 0, 1, 2).Value = c.key;
    const int32_t id =
        test::add_event(
            a, 0, 0, 1,
            ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 62, .Duration = 10, .Accidental = 0})
            .EventId;
    a.MDIForm1.find_menu("Tools")->find("EventInfo")->click();
    a.Form4.show_event(4);
    a.tool.Current_Part = 0;
    a.Form4.Text5.set_text(c.midi);
    a.Form4.Text8.set_text(c.part);
    a.Form4.Command1.click();
    const ScoreEvent* note = locate_event(a.score, id);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Value, c.value) << c.key << " " << c.midi;
    EXPECT_EQ(note->Accidental, c.accidental) << c.key << " " << c.midi;
    EXPECT_EQ(note->Flags & EventFlags::Part, c.part_bits) << c.part;
    EXPECT_EQ(note->Beat, 1);
    EXPECT_EQ(a.tool.Current_Part, 0) << "the part box lends its part for the edit only";
    EXPECT_TRUE(a.reg.Score_Changed);
  }
}

// Stepped on from a note, a rest shows no pitch of that note, and Apply leaves it the rest it was.
TEST_F(EventInfo, ApplyOnARestSteppedOntoFromANoteLeavesItARest) {
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 71, .Duration = 10});
  const int32_t rest =
      test::add_event(app, 0, 0, 1,
                      ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 2, .Value = RestValue, .Duration = 10})
          .EventId;
  open(4);
  ASSERT_EQ(dialog.Text7.text(), "B4");
  dialog.Command3.click();
  EXPECT_EQ(dialog.Text5.text(), "128");
  EXPECT_EQ(dialog.Text7.text(), "Rest");
  dialog.Command1.click();
  const ScoreEvent* e = locate_event(app.score, rest);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Value, RestValue);
  EXPECT_EQ(e->Beat, 2);
  EXPECT_EQ(e->Duration, 10);
}

TEST_F(EventInfo, ApplyRefusesABeatOrTicksThatIsNoNumberOrOutOfRange) {
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 60, .Duration = 10});
  const char* bad[][2] = {{"x", "0"},  {"2", "abc"}, {"", "0"},  {"40000", "0"},
                          {"-1", "0"}, {"2", "64"},  {"2", "3x"}};
  for (const auto& b : bad) {
    open(4);
    const ScoreTables before = app.score;
    t.dialogs.forget();
    dialog.Text3.set_text(b[0]);
    dialog.Text4.set_text(b[1]);
    dialog.Command1.click();
    EXPECT_EQ(app.score.Score, before.Score) << b[0] << " " << b[1];
    EXPECT_EQ(t.dialogs.messages().size(), 1u) << b[0] << " " << b[1];
  }
}

TEST_F(EventInfo, ApplyKeepsTheOwnTimeOfAnUntimedEvent) {
  test::add_event(
      app, 0, 0, 1,
      ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 2, .Ticks = 16, .Value = 60, .Duration = 10});
  const int32_t mark =
      test::add_event(app, 0, 0, 1,
                      ScoreEvent{.Kind = EventKind::RehearsalMark, .Beat = 0, .Ticks = 48, .GlyphChar = 0})
          .EventId;
  app.score.Text_Strings(0) = "A";
  open(4);
  dialog.Command3.click();  // onto the rehearsal mark: the boxes keep the note's beat and ticks
  ASSERT_EQ(dialog.Text1.text(), "RhslMk");
  ASSERT_EQ(dialog.Text3.text(), "2");
  dialog.Command1.click();
  const ScoreEvent* e = locate_event(app.score, mark);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Beat, 0);
  EXPECT_EQ(e->Ticks, 48);
}

TEST_F(EventInfo, DeleteKeepsSignaturesAndRemovesAnyOtherEvent) {
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 60, .Duration = 10});
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 2, .Value = 62, .Duration = 10});
  for (int slot : {1, 2, 3}) {
    open(static_cast<int16_t>(slot));
    t.dialogs.forget();
    dialog.Command4.click();
    EXPECT_EQ(count(), 5) << slot;
    EXPECT_EQ(t.dialogs.messages().size(), 1u) << slot;
  }
  // Deleting the last event selects (and highlights) the new last one.
  open(5);
  dialog.Command4.click();
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(reg.Current_Slot, 4);
  EXPECT_NE(at(4).Kind & KindHighlight, 0);
  EXPECT_TRUE(reg.Score_Changed);
}

TEST_F(EventInfo, AnInfoSlotBeyondTheBarIsLoweredToItsLastEvent) {
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 60, .Duration = 10});
  open(4);
  reg.Info_Slot = 9;  // left from a fuller bar
  dialog.Command3.click();
  EXPECT_EQ(reg.Info_Slot, 1);
  reg.Info_Slot = 9;
  dialog.Command4.click();
  EXPECT_EQ(count(), 3) << "the note, the bar's last event, is deleted";
}

}  // namespace
}  // namespace vellora

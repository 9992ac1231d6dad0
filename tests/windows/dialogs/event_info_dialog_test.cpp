#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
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
    app.main_frame.find_menu("Tools")->find("EventInfo")->click();
    dialog.show_event(slot);
    return dialog;
  }

  test::TestApp t;
  Application& app = t.app;
  Registers& reg = app.reg;
  EventInfoDialog& dialog = app.event_info_dialog;
};

TEST_F(EventInfo, TheCommandSelectsTheEventInfoActionAndShowsTheDialogOnTop) {
  app.tool.Tool_State = 1;
  app.main_frame.find_menu("Tools")->find("EventInfo")->click();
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
  // From the note in slot 4: a timed kind (the clef change, the rest) shows its own time and
  // length, and any other kind (the clef, key and time signatures, kind 30) none, never the codes
  // its fields hold nor the note's before it; only a note or rest shows a MIDI number and its name.
  const Step steps[] = {
      {true, 5, "Clef", "3", "8", "0", "", "", "None", true},
      {true, 6, "Insrt", "4", "0", "8", "128", "Rest", "Lwr", true},
      {true, 7, "30", "", "", "", "", "", "None", false},
      {true, 1, "Clef", "", "", "", "", "", "None", false},
      {false, 7, "30", "", "", "", "", "", "None", false},
      {true, 1, "Clef", "", "", "", "", "", "None", false},
      {true, 2, "Key", "", "", "", "", "", "None", false},
      {true, 3, "Time", "", "", "", "", "", "None", false},
      {true, 4, "Add", "2", "16", "10", "61", "C#4", "Upr", true},
  };
  open(4);
  EXPECT_EQ(dialog.midi_number_box.text(), "61") << "value 60 with the key's sharp sounds 61";
  EXPECT_EQ(dialog.event_type_box.text(), "Add");
  for (const Step& s : steps) {
    (s.next ? dialog.next_event_button : dialog.previous_event_button).click();
    EXPECT_EQ(reg.Info_Slot, s.slot);
    EXPECT_EQ(dialog.event_number_box.text(), std::to_string(s.slot));
    EXPECT_EQ(dialog.event_type_box.text(), s.type) << s.slot;
    EXPECT_EQ(dialog.beat_box.text(), s.beat) << s.slot;
    EXPECT_EQ(dialog.ticks_box.text(), s.ticks) << s.slot;
    EXPECT_EQ(dialog.length_box.text(), s.length) << s.slot;
    EXPECT_EQ(dialog.midi_number_box.text(), s.midi) << s.slot;
    EXPECT_EQ(dialog.note_box.text(), s.note) << s.slot;
    EXPECT_EQ(dialog.part_box.text(), s.part) << s.slot;
    EXPECT_EQ((at(s.slot).Kind & KindHighlight) != 0, s.highlighted) << s.slot;
    for (int other = 1; other <= count(); ++other)
      if (other != s.slot) {
        EXPECT_EQ(at(other).Kind & KindHighlight, 0) << other;
      }
  }
}

// A step shows its highlight at once: the picture of the bar is drawn again and shown, not left
// for its next exposure.
TEST_F(EventInfo, SteppingShowsTheBarWithItsNewHighlight) {
  test::add_event(app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 64, .Duration = 10});
  test::add_event(app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Rest, .Beat = 2, .Value = 128, .Duration = 10});
  open(4);
  ui::PictureBox& picture = app.notation_window.stave_views(0);
  int shown = 0;
  const int token = picture.subscribe([&](const ui::Control&) { ++shown; });
  dialog.next_event_button.click();
  picture.unsubscribe(token);
  ASSERT_NE(at(5).Kind & KindHighlight, 0);
  EXPECT_GT(shown, 0);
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
      {&EventInfoDialog::midi_number_box, &EventInfoDialog::note_spin, "28", -5, "26"},
      {&EventInfoDialog::midi_number_box, &EventInfoDialog::note_spin, "93", 5, "95"},
      {&EventInfoDialog::midi_number_box, &EventInfoDialog::note_spin, "x", -1, "26"},
      {&EventInfoDialog::part_box, &EventInfoDialog::part_spin, "Upr", -3, "None"},
      {&EventInfoDialog::part_box, &EventInfoDialog::part_spin, "None", 3, "Lwr"},
      {&EventInfoDialog::part_box, &EventInfoDialog::part_spin, "what", 1, "Upr"},
      {&EventInfoDialog::part_box, &EventInfoDialog::part_spin, "what", -1, "None"},
      {&EventInfoDialog::ticks_box, &EventInfoDialog::ticks_spin, "0", 9, "56"},
      {&EventInfoDialog::ticks_box, &EventInfoDialog::ticks_spin, "60", 1, "56"},
      {&EventInfoDialog::ticks_box, &EventInfoDialog::ticks_spin, "4", -1, "0"},
      {&EventInfoDialog::ticks_box, &EventInfoDialog::ticks_spin, "8", 2, "24"},
      {&EventInfoDialog::beat_box, &EventInfoDialog::beat_spin, "1", 5, "3"},
      {&EventInfoDialog::beat_box, &EventInfoDialog::beat_spin, "2", -4, "1"},
      {&EventInfoDialog::length_box, &EventInfoDialog::length_spin, "12", 4, "14"},
      {&EventInfoDialog::length_box, &EventInfoDialog::length_spin, "3", -4, "2"},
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
  dialog.midi_number_box.set_text("60");
  dialog.note_spin.up();
  EXPECT_EQ(dialog.note_box.text().substr(0, 1), "C");
  EXPECT_NE(dialog.note_box.text().find('#'), std::string::npos);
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
    a.main_frame.find_menu("Tools")->find("EventInfo")->click();
    a.event_info_dialog.show_event(4);
    a.tool.Current_Part = 0;
    a.event_info_dialog.midi_number_box.set_text(c.midi);
    a.event_info_dialog.part_box.set_text(c.part);
    a.event_info_dialog.apply_button.click();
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

// Every key number a note can have is named in the Note box, the lowest keys too, as the braille
// names them: when the note is shown, and again after Apply.
TEST_F(EventInfo, EveryKeyNumberOfANoteHasItsName) {
  struct Case {
    int16_t key;
    int16_t value;
    const char* name;
  };
  const Case cases[] = {{0, 0, "C-1"},  {0, 1, "C#-1"}, {-4, 1, "Db-1"}, {0, 4, "E-1"},
                        {0, 6, "F#-1"}, {0, 7, "G-1"},  {0, 127, "G9"}};
  for (const Case& c : cases) {
    test::TestApp fresh;
    Application& a = fresh.app;
    test::start_editing_empty_score(a, 1, 8);
    for (int i = 0; i <= a.score.Bar_Table.upper(); ++i) a.score.Bar_Table(i).Key = c.key;
    a.reg.Current_Page = 0;
    a.reg.Current_Stave = 0;
    a.reg.Current_Bar = 1;
    test::add_event(a, 0, 0, 1,
                    ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = c.value, .Duration = 10});
    a.main_frame.find_menu("Tools")->find("EventInfo")->click();
    a.event_info_dialog.note_box.set_text("B4");
    a.event_info_dialog.show_event(4);
    EXPECT_EQ(a.event_info_dialog.midi_number_box.text(), std::to_string(c.value));
    EXPECT_EQ(a.event_info_dialog.note_box.text(), c.name) << c.value;
    a.event_info_dialog.note_box.set_text("B4");
    a.event_info_dialog.apply_button.click();
    EXPECT_EQ(a.event_info_dialog.note_box.text(), c.name) << c.value << " after Apply";
  }
  // No key number goes without a name.
  test::add_event(app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  open(4);
  for (int16_t value = 0; value <= 127; ++value) {
    at(4).Value = value;
    dialog.note_box.set_text("");
    dialog.show_event(4);
    EXPECT_FALSE(dialog.note_box.text().empty()) << value;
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
  ASSERT_EQ(dialog.note_box.text(), "B4");
  dialog.next_event_button.click();
  EXPECT_EQ(dialog.midi_number_box.text(), "128");
  EXPECT_EQ(dialog.note_box.text(), "Rest");
  dialog.apply_button.click();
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
    dialog.beat_box.set_text(b[0]);
    dialog.ticks_box.set_text(b[1]);
    dialog.apply_button.click();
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
  dialog.next_event_button.click();  // onto the rehearsal mark
  ASSERT_EQ(dialog.event_type_box.text(), "RhslMk");
  // The note's beat and ticks in the boxes, as typed there: Apply does not move the mark.
  dialog.beat_box.set_text("2");
  dialog.ticks_box.set_text("16");
  dialog.apply_button.click();
  const ScoreEvent* e = locate_event(app.score, mark);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Beat, 0);
  EXPECT_EQ(e->Ticks, 48);
}

// A clef, key or time signature, a text or a tuplet number has no pitch: Apply names none and
// writes none into it, nor a note's character or place, also with a note's values in the boxes,
// and shows no warning. The bar's signatures carry ids, as in a loaded score.
TEST_F(EventInfo, ApplyOnAnEventWithoutPitchKeepsItsValueCharacterAndPlace) {
  for (int16_t slot = 1; slot <= 3; ++slot) {
    at(slot).EventId = Issue_Event_Id(app.score);
    app.score.Event_Locator(at(slot).EventId) = EventLocation{0, 0, 1, slot};
  }
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 71, .Duration = 10});
  app.score.Text_Strings(0) = "";
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::Expression,
                             .Beat = 2,
                             .Ticks = 16,
                             .EntryX = 300,
                             .GlyphY = 420,
                             .StaffY = 1120});
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::Tuplet,
                             .Beat = 3,
                             .Value = 1,
                             .Duration = 10,
                             .EntryX = 3,
                             .GlyphY = -200,
                             .GlyphChar = 'g',
                             .StaffY = 500});
  const auto place = [](const ScoreEvent& e) {
    return std::make_tuple(e.kind_code(), e.Value, e.Duration, e.Accidental, e.EntryX, e.GlyphY, e.GlyphChar,
                           e.StaffY);
  };
  const auto of_kind = [&](int16_t kind) -> ScoreEvent& {
    for (int slot = 1; slot <= count(); ++slot)
      if (at(slot).kind_code() == kind) return at(slot);
    ADD_FAILURE() << "no event of kind " << kind;
    return at(1);
  };
  reg.Mouse_X = 900;  // the last click, far from every event
  for (const int16_t kind :
       {EventKind::Clef, EventKind::KeySig, EventKind::TimeSig, EventKind::Expression, EventKind::Tuplet}) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind);
    open(4);  // the note first: its pitch and length fill the boxes
    while (at(reg.Info_Slot).kind_code() != kind) dialog.next_event_button.click();
    const ScoreEvent before = at(reg.Info_Slot);
    t.dialogs.forget();
    dialog.apply_button.click();
    EXPECT_TRUE(t.dialogs.messages().empty()) << t.dialogs.messages()[0];
    const ScoreEvent& after = of_kind(kind);
    EXPECT_EQ(place(after), place(before));
    if (kind != EventKind::Tuplet) {
      EXPECT_EQ(std::make_pair(after.Beat, after.Ticks), std::make_pair(before.Beat, before.Ticks));
    }
  }
  EXPECT_EQ(reg.Mouse_X, 900);
}

TEST_F(EventInfo, DeleteKeepsSignaturesAndRemovesAnyOtherEvent) {
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 60, .Duration = 10});
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 2, .Value = 62, .Duration = 10});
  for (int slot : {1, 2, 3}) {
    open(static_cast<int16_t>(slot));
    t.dialogs.forget();
    dialog.delete_button.click();
    EXPECT_EQ(count(), 5) << slot;
    EXPECT_EQ(t.dialogs.messages().size(), 1u) << slot;
  }
  // Deleting the last event selects (and highlights) the new last one.
  open(5);
  dialog.delete_button.click();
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
  dialog.next_event_button.click();
  EXPECT_EQ(reg.Info_Slot, 1);
  reg.Info_Slot = 9;
  dialog.delete_button.click();
  EXPECT_EQ(count(), 3) << "the note, the bar's last event, is deleted";
}

// The Bar tab moves the cursor to the measure typed in it, a measure that may lie beyond the page
// (OK refuses it and the dialog stays open): a button pressed then finds no bar at the cursor. The
// press reports the failure in the error box and changes nothing.
TEST_F(EventInfo, AButtonPressedWithTheCursorBeyondThePageReportsItAndChangesNothing) {
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 60, .Duration = 10});
  open(4);
  app.main_frame.find_menu("Bar_Set")->click();
  app.settings_dialog.bar_number_box.set_text("40");
  app.settings_dialog.bar_tab_ok.click();
  ASSERT_GT(reg.Current_Bar, app.score.Bars_Per_Page());
  const ScoreTables before = app.score;
  const std::vector<std::pair<const char*, std::function<void()>>> presses{
      {"previous", [&] { dialog.previous_event_button.click(); }},
      {"next", [&] { dialog.next_event_button.click(); }},
      {"apply", [&] { dialog.apply_button.click(); }},
      {"delete", [&] { dialog.delete_button.click(); }},
  };
  for (const auto& [name, press] : presses) {
    t.dialogs.forget();
    EXPECT_NO_THROW(press()) << name;
    ASSERT_EQ(t.dialogs.asked().size(), 1u) << name;
    EXPECT_EQ(t.dialogs.asked()[0].icon, ui::MsgIcon::Critical) << name;
    EXPECT_TRUE(app.score.Score == before.Score) << name;
  }
}

}  // namespace
}  // namespace vellora

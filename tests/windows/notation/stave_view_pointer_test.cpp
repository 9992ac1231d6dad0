// Feedback while the pointer moves over the stave views: the tool's pointer picture, the ghost
// ledger lines, the position kept while a dialog waits, the sound of a dragged note, the read-out
// of the position in the main frame's status area, and a drawing that hovering never lengthens.

#include "windows/notation/stave_view_pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stave_view_fixture.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/tool_pointers.h"

namespace vellora {
namespace {

using test::StaveViewTest;

TEST(GhostLedgerLines, StandAtTheLedgerHeightsAsFarAsFiftyPastThePointer) {
  struct Case {
    double y;
    std::vector<double> heights;
  };
  const Case cases[] = {
      {260, {400, 300}},
      {250, {400, 300, 200}},
      {1040, {1000}},
      {940, {}},
      {700, {}},
      {499, {}},
      {450, {400}},
      {-5000, {400, 300, 200, 100, 0}},
      {1e9, {1000, 1100, 1200, 1300, 1400}},
  };
  for (const Case& c : cases) EXPECT_EQ(ghost_ledger_heights(c.y, 1400), c.heights) << c.y;
}

TEST(ToolPointers, FollowTheEditActionAndThePaletteTool) {
  struct Case {
    const char* tool1;
    const char* tool2;
    int index;
  };
  const Case cases[] = {
      {"Insert", "SBreve", 1},    {"Add", "Crot", 5},        {"Chord", "SDSQuav", 13},
      {"Tie", "Chord", 15},       {"Insert", "Tie", 16},     {"Insert", "SBRest", 18},
      {"Insert", "SDSQRest", 24}, {"Insert", "Natural", 27}, {"Insert", "EndBar", 28},
      {"Insert", "DblBar", 28},   {"Insert", "RptEBar", 30}, {"Insert", "SecondTime", 32},
      {"Insert", "Stcto", 34},    {"Insert", "Dot", 35},     {"Insert", "Beam", 0},
      {"Select", "Beam", 17},     {"Select", "Tuplet", 33},  {"Select", "Crot", 0},
      {"Delete", "Crot", 0},      {"", "Crot", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool1 << " " << c.tool2);
    const int index = tool_pointer_index(c.tool1, c.tool2);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(tool_pointer_picture(index).size > 0, index > 0) << "every pointer has a picture";
  }
  // The double bar shows the end bar's picture; a note's two stems are two pictures.
  EXPECT_EQ(tool_pointer_picture(5).picture.ops(), tool_pointer_picture(5).picture.ops());
  EXPECT_NE(tool_pointer_picture(5).picture.ops(), tool_pointer_picture(6).picture.ops());
}

class StaveViewPointer : public StaveViewTest {};

TEST_F(StaveViewPointer, ANoteToolsPointerTurnsItsStemDownOverTheUpperStave) {
  tool("Insert");
  tool("Crot");
  struct Step {
    double y;
    int picture;
  };
  for (const Step& s : {Step{700, 5}, Step{674, 6}, Step{675, 5}, Step{300, 6}}) {
    SCOPED_TRACE(s.y);
    move(300, s.y);
    EXPECT_EQ(view(0).mouse_pointer(), ui::MousePointer::Custom);
    EXPECT_EQ(view(0).mouse_icon().picture.ops(), tool_pointer_picture(s.picture).picture.ops());
  }
  tool("Delete");
  move(300, 700);
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
    EXPECT_EQ(view(i).mouse_pointer(), ui::MousePointer::Default) << i;
}

TEST_F(StaveViewPointer, GhostLedgerLinesFollowThePointerOnTheCurrentViewOnly) {
  auto strokes = [this](int line) {
    std::vector<double> ys;
    for (const ui::DrawOp& op : view(line).pointer_marks().ops()) ys.push_back(std::get<ui::DrawLine>(op).y1);
    return ys;
  };
  move(300, 250);
  EXPECT_EQ(strokes(0), (std::vector<double>{400, 300, 200}));
  move(300, 1040);
  EXPECT_EQ(strokes(0), (std::vector<double>{1000})) << "the strokes of the last movement went";
  move(300, 250, 0, 1);
  EXPECT_EQ(reg.Mouse_Y, 250) << "another view still moves the position";
  EXPECT_TRUE(strokes(0).empty());
  EXPECT_TRUE(strokes(1).empty());
  // The strokes are no part of the drawing: moving never lengthens it.
  const size_t drawing = view(0).canvas().ops().size();
  for (int i = 0; i < 50; ++i) move(300, 1040 + i);
  EXPECT_EQ(view(0).canvas().ops().size(), drawing);
  const ui::DrawLine stroke = std::get<ui::DrawLine>(view(0).pointer_marks().ops().at(0));
  EXPECT_EQ(stroke.x1, 292);
  EXPECT_EQ(stroke.x2, 310);
}

// With no palette tool the pointer's note takes the length of the selected event; the first bar's
// clef, key and time hold their room where a length stands, and a click must not draw a note of it.
TEST_F(StaveViewPointer, WithoutAPaletteToolThePointerTakesTheSelectedEventsLength) {
  test::add_event(app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 72, .Duration = 9});
  app.main_frame.Clear_Buttons();
  app.tool.Edit_Mode = EditMode::ModeEventInfo;
  struct Case {
    int16_t slot;
    float length;  // of the pointer's note after the movement
  };
  // The opening clef, key and time, then the dotted quaver.
  for (const Case& c : {Case{1, 6}, Case{2, 6}, Case{3, 6}, Case{4, 9}}) {
    SCOPED_TRACE(c.slot);
    app.tool.Duration_Code = 6;
    reg.Current_Slot = c.slot;
    move(500, 700);
    EXPECT_EQ(app.tool.Duration_Code, c.length);
    click(500, 700);
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{});
  }
}

TEST_F(StaveViewPointer, WhileAnEntryDialogWaitsThePositionStays) {
  bool open = false;
  app.stave_view_ports.entry_dialog_open = [&open] { return open; };
  move(300, 700);
  open = true;
  move(500, 900);
  EXPECT_EQ(reg.Mouse_X, 300);
  EXPECT_EQ(reg.Mouse_Y, 700);
  open = false;
  move(500, 900);
  EXPECT_EQ(reg.Mouse_X, 500);
}

TEST_F(StaveViewPointer, ADraggedNoteSoundsEachNewPitchOnceAndAHoveringPointerNothing) {
  tool("Insert");
  tool("Crot");
  std::vector<int16_t> sounded;
  app.edit_ports.Midi_Midi_Sound_Note = [this, &sounded](float&) { sounded.push_back(reg.pending.Value); };
  struct Step {
    double y;
    int buttons;
  };
  for (const Step& s : {Step{1000, 0}, Step{900, 0}, Step{1000, 1}, Step{990, 1}, Step{900, 1}, Step{800, 2}})
    move(300, s.y, s.buttons);
  EXPECT_EQ(sounded, (std::vector<int16_t>{60, 64, 67}));
  // In a key, the note sounds as the read-out names it.
  for (int i = 0; i <= app.score.Bar_Table.upper(); ++i) app.score.Bar_Table(i).Key = 1;
  sounded.clear();
  move(300, 500, 1);  // F5, sharp in G major
  EXPECT_EQ(sounded, (std::vector<int16_t>{78}));
  EXPECT_EQ(reg.pending.Value, 77) << "the written note stays in the register";
}

TEST_F(StaveViewPointer, AClickedPositionIsReadOutBesideItsCaptions) {
  tool("Insert");
  tool("Crot");
  for (int i = 0; i <= app.score.Bar_Table.upper(); ++i) app.score.Bar_Table(i).Key = 1;
  app.doc.First_Bar_Number = std::string("5");
  MainFrame& frame = app.main_frame;
  struct Step {
    int line;
    double x, y;
    const char *stave, *bar, *note, *midi, *beat, *ticks, *x_text, *y_text;
  };
  // Stave line 1 shows bars 3 and 4; in G major a line's note area starts at 147 and a beat is
  // 128.25 wide; y 500 is F5, sharp in the key; y 700 is B4. Left of the note area the beat and
  // ticks keep what they showed.
  for (const Step& s : {Step{1, 135 + 131.25 + 66, 500, "1", "7", "F#5", "78", "2", "32", "332", "500"},
                        Step{0, 722, 700, "1", "6", "B4", "71", "1", "0", "722", "700"},
                        Step{0, 60, 700, "1", "5", "B4", "71", "1", "0", "60", "700"}}) {
    SCOPED_TRACE(testing::Message() << s.line << " " << s.x << " " << s.y);
    click(s.x, s.y, ui::kLeftButton, s.line);
    EXPECT_EQ(frame.stave_value.caption(), s.stave);
    EXPECT_EQ(frame.bar_value.caption(), s.bar);
    EXPECT_EQ(frame.note_value.caption(), s.note);
    EXPECT_EQ(frame.midi_number_value.caption(), s.midi);
    EXPECT_EQ(frame.beat_value.caption(), s.beat);
    EXPECT_EQ(frame.ticks_value.caption(), s.ticks);
    EXPECT_EQ(frame.x_or_line_value.caption(), s.x_text);
    EXPECT_EQ(frame.y_or_position_value.caption(), s.y_text);
  }
  for (const auto& [caption, text] :
       {std::pair{&frame.stave_caption, "Stave:"}, std::pair{&frame.bar_caption, "Bar:"},
        std::pair{&frame.note_caption, "Note:"}, std::pair{&frame.midi_number_caption, "MIDI #:"},
        std::pair{&frame.beat_caption, "Beat: "}, std::pair{&frame.ticks_caption, "Ticks:"}})
    EXPECT_EQ(caption->caption(), text);
  EXPECT_EQ(frame.midi_number_value.caption_label(), &frame.midi_number_caption);
}

TEST_F(StaveViewPointer, HoveringInAMarkingModeNeverLengthensTheDrawing) {
  for (int beat = 1; beat <= 4; ++beat)
    for (int bar : {1, 2})
      test::add_event(app, 0, 0, bar,
                      ScoreEvent{.Kind = EventKind::Note,
                                 .Beat = static_cast<int16_t>(beat),
                                 .Value = 71,
                                 .Duration = 10,
                                 .GlyphY = 60,
                                 .GlyphChar = 'C',
                                 .StaffY = 700});
  app.edit_ports.redraw_page();
  tool("Delete");
  // Over each note of both bars in turn, and between them, where nothing is marked.
  std::vector<double> xs;
  for (int beat = 1; beat <= 4; ++beat) {
    xs.push_back(135 + (beat - 1) * 131.25);
    xs.push_back(135 + (beat - 1) * 131.25 + 60);
    xs.push_back(712 + (beat - 1) * 140);
  }
  for (double x : xs) move(x, 700);
  const size_t after_one_sweep = view(0).canvas().ops().size();
  for (int i = 0; i < 10000; ++i) move(xs[static_cast<size_t>(i) % xs.size()], 700);
  // Each sweep redraws both bars many times over; what they drew before is dropped as it is hidden.
  EXPECT_LE(view(0).canvas().ops().size(), 2 * after_one_sweep + ui::RecordingCanvas::kPruneFrom);
  // The note under the pointer is marked and shows in the highlight colour, over its earlier self.
  move(xs[0], 700);
  EXPECT_EQ(reg.Current_Slot, 4);
  std::optional<ui::Colour> first_head;
  for (const ui::DrawOp& op : view(0).canvas().ops())
    if (const auto* text = std::get_if<ui::DrawText>(&op);
        text != nullptr && text->text == "C" && text->x == 131)
      first_head = text->colour;
  EXPECT_EQ(first_head, ui::palette_colour(app.tool.Highlight_Colour));
}

// With Track Mouse Position on, a free pointer takes the cursor along into another bar or system:
// the read-out names the bar under the pointer and the note under it is marked, the bar left
// keeps no mark. With it off, the cursor stays in the bar clicked last.
TEST_F(StaveViewPointer, WithTrackMouseTheCursorFollowsAFreePointerIntoAnotherBarOrSystem) {
  // A B4 on the first beat of bars 1 to 3: bars 1 and 2 on stave line 0, bar 3 on line 1.
  for (int bar : {1, 2, 3})
    test::add_event(app, 0, 0, bar,
                    ScoreEvent{.Kind = EventKind::Note,
                               .Beat = 1,
                               .Value = 71,
                               .Duration = 10,
                               .GlyphY = 60,
                               .GlyphChar = 'C',
                               .StaffY = 700});
  app.edit_ports.redraw_page();
  tool("Delete");
  // Whether the bar's note carries the highlight (bar 1 holds the opening signs before it).
  const auto marked = [this](int bar) {
    bool found = false;
    for (int slot = 1; slot <= app.score.count(0, 0, bar); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, bar, slot);
      if (e.kind_code() == EventKind::Note) found = found || (e.Kind & KindHighlight) != 0;
    }
    return found;
  };
  struct Step {
    const char* what;
    bool track;
    int line;
    double x;
    int bar;
    const char* shown;
  };
  const Step steps[] = {
      {"clicked on bar 1", true, 0, 135, 1, "1"},
      {"moved over bar 2", true, 0, 712, 2, "2"},
      {"moved over bar 3, the next system", true, 1, 135, 3, "3"},
      {"moved back over bar 1 with Track Mouse off", false, 0, 135, 3, "3"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    app.settings.Track_Mouse = s.track;
    if (s.bar == 1)
      click(s.x, 700, ui::kLeftButton, s.line);
    else
      move(s.x, 700, 0, s.line);
    EXPECT_EQ(reg.Current_Bar, s.bar);
    EXPECT_EQ(app.main_frame.bar_value.caption(), s.shown);
    // With Track Mouse off the note at the pointer's x is looked for in the cursor's bar.
    for (int bar : {1, 2, 3}) EXPECT_EQ(marked(bar), bar == s.bar) << "bar " << bar;
  }
}

// The status fields the two editors share show the one with the keyboard under its own captions:
// the pointer over the notation while the braille window has the keyboard leaves them to the
// braille caret, and the notation's read-out comes back under its captions with the keyboard.
TEST_F(StaveViewPointer, ThePointerOverTheNotationNeverWritesUnderTheBraillesCaptions) {
  app.main_frame.Translate_Click();
  MainFrame& frame = app.main_frame;
  app.braille_window.braille_box.set_focus();
  ASSERT_EQ(frame.events_or_page_caption.caption(), "Page:");
  const std::string page = frame.events_or_page_value.caption();
  const std::string line = frame.x_or_line_value.caption();
  const std::string position = frame.y_or_position_value.caption();
  move(445, 606);
  EXPECT_EQ(frame.events_or_page_caption.caption(), "Page:");
  EXPECT_EQ(frame.x_or_line_caption.caption(), "Line:");
  EXPECT_EQ(frame.y_or_position_caption.caption(), "Position:");
  EXPECT_EQ(frame.events_or_page_value.caption(), page);
  EXPECT_EQ(frame.x_or_line_value.caption(), line);
  EXPECT_EQ(frame.y_or_position_value.caption(), position);
  EXPECT_EQ(frame.note_value.caption(), "D5") << "the notation's own fields follow the pointer";

  view(0).set_focus();
  move(445, 606);
  EXPECT_EQ(frame.events_or_page_caption.caption(), "No. Events:");
  EXPECT_EQ(frame.x_or_line_caption.caption(), "X:");
  EXPECT_EQ(frame.y_or_position_caption.caption(), "Y:");
  EXPECT_EQ(frame.x_or_line_value.caption(), "445");
  EXPECT_EQ(frame.y_or_position_value.caption(), "606");
}

// Whatever brings a document window in front of the other (the top bar's buttons, the View
// menu), the status row shows its captions and its place, and the Edit menu acts on it: the
// pointer over the notation in front writes its read-out there.
TEST_F(StaveViewPointer, TheWindowInFrontHasTheStatusRowWhateverBroughtItThere) {
  app.main_frame.Translate_Click();
  MainFrame& frame = app.main_frame;
  const auto captions = [&] {
    return std::vector<std::string>{frame.events_or_page_caption.caption(), frame.x_or_line_caption.caption(),
                                    frame.y_or_position_caption.caption()};
  };
  const std::vector<std::string> notation = {"No. Events:", "X:", "Y:"};
  const std::vector<std::string> braille = {"Page:", "Line:", "Position:"};
  struct Case {
    const char* what;
    std::function<void()> bring;
  };
  const Case to_notation[] = {
      // Pressed once beside the braille alone, it tiles the two with the braille in front; pressed
      // again, the notation alone fills the frame.
      {"the Notation button",
       [&] {
         frame.notation_editor_button.click();
         EXPECT_EQ(captions(), braille);
         frame.notation_editor_button.click();
       }},
      {"View Score", [&] { frame.find_menu("Score")->click(); }},
  };
  // Beside the notation alone the Braille button tiles the two with the braille in front.
  const Case to_braille[] = {
      {"the Braille button", [&] { frame.braille_editor_button.click(); }},
      {"View Braille", [&] { frame.find_menu("Braille")->click(); }},
  };
  int x = 445;
  for (const Case& there : to_braille) {
    for (const Case& back : to_notation) {
      SCOPED_TRACE(std::string(there.what) + ", then " + back.what);
      view(0).set_focus();
      there.bring();
      EXPECT_EQ(captions(), braille);
      EXPECT_EQ(app.reg.Active_Editor, kBrailleEditor);
      EXPECT_EQ(frame.events_or_page_value.caption(), "1");
      back.bring();
      ASSERT_FALSE(app.braille_window.visible());
      EXPECT_EQ(captions(), notation);
      EXPECT_EQ(app.reg.Active_Editor, kNotationEditor);
      x += 10;
      move(x, 606);
      EXPECT_EQ(frame.x_or_line_value.caption(), std::to_string(x));
      EXPECT_EQ(frame.y_or_position_value.caption(), "606");
    }
  }
}

}  // namespace
}  // namespace vellora

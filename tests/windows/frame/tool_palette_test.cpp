/*
 * Clicks the main frame's palette buttons, edit actions, tuplet button, part buttons and menu
 * entries, then checks the registers in ToolState that the clicks leave behind. An edit action is
 * recorded in the Tool1 registers and a palette tool in the Tool2 registers; pressing a button of
 * one group can release or override the other, so the order of clicks within a test matters.
 * Set_Start_Tools gives the common starting point, with the crotchet, button 3, down. The tables
 * are looked up by button number minus one. The last test reads the drawings recorded on the
 * button faces instead of the registers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/startup.h"
#include "score/music_font_glyphs.h"
#include "support/test_app.h"
#include "windows/notation/palette_faces.h"

namespace vellora {
namespace {

// The start of a session: crotchet down, no edit action, a one-stave score.
struct Palette : ::testing::Test {
  // Loads stave view 1 beside view 0, because the edit action test reads the mouse pointer of both
  // views.
  Palette() {
    test::make_empty_score(app, 1, 8);
    Set_Start_Tools(app);
    app.notation_window.stave_views.load(1);
  }
  // The test app owns everything the three references below point into, so it has to be declared
  // before them: members are initialised in the order of their declaration.
  test::TestApp t;
  Application& app = t.app;
  MainFrame& frame = app.main_frame;
  ToolState& tool = app.tool;
};

// What each palette button applies when clicked with no edit action down: the palette's table.
struct PaletteRow {
  const char* key;
  const char* tooltip;
  // Expected Duration_Code after the click. A row with 0 expects the click to clear the crotchet's
  // duration, not to leave it.
  float duration;
  int16_t tool_state;
  int16_t edit_mode;
  // Side registers; nullopt: left as the start left them.
  std::optional<int16_t> bar_line_kind = std::nullopt;
  std::optional<int16_t> volta_kind = std::nullopt;
  // The three optionals tell "not touched" from a real 0: EndBar expects Bar_Line_Kind 0, while
  // Sharp leaves the bar-line and volta entries empty and expects Accidental_Tool 1.
  std::optional<int16_t> accidental = std::nullopt;
  // Tool1_Key afterwards.
  const char* tool1_key = "";
};

// The rows stand in button order, since button n is checked against kRows[n - 1]. Other tests
// click by the same numbers: 9 is Dot, 10 Chord, 11 Tie, 16 QRest, 20 Cres and 22 Sharp. A row
// moved or inserted changes what those tests expect.
const PaletteRow kRows[] = {
    {"SBreve", "SemiBreve", 14, 1, 0},
    {"Minim", "Minim", 12, 1, 0},
    {"Crot", "Crotchet", 10, 1, 0},
    {"Quav", "Quaver", 8, 1, 0},
    {"SQuav", "Semi Quaver", 6, 1, 0},
    {"DSQuav", "DemiSemi Quaver", 4, 1, 0},
    {"SDSQuav", "HemiDemiSemi Quaver", 2, 1, 0},
    {"Stcto", "Articulation Menu", 0, 1, 15},
    {"Dot", "Dot", 0, 1, 8},
    {"Chord", "Build Chord", 0, 9, 3, {}, {}, {}, "Chord"},
    {"Tie", "Tie/Slur Notes", 0, 10, 4, {}, {}, {}, "Tie"},
    {"Beam", "Beam Notes", 0, 11, 5},
    {"SBRest", "SemiBreve Rest", 14, 2, 0},
    {"MRest", "Minim Rest", 12, 2, 0},
    {"CRest", "Crotchet Rest", 10, 2, 0},
    {"QRest", "Quaver Rest", 8, 2, 0},
    {"SQRest", "SemiQuaver Rest", 6, 2, 0},
    {"DSQRest", "DemiSemiQuaver Rest", 4, 2, 0},
    {"SDSQRest", "SemiDemiSemiQuaver Rest", 2, 2, 0},
    {"Cres", "Crescendo", 0, 16, 16},
    {"Decres", "Decrescendo", 0, 17, 17},
    {"Sharp", "Sharp", 0, 1, 7, {}, {}, 1},
    {"Flat", "Flat", 0, 1, 7, {}, {}, 2},
    {"Natural", "Natural", 0, 1, 7, {}, {}, 3},
    {"EndBar", "End Bar Line", 0, 3, 0, 0},
    {"RptSBar", "Start Repeat Bar Line", 0, 3, 0, 1},
    {"RptEBar", "End Repeat Bar Line", 0, 3, 0, 2},
    {"FirstTime", "First Time Bar", 0, 15, 0, {}, 1},
    {"SecondTime", "Second Time Bar", 0, 15, 0, {}, 2},
    {"DblBar", "Double Bar Line", 0, 3, 0, 3},
};

// One round a button: the first click must apply the row, the second must switch the palette off.
// The crotchet is already down, so its first click is the releasing one and its row's registers
// are not compared.
TEST_F(Palette, EveryButtonAppliesItsToolAndAClickOnTheButtonDownSwitchesThePaletteOff) {
  ASSERT_EQ(frame.palette_bar.button_count(), 30);
  for (int number = 1; number <= 30; ++number) {
    const PaletteRow& row = kRows[number - 1];
    SCOPED_TRACE(row.key);
    // The round before ended with the palette off, so the crotchet has to be put down again;
    // otherwise Tool2_Prev_Index could not be 3 below.
    Set_Start_Tools(app);
    // 7 is a value no row sets in these three registers, so finding it afterwards proves that the
    // click left the register alone.
    tool.Bar_Line_Kind = 7;
    tool.Volta_Kind = 7;
    tool.Accidental_Tool = 7;
    EXPECT_EQ(frame.palette_bar.button(number).key, row.key);
    EXPECT_EQ(frame.palette_bar.button(number).tooltip, row.tooltip);

    frame.palette_bar.click_button(number);
    const bool crotchet = number == 3;  // down at start: the click releases it
    if (!crotchet) {
      EXPECT_EQ(frame.palette_bar.down_button(), number);
      EXPECT_EQ(tool.Tool2_Key, row.key);
      // The index is 1 whichever button was clicked; the button's own number is read from
      // down_button().
      EXPECT_EQ(tool.Tool2_Index, 1);
      // The crotchet was down when this button was chosen, hence 3.
      EXPECT_EQ(tool.Tool2_Prev_Index, 3);
      EXPECT_EQ(tool.Duration_Code, row.duration);
      EXPECT_EQ(tool.Tool_State, row.tool_state);
      EXPECT_EQ(tool.Edit_Mode, row.edit_mode);
      EXPECT_EQ(tool.Bar_Line_Kind, row.bar_line_kind.value_or(7));
      EXPECT_EQ(tool.Volta_Kind, row.volta_kind.value_or(7));
      EXPECT_EQ(tool.Accidental_Tool, row.accidental.value_or(7));
      EXPECT_EQ(tool.Tool1_Key, row.tool1_key);
      frame.palette_bar.click_button(number);
    }
    // Both paths meet here, the crotchet after one click and the other buttons after two.
    EXPECT_EQ(frame.palette_bar.down_button(), 0);
    EXPECT_EQ(tool.Tool_State, 0);
    EXPECT_EQ(tool.Tool2_Key, "");
    EXPECT_EQ(tool.Tool2_Prev_Index, 0);
  }
}

// What each edit action applies when pressed down and when released.
struct ActionRow {
  int number;
  const char* key;
  const char* tooltip;
  int16_t edit_mode;
  int16_t highlight;
  // True for the action that marks a block. It gives the expected Block_Selected and also picks
  // the pointer expected over the stave views, the arrow instead of the custom one.
  bool selects;
};

// The menu test reads this table as kActions[number - 1], so the rows must stay in number order.
// The blank at the end of Select's tooltip is part of the text compared.
const ActionRow kActions[] = {
    {1, "Insert", "Insert Notation Objects", 1, 9, false},
    {2, "Add", "Add Notation Objects", 12, 10, false},
    {3, "Delete", "Delete Notation Objects", 2, 10, false},
    {4, "Select", "Select Group of Notation Objects ", 0, 7, true},
};

// Pressing an action must end whatever was under way, a tuplet or a half-made slur, before its own
// mode counts; releasing it must leave no mode at all.
TEST_F(Palette, EachEditActionSetsItsModeWhenDownAndLeavesNoneWhenReleased) {
  for (const ActionRow& row : kActions) {
    SCOPED_TRACE(row.key);
    Set_Start_Tools(app);
    tool.Highlight_Colour = 7;
    // A dot mode, an armed tuplet, a slur begun at slot 4 and a current slot of 3 are planted by
    // hand, so that the zeros and the Note state expected after the click can only come from the
    // click clearing them.
    tool.Edit_Mode = EditMode::ModeDot;
    tool.Tool_State = EventKind::Tuplet;
    tool.Slur_Click_State = 1;
    tool.Slur_Start_Slot = 4;
    app.reg.Current_Slot = 3;
    // Colour 10 is what the tuplet button wears while armed; the click has to bring back the grey
    // 0xC0C0C0.
    frame.tuplet_button.set_back_colour(ui::palette_colour(10));
    EXPECT_EQ(frame.edit_action_bar.button(row.number).tooltip, row.tooltip);

    frame.edit_action_bar.click_button(row.number);
    EXPECT_EQ(tool.Tool1_Key, row.key);
    EXPECT_EQ(tool.Tool1_Index, 1);
    EXPECT_EQ(tool.Edit_Mode, row.edit_mode);
    EXPECT_EQ(tool.Highlight_Colour, row.highlight);
    EXPECT_EQ(tool.Block_Selected, row.selects);
    EXPECT_EQ(tool.Tool_State, EventKind::Note);  // the tuplet tool ends
    EXPECT_EQ(tool.Slur_Click_State, 0);
    EXPECT_EQ(tool.Slur_Start_Slot, 0);
    EXPECT_EQ(app.reg.Current_Slot, 0);
    EXPECT_EQ(frame.tuplet_button.back_colour(), 0xC0C0C0u);
    const ui::MousePointer pointer = row.selects ? ui::MousePointer::Arrow : ui::MousePointer::Custom;
    EXPECT_EQ(app.notation_window.stave_views(0).mouse_pointer(), pointer);
    EXPECT_EQ(app.notation_window.stave_views(1).mouse_pointer(), pointer);
    EXPECT_EQ(frame.palette_bar.down_button(), 3);  // the crotchet is not one of Stcto..Beam

    // The second click on the same button releases it. Even after Select the pointer must be the
    // custom one again.
    frame.edit_action_bar.click_button(row.number);
    EXPECT_EQ(tool.Tool1_Index, 0);
    EXPECT_EQ(tool.Edit_Mode, EditMode::ModeNone);
    EXPECT_FALSE(tool.Block_Selected);
    EXPECT_EQ(app.notation_window.stave_views(0).mouse_pointer(), ui::MousePointer::Custom);
  }
}

// Runs the four entries one after another without going back to the start state, so each entry
// also has to replace the action chosen in the round before.
TEST_F(Palette, TheToolsMenuPressesItsButtonAndAppliesTheAction) {
  const char* entries[] = {"Insert", "Add", "Delete", "Select"};
  const char* keys[] = {"Ctrl+I", "Ctrl+A", "Ctrl+D", "Ctrl+S"};
  for (int number = 1; number <= 4; ++number) {
    ui::MenuItem* entry = frame.find_menu(entries[number - 1]);
    // Stops the test here if the entry is not found, as the lines below dereference the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), keys[number - 1]);
    entry->click();
    // Select is left out because choosing it twice releases it, which the next test covers.
    if (number != 4) entry->click();  // a second choice keeps the button down
    EXPECT_EQ(frame.edit_action_bar.down_button(), number);
    EXPECT_EQ(tool.Tool1_Key, entries[number - 1]);
    // Chosen from the menu, the action leaves its own number in Tool1_Index, for example 3 for
    // Delete, where a click on the button itself leaves 1.
    EXPECT_EQ(tool.Tool1_Index, number);
    EXPECT_EQ(tool.Edit_Mode, kActions[number - 1].edit_mode);
    EXPECT_EQ(tool.Block_Selected, number == 4);
  }
}

// Select chosen again from the menu (Ctrl+S) is released, as a second click on its button releases
// it: the selection tool ends, the pointer is the stave views' own again, and the tuplet tool it
// armed ends with it.
TEST_F(Palette, SelectChosenAgainFromTheMenuIsReleased) {
  ui::MenuItem& select = *frame.find_menu("Select");
  select.click();
  // The tuplet button arms only while Select is down, so it has to be clicked after the first
  // choice. The assertion below makes sure that it did arm; without it the later check for Note
  // would prove nothing.
  frame.tuplet_button.click();
  ASSERT_EQ(tool.Tool_State, EventKind::Tuplet);
  select.click();
  EXPECT_EQ(frame.edit_action_bar.down_button(), 0);
  EXPECT_FALSE(tool.Block_Selected);
  EXPECT_EQ(tool.Edit_Mode, EditMode::ModeNone);
  EXPECT_EQ(tool.Tool_State, EventKind::Note);
  EXPECT_EQ(frame.tuplet_button.back_colour(), 0xC0C0C0u);
  EXPECT_EQ(app.notation_window.stave_views(0).mouse_pointer(), ui::MousePointer::Custom);
  // A third choice selects again.
  select.click();
  EXPECT_EQ(frame.edit_action_bar.down_button(), 4);
  EXPECT_TRUE(tool.Block_Selected);
  EXPECT_EQ(app.notation_window.stave_views(0).mouse_pointer(), ui::MousePointer::Arrow);
}

// Chord and Tie put their own key into Tool1_Key, with index 0, although they are palette buttons.
// Pressing Insert afterwards has to take the register back and empty Tool2_Key as well.
TEST_F(Palette, ChordAndTieTakeOverTheEditActionUntilAnActionIsPressed) {
  for (int number : {10, 11}) {
    Set_Start_Tools(app);
    frame.edit_action_bar.click_button(1);  // Insert
    frame.palette_bar.click_button(number);
    EXPECT_EQ(frame.edit_action_bar.down_button(), 0);
    EXPECT_EQ(tool.Tool1_Key, kRows[number - 1].key);
    EXPECT_EQ(tool.Tool1_Index, 0);

    frame.edit_action_bar.click_button(1);
    // Chord and Tie lose their key when an action is pressed; Dot, released the same way in a
    // later test, keeps its key.
    EXPECT_EQ(tool.Tool2_Key, "");
    EXPECT_EQ(tool.Tool2_Index, 0);
    EXPECT_EQ(frame.palette_bar.down_button(), 0);
    EXPECT_EQ(tool.Edit_Mode, EditMode::ModeInsert);
  }
}

// Crescendo releases Delete as Chord would, but Tool1_Key ends up empty instead of holding "Cres".
TEST_F(Palette, CrescendoClearsTheEditActionsWithoutTakingThemOver) {
  frame.edit_action_bar.click_button(3);
  frame.palette_bar.click_button(20);
  EXPECT_EQ(frame.edit_action_bar.down_button(), 0);
  EXPECT_EQ(tool.Tool1_Key, "");
  EXPECT_EQ(tool.Edit_Mode, EditMode::ModeCres);
}

TEST_F(Palette, AToolFollowsTheEditActionThatIsDown) {
  // A rest while Delete is down: the duration is set and the mode is Delete again.
  frame.edit_action_bar.click_button(3);
  // The mode is wiped by hand while Delete stays down, so ModeDelete below can only have been set
  // again by the click on the rest.
  tool.Edit_Mode = EditMode::ModeNone;
  frame.palette_bar.click_button(16);
  EXPECT_EQ(tool.Duration_Code, 8);
  EXPECT_EQ(tool.Tool_State, EventKind::Rest);
  EXPECT_EQ(tool.Edit_Mode, EditMode::ModeDelete);
  // With Add down a tool that changes only the mode still gets Add's first.
  frame.edit_action_bar.click_button(2);
  frame.palette_bar.click_button(22);
  // The sharp's mode wins over Add's because it is applied after it. Its row in the table gives
  // Tool_State 1, but that holds with no action down; here the quaver rest chosen above stays the
  // tool to insert.
  EXPECT_EQ(tool.Edit_Mode, EditMode::ModeAccidental);
  EXPECT_EQ(tool.Tool_State, EventKind::Rest);  // the inserting tool stays
  EXPECT_EQ(tool.Duration_Code, 0);
  // Select down leaves the mode to the tool.
  frame.edit_action_bar.click_button(4);
  frame.palette_bar.click_button(2);
  // The minim brings mode 0 from its row, and Select does not put a mode of its own over it.
  EXPECT_EQ(tool.Edit_Mode, EditMode::ModeNone);
  EXPECT_EQ(tool.Duration_Code, 12);
}

// An edit action pops the Dot button up but leaves its key in Tool2_Key. The next click must go by
// the button being up, not by the matching key, or it would switch the tool off instead of
// choosing it.
TEST_F(Palette, AButtonReleasedByAnEditActionIsChosenAgainByItsNextClick) {
  frame.palette_bar.click_button(9);      // Dot
  frame.edit_action_bar.click_button(1);  // releases Stcto..Beam
  EXPECT_EQ(frame.palette_bar.down_button(), 0);
  EXPECT_EQ(tool.Tool2_Key, "Dot");
  frame.palette_bar.click_button(9);
  EXPECT_EQ(frame.palette_bar.down_button(), 9);
  EXPECT_EQ(tool.Edit_Mode, EditMode::ModeDot);
  // No palette button was down at this click, so there is no previous one to record.
  EXPECT_EQ(tool.Tool2_Prev_Index, 0);
}

TEST_F(Palette, KeysOneToSevenApplyTheirToolAndOtherToolsNeedTheirButtonDown) {
  // The notation window's digit keys: the tool is applied with Tool2_Index set to the number.
  tool.Tool2_Key = "DSQuav";
  tool.Tool2_Index = 6;
  frame.apply_palette_tool();
  EXPECT_EQ(tool.Duration_Code, 4);
  EXPECT_EQ(tool.Tool_State, EventKind::Note);
  // Up: a note tool still takes effect, a bar-line tool does not.
  tool.Tool2_Key = "Minim";
  // Index 0 stands for a button that is up. The minim's 12 is applied all the same.
  tool.Tool2_Index = 0;
  frame.apply_palette_tool();
  EXPECT_EQ(tool.Duration_Code, 12);
  tool.Tool2_Key = "DblBar";
  frame.apply_palette_tool();
  // The double bar's state 3 is not taken over, so Note stays from the minim, yet the duration
  // still drops from 12 to 0.
  EXPECT_EQ(tool.Tool_State, EventKind::Note);
  EXPECT_EQ(tool.Duration_Code, 0);
}

TEST_F(Palette, TheTupletButtonArmsOnlyWithSelectAndAnyEditActionEndsIt) {
  // Without Select the click must change neither the tool state nor the key, so the crotchet is
  // still the tool.
  frame.tuplet_button.click();
  EXPECT_EQ(tool.Tool_State, EventKind::Note);
  EXPECT_EQ(tool.Tool2_Key, "Crot");
  EXPECT_EQ(frame.tuplet_button.caption(), std::string(44, ' ') + "1:1");
  EXPECT_EQ(frame.tuplet_button.tooltip(), "Set Tuplet");

  frame.edit_action_bar.click_button(4);
  frame.tuplet_button.click();
  EXPECT_EQ(tool.Tool_State, EventKind::Tuplet);
  EXPECT_EQ(tool.Tool2_Key, "Tuplet");
  // Arming the tuplet releases the crotchet's button, as the tuplet takes over Tool2_Key.
  EXPECT_EQ(frame.palette_bar.down_button(), 0);
  EXPECT_EQ(frame.tuplet_button.back_colour(), ui::palette_colour(10));
  // The palette still applies the key the tuplet button left.
  tool.Tool2_Index = 1;
  frame.apply_palette_tool();
  EXPECT_EQ(tool.Tool_State, EventKind::Tuplet);

  frame.edit_action_bar.click_button(1);
  EXPECT_EQ(tool.Tool_State, EventKind::Note);
  EXPECT_EQ(frame.tuplet_button.back_colour(), 0xC0C0C0u);
}

// Both calls send the same key code and differ only in the modifiers. The combination with Ctrl
// comes first, while the flag is still false; after the accepted one it could no longer show that
// it was ignored.
TEST_F(Palette, ShiftAloneOnTheTupletButtonSetsTheShiftedTuplet) {
  frame.tuplet_button.on_key_down(16, ui::kShiftKey | ui::kCtrlKey);
  EXPECT_FALSE(tool.Tuplet_Shift);
  frame.tuplet_button.on_key_down(16, ui::kShiftKey);
  EXPECT_TRUE(tool.Tuplet_Shift);
}

TEST_F(Palette, APartButtonSetsThePartColoursTheIndicatorAndShowsTheParts) {
  struct Case {
    ui::CommandButton* button;
    int16_t part;
    ui::Colour colour;
    // 0 skips the caption check, as for the button that sets no part.
    char glyph;
    ui::OptionButton* option;
  };
  // The button for no part comes last, so it has to undo part 1 set by the case before it.
  const Case cases[] = {{&frame.lower_part_button, 2, 0xFF00FF, MusicFontGlyph::QuaverDown, &app.Parts.P2},
                        {&frame.upper_part_button, 1, 0x0080FF, MusicFontGlyph::QuaverUp, &app.Parts.P1},
                        {&frame.no_part_button, 0, 0x000000, 0, &app.Parts.P0}};
  // Taking the addresses of the option buttons above must not load the Parts window; the first
  // click on a part button does.
  EXPECT_FALSE(app.Parts.loaded());
  for (const Case& c : cases) {
    tool.Duration_Code = 6;
    c.button->click();
    EXPECT_EQ(tool.Current_Part, c.part);
    EXPECT_EQ(frame.quantise_indicator.fore_colour(), c.colour);
    if (c.glyph != 0) {
      EXPECT_EQ(frame.quantise_indicator.caption(), std::string(1, c.glyph));
    }
    EXPECT_TRUE(c.option->value());
    EXPECT_TRUE(app.Parts.visible());
    EXPECT_EQ(tool.Duration_Code, 6);  // the indicator keeps the tool's duration
  }
}

// The selection box is visible from the start, so the first click shows that the box alone does
// not count: Select must be down before a part button changes events.
TEST_F(Palette, WithSelectOnAPartButtonGivesTheSelectedEventsThePart) {
  ScoreEvent note;
  note.Kind = EventKind::Note;
  note.Beat = 1;
  note.Value = 60;
  note.Duration = 10;
  note.StaffY = 700;
  const int32_t id = test::add_event(app, 0, 0, 1, note).EventId;
  // Looks the event up by its id at every call, so it reads the score as it is after the click.
  // The part is held in the two lowest bits of Flags.
  auto part = [&] { return locate_event(app.score, id)->Flags & 3; };
  // The box reaches down to 1400, which takes in the note's StaffY of 700.
  app.notation_window.selection_boxes(0).set_bounds({0, 0, 1324, 1400});
  app.notation_window.selection_boxes(0).set_visible(true);
  app.reg.Current_Bar = 1;

  // Without a selection only the part for new notes changes.
  frame.lower_part_button.click();
  EXPECT_EQ(part(), 0);
  EXPECT_FALSE(app.reg.Score_Changed);

  frame.edit_action_bar.click_button(4);
  frame.upper_part_button.click();
  // The note goes from 0 straight to 1; the 2 chosen before Select was pressed never reached it.
  EXPECT_EQ(part(), 1);
  EXPECT_TRUE(app.reg.Score_Changed);
}

TEST_F(Palette, AssignPartShowsThePartsWindowAndItsOptionsSetThePart) {
  ui::MenuItem* assign = frame.find_menu("AssignPart");
  ASSERT_NE(assign, nullptr);
  EXPECT_EQ(assign->shortcut(), "Ctrl+R");
  assign->click();
  EXPECT_TRUE(app.Parts.visible());
  EXPECT_TRUE(app.Parts.stays_on_top());
  // The option sets the same part and indicator colour as the upper part button on the main frame.
  app.Parts.P1.click();
  EXPECT_EQ(tool.Current_Part, 1);
  EXPECT_EQ(frame.quantise_indicator.fore_colour(), 0x0080FFu);
  app.Parts.press_escape();
  EXPECT_FALSE(app.Parts.visible());
}

// Calls the two handlers directly, so the colour change is tested without moving any real focus.
TEST_F(Palette, TheLeftPanelDarkensWhileItHasTheFocus) {
  frame.palette_panel.on_click();
  EXPECT_EQ(frame.palette_panel.back_colour(), ui::kBlack);
  frame.palette_panel.on_lost_focus();
  EXPECT_EQ(frame.palette_panel.back_colour(), ui::kButtonFace);
}

// The character of the music font that a face shows, by key; 0 for faces of lines only.
TEST(PaletteFaces, EveryButtonHasAFaceAndTheSymbolsAreCharactersOfTheMusicFont) {
  struct FaceCase {
    const char* key;
    char glyph;
  };
  // In button order like the palette table. Some faces share a character: Crot, Chord and Tie show
  // 'C', Stcto and Dot '.'.
  const FaceCase cases[] = {
      {"SBreve", '$'}, {"Minim", 'M'},   {"Crot", 'C'},      {"Quav", 'Q'},       {"SQuav", 'S'},
      {"DSQuav", 'D'}, {"SDSQuav", 'H'}, {"Stcto", '.'},     {"Dot", '.'},        {"Chord", 'C'},
      {"Tie", 'C'},    {"Beam", '\''},   {"SBRest", 'V'},    {"MRest", 'U'},      {"CRest", 'W'},
      {"QRest", 'X'},  {"SQRest", 'Y'},  {"DSQRest", 'Z'},   {"SDSQRest", '['},   {"Cres", 0},
      {"Decres", 0},   {"Sharp", '+'},   {"Flat", '-'},      {"Natural", '#'},    {"EndBar", 0},
      {"RptSBar", 0},  {"RptEBar", 0},   {"FirstTime", 'E'}, {"SecondTime", 'F'}, {"DblBar", 0},
  };
  test::TestApp t;
  for (int number = 1; number <= 30; ++number) {
    const FaceCase& c = cases[number - 1];
    SCOPED_TRACE(c.key);
    const ui::RecordingCanvas& face = t.app.main_frame.palette_bar.button(number).face;
    ASSERT_FALSE(face.ops().empty());
    // A face may draw several texts, and one containing the character is enough. For a face of
    // lines the character is 0, which ordinary text does not contain, so the flag stays false as
    // expected.
    bool shows_glyph = false;
    for (const ui::DrawOp& op : face.ops()) {
      if (const auto* text = std::get_if<ui::DrawText>(&op)) {
        EXPECT_EQ(text->font.name, "Vellora");
        shows_glyph = shows_glyph || text->text.find(c.glyph) != std::string::npos;
      }
    }
    EXPECT_EQ(shows_glyph, c.glyph != 0);
  }
  // An unknown key gives an empty drawing instead of a failure.
  EXPECT_TRUE(palette_face("NoSuchKey").ops().empty());
}

}  // namespace
}  // namespace vellora

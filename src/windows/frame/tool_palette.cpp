// The controls that choose what a click in the notation window does: the edit-action strip
// (edit_action_bar), the palette (palette_bar) in the left panel (palette_panel), the
// tuplet_button, the part buttons and the Tools menu.

#include <string>
#include <string_view>

#include "editing/part_assignment.h"
#include "score/score_event.h"
#include "windows/dialogs/parts_window.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"
#include "windows/notation/palette_faces.h"

namespace vellora {

namespace {

// What an edit_action_bar click leaves of the edit actions after a palette tool.
enum class EditActions {
  Kept,
  Cleared,    // Clear_Tools
  TakenOver,  // Clear_Tools, then Tool1_Key names the tool
};

constexpr int16_t kKept = -1;

// One palette button: its key and tooltip, and what applying it sets. A note or rest tool (with a
// duration) applies whatever Tool2_Index holds; every other tool only while Tool2_Index is set.
struct PaletteTool {
  std::string_view key;
  const char* tooltip;
  float duration;
  int16_t tool_state;
  int16_t edit_mode = kKept;
  int16_t bar_line_kind = kKept;
  int16_t volta_kind = kKept;
  int16_t accidental_tool = kKept;
  EditActions actions = EditActions::Kept;
};

constexpr PaletteTool kPalette[] = {
    {"SBreve", "SemiBreve", 14, EventKind::Note},
    {"Minim", "Minim", 12, EventKind::Note},
    {"Crot", "Crotchet", 10, EventKind::Note},
    {"Quav", "Quaver", 8, EventKind::Note},
    {"SQuav", "Semi Quaver", 6, EventKind::Note},
    {"DSQuav", "DemiSemi Quaver", 4, EventKind::Note},
    {"SDSQuav", "HemiDemiSemi Quaver", 2, EventKind::Note},
    {"Stcto", "Articulation Menu", 0, kKept, EditMode::ModeStaccato},
    {"Dot", "Dot", 0, kKept, EditMode::ModeDot},
    {"Chord", "Build Chord", 0, EventKind::ChordNote, EditMode::ModeChord, kKept, kKept, kKept,
     EditActions::TakenOver},
    {"Tie", "Tie/Slur Notes", 0, TieTool, EditMode::ModeTie, kKept, kKept, kKept, EditActions::TakenOver},
    {"Beam", "Beam Notes", 0, BeamTool, EditMode::ModeBeam},
    {"SBRest", "SemiBreve Rest", 14, EventKind::Rest},
    {"MRest", "Minim Rest", 12, EventKind::Rest},
    {"CRest", "Crotchet Rest", 10, EventKind::Rest},
    {"QRest", "Quaver Rest", 8, EventKind::Rest},
    {"SQRest", "SemiQuaver Rest", 6, EventKind::Rest},
    {"DSQRest", "DemiSemiQuaver Rest", 4, EventKind::Rest},
    {"SDSQRest", "SemiDemiSemiQuaver Rest", 2, EventKind::Rest},
    {"Cres", "Crescendo", 0, EventKind::Crescendo, EditMode::ModeCres, kKept, kKept, kKept,
     EditActions::Cleared},
    {"Decres", "Decrescendo", 0, EventKind::Decrescendo, EditMode::ModeDecres, kKept, kKept, kKept,
     EditActions::Cleared},
    {"Sharp", "Sharp", 0, kKept, EditMode::ModeAccidental, kKept, kKept, 1},
    {"Flat", "Flat", 0, kKept, EditMode::ModeAccidental, kKept, kKept, 2},
    {"Natural", "Natural", 0, kKept, EditMode::ModeAccidental, kKept, kKept, 3},
    {"EndBar", "End Bar Line", 0, EventKind::BarLine, kKept, 0},
    {"RptSBar", "Start Repeat Bar Line", 0, EventKind::BarLine, kKept, 1},
    {"RptEBar", "End Repeat Bar Line", 0, EventKind::BarLine, kKept, 2},
    {"FirstTime", "First Time Bar", 0, EventKind::Volta, kKept, kKept, 1},
    {"SecondTime", "Second Time Bar", 0, EventKind::Volta, kKept, kKept, 2},
    {"DblBar", "Double Bar Line", 0, EventKind::BarLine, kKept, 3},
};

// The tuplet button is light grey, and light green while the tuplet tool is armed.
constexpr ui::Colour kTupletIdle = 0xC0C0C0;
constexpr int kTupletArmedPalette = 10;
constexpr const char* kTupletTool = "Tuplet";
constexpr int kSelectButton = 4;

void set_if(int16_t& target, int16_t value) {
  if (value != kKept) target = value;
}

}  // namespace

void MainFrame::declare_tool_strips() {
  edit_action_bar.set_tooltip("Edit actions");
  edit_action_bar.add_button("Insert", "Insert Notation Objects", "Insert");
  edit_action_bar.add_button("Add", "Add Notation Objects", "Add");
  edit_action_bar.add_button("Delete", "Delete Notation Objects", "Delete");
  edit_action_bar.add_button("Select", "Select Group of Notation Objects ", "Select");
  edit_action_bar.on_button_click = [this](int number) { edit_action_bar_button_click(number); };

  palette_bar.set_tooltip("Notation palette");
  palette_bar.set_face_size(kPaletteFaceSize, kPaletteFaceSize);
  for (const PaletteTool& tool : kPalette) {
    palette_bar.add_button(std::string(tool.key), tool.tooltip);
    palette_bar.set_face(palette_bar.button_count(), palette_face(tool.key));
  }
  palette_bar.on_button_click = [this](int number) { palette_bar_button_click(number); };
}

void MainFrame::declare_tool_controls() {
  // The left panel: the palette in rows of three, the tuplet button under it.
  palette_panel.set_align(ui::Align::Left);
  palette_panel.set_geometry({0, 0, 1440, 6000});
  palette_panel.set_back_colour(ui::kButtonFace);
  palette_panel.set_tooltip("Notation palette");
  palette_bar.set_container(&palette_panel);
  palette_bar.set_geometry({0, 0, 1440, 4560});
  tuplet_button.set_container(&palette_panel);
  tuplet_button.set_geometry({60, 4620, 1320, 495});
  tuplet_button.set_caption(std::string(44, ' ') + "1:1");
  tuplet_button.set_tooltip("Set Tuplet");
  tuplet_button.set_back_colour(kTupletIdle);
  tuplet_button.on_click = [this] { tuplet_button_click(); };
  tuplet_button.on_key_down = [this](int, int shift) {
    if (shift == ui::kShiftKey) ctx_.tool.Tuplet_Shift = true;
  };
  palette_panel.on_click = [this] { palette_panel.set_back_colour(ui::kBlack); };
  palette_panel.on_lost_focus = [this] { palette_panel.set_back_colour(ui::kButtonFace); };

  // The top bar: the part buttons in the parts' colours, then the note-value indicator.
  struct PartButton {
    ui::CommandButton& button;
    const char* tooltip;
    ui::Colour colour;
    int16_t part;
  };
  int32_t left = 120;
  for (const PartButton& p : {PartButton{no_part_button, "No Part", kNoPartColour, 0},
                              PartButton{upper_part_button, "Upper Part", kUpperPartColour, 1},
                              PartButton{lower_part_button, "Lower Part", kLowerPartColour, 2}}) {
    p.button.set_geometry({left, 150, 375, 375});
    p.button.set_tooltip(p.tooltip);
    p.button.set_back_colour(p.colour);
    p.button.on_click = [this, part = p.part] { Part_Button_Click(part); };
    left += 420;
  }
  quantise_indicator.set_geometry({left + 120, 0, 375, 840});
  quantise_indicator.set_tooltip("Quantise");
  quantise_indicator.set_font({"Vellora", 32});

  splash_timer.set_interval_ms(10000);
}

void MainFrame::apply_edit_action() {
  ToolState& tool = ctx_.tool;
  tool.Slur_Click_State = 0;
  if (tool.Tool2_Key == "Chord" || tool.Tool2_Key == "Tie") {
    tool.Tool2_Key.clear();
    tool.Tool2_Index = 0;
  }
  // Stcto, Dot, Chord, Tie and Beam belong to an edit action: a new action releases them.
  for (int number = 8; number <= 12; ++number) palette_bar.set_down(number, false);
  tool.Block_Selected = false;
  ctx_.Current_Slot = 0;
  tool.Slur_Start_Slot = 0;
  if (tool.Tool_State == EventKind::Tuplet) tool.Tool_State = EventKind::Note;
  tool.Edit_Mode = EditMode::ModeNone;
  ctx_.notation_window.stave_views.for_each(
      [](int, ui::PictureBox& stave) { stave.set_mouse_pointer(ui::MousePointer::Custom); });

  const bool down = tool.Tool1_Index != 0;
  const std::string& key = tool.Tool1_Key;
  if (key == "Insert" || key == "Delete" || key == "Add") {
    if (!down) return;
    tool.Edit_Mode = key == "Insert" ? EditMode::ModeInsert
                     : key == "Add"  ? EditMode::ModeAdd
                                     : EditMode::ModeDelete;
    tool.Highlight_Colour = key == "Insert" ? 9 : 10;
  } else if (key == "Select" && down) {
    tool.Block_Selected = true;
    ctx_.notation_window.stave_views.for_each(
        [](int, ui::PictureBox& stave) { stave.set_mouse_pointer(ui::MousePointer::Arrow); });
  }
}

void MainFrame::apply_palette_tool() {
  ToolState& tool = ctx_.tool;
  tool.Slur_Click_State = 0;
  // The edit action follows edit_action_bar; with Select or none down the edit mode stays.
  switch (edit_action_bar.down_button()) {
    case 1:
      tool.Edit_Mode = EditMode::ModeInsert;
      break;
    case 2:
      tool.Edit_Mode = EditMode::ModeAdd;
      break;
    case 3:
      tool.Edit_Mode = EditMode::ModeDelete;
      break;
    default:
      break;
  }
  tool.Duration_Code = 0;
  const bool down = tool.Tool2_Index != 0;
  if (tool.Tool2_Key == kTupletTool) {
    if (down) tool.Tool_State = EventKind::Tuplet;
    return;
  }
  for (const PaletteTool& row : kPalette) {
    if (row.key != tool.Tool2_Key) continue;
    if (row.duration != 0) {
      tool.Duration_Code = row.duration;
      tool.Tool_State = row.tool_state;
      return;
    }
    if (!down) return;
    set_if(tool.Edit_Mode, row.edit_mode);
    set_if(tool.Tool_State, row.tool_state);
    set_if(tool.Bar_Line_Kind, row.bar_line_kind);
    set_if(tool.Volta_Kind, row.volta_kind);
    set_if(tool.Accidental_Tool, row.accidental_tool);
    if (row.actions != EditActions::Kept) Clear_Tools();
    if (row.actions == EditActions::TakenOver) tool.Tool1_Key = std::string(row.key);
    return;
  }
}

void MainFrame::edit_action_bar_button_click(int number) {
  tuplet_button.set_back_colour(kTupletIdle);
  const ui::ToolbarButton& button = edit_action_bar.button(number);
  ctx_.tool.Tool1_Key = button.key;
  ctx_.tool.Tool1_Index = button.down ? 1 : 0;
  apply_edit_action();
}

void MainFrame::Tools_Menu_Click(int number) {
  // Select chosen while it is down is released, as a click on its button releases it: a keyboard
  // user leaves Select by the key that chose it.
  if (number == kSelectButton && edit_action_bar.down_button() == kSelectButton) {
    edit_action_bar.click_button(kSelectButton);
    return;
  }
  edit_action_bar.set_down(number, true);
  ctx_.tool.Tool1_Key = edit_action_bar.button(number).key;
  ctx_.tool.Tool1_Index = static_cast<int16_t>(number);
  apply_edit_action();
}

// The strip has already shown the click; the palette keeps its own order of steps from the button
// that was down before it.
void MainFrame::palette_bar_button_click(int number) {
  ToolState& tool = ctx_.tool;
  const int previous = palette_bar.down_before_click();
  if (previous != 0) palette_bar.set_down(previous, false);
  tool.Tool2_Prev_Index = static_cast<int16_t>(previous);
  if (number == previous) {
    // Clicking the button that is down switches the palette off.
    tool.Tool2_Prev_Index = 0;
    Clear_Buttons();
    return;
  }
  palette_bar.set_down(number, true);
  tuplet_button.set_back_colour(kTupletIdle);
  tool.Tool2_Key = palette_bar.button(number).key;
  tool.Tool2_Index = 1;
  apply_palette_tool();
}

void MainFrame::tuplet_button_click() {
  if (edit_action_bar.down_button() != kSelectButton) return;
  tuplet_button.set_back_colour(ui::palette_colour(kTupletArmedPalette));
  Clear_Buttons();
  ctx_.tool.Tool_State = EventKind::Tuplet;
  ctx_.tool.Tool2_Key = kTupletTool;
}

void MainFrame::Part_Button_Click(int16_t part) {
  ctx_.tool.Current_Part = part;
  ctx_.Parts.Update_Q_Color();
  ctx_.Parts.select_part(part);
  if (ctx_.tool.Block_Selected) Notation_Assign_Part(ctx_.edit());
}

}  // namespace vellora

/*
 * Sets up the main window's caption, size, tool strips and File menu, and switches the tools off
 * again. Each strip has its own fields in the application's shared ToolState, and the two clearing
 * methods release a strip's buttons and reset its fields together, so that the buttons and the
 * recorded tool agree. Neither method touches the other strip, so a caller that wants both off
 * calls both, as the score imports do.
 */
#include "app/main_frame.h"

#include "app/application.h"

namespace vellora {

MainFrame::MainFrame(Application& app) : ui::Window("MDIForm1", ui::WindowRole::MdiFrame), app_(app) {
  set_caption("Vellora");
  set_geometry({0, 0, 12000, 9000});
  declare_tool_strips();
  declare_menus();
}

void MainFrame::declare_menus() {
  ui::MenuItem& file = add_menu("File", "&File");
  ui::MenuItem& exit = file.add("Exit", "E&xit", "Ctrl+F4");
  exit.on_click = [this] { unload(); };
}

void MainFrame::declare_tool_strips() {
  Toolbar1.set_tooltip("Edit actions");
  Toolbar1.add_button("Insert", "Insert Notation Objects", "Insert");
  Toolbar1.add_button("Add", "Add Notation Objects", "Add");
  Toolbar1.add_button("Delete", "Delete Notation Objects", "Delete");
  Toolbar1.add_button("Select", "Select Group of Notation Objects ", "Select");

  Toolbar2.set_tooltip("Notation palette");
  // Each row becomes one button, added in row order, with the tooltip passed twice: the row Quav
  // gives a button with the key Quav and Quaver as both its second and third text.
  static constexpr struct { const char* key; const char* tooltip; } kPalette[] = {
      {"SBreve", "SemiBreve"},          {"Minim", "Minim"},
      {"Crot", "Crotchet"},             {"Quav", "Quaver"},
      {"SQuav", "Semi Quaver"},         {"DSQuav", "DemiSemi Quaver"},
      {"SDSQuav", "HemiDemiSemi Quaver"}, {"Stcto", "Articulation Menu"},
      {"Dot", "Dot"},                   {"Chord", "Build Chord"},
      {"Tie", "Tie/Slur Notes"},        {"Beam", "Beam Notes"},
      {"SBRest", "SemiBreve Rest"},     {"MRest", "Minim Rest"},
      {"CRest", "Crotchet Rest"},       {"QRest", "Quaver Rest"},
      {"SQRest", "SemiQuaver Rest"},    {"DSQRest", "DemiSemiQuaver Rest"},
      {"SDSQRest", "SemiDemiSemiQuaver Rest"}, {"Cres", "Crescendo"},
      {"Decres", "Decrescendo"},        {"Sharp", "Sharp"},
      {"Flat", "Flat"},                 {"Natural", "Natural"},
      {"EndBar", "End Bar Line"},       {"RptSBar", "Start Repeat Bar Line"},
      {"RptEBar", "End Repeat Bar Line"}, {"FirstTime", "First Time Bar"},
      {"SecondTime", "Second Time Bar"}, {"DblBar", "Double Bar Line"},
  };
  for (const auto& b : kPalette) Toolbar2.add_button(b.key, b.tooltip, b.tooltip);
}

// The previous index is reset with the current one, so nothing of the earlier palette choice is
// left behind.
void MainFrame::Clear_Buttons() {
  Toolbar2.release_all();
  ToolState& tool = app_.tool;
  tool.Tool_State = 0;
  tool.Tool2_Key.clear();
  tool.Tool2_Index = 0;
  tool.Tool2_Prev_Index = 0;
}

// Tool_State is left as it is here, since it is reset with the palette's fields in Clear_Buttons.
void MainFrame::Clear_Tools() {
  Toolbar1.release_all();
  ToolState& tool = app_.tool;
  tool.Tool1_Key.clear();
  tool.Tool1_Index = 0;
}

}  // namespace vellora

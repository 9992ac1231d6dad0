/*
 * Builds the program's main frame and routes its menu commands. The constructor binds the context,
 * then declares strips, controls, menus and option commands in that order; the handlers set here
 * capture the frame and reach everything else through ctx_. Little work is done on the spot: load,
 * save and emboss functions get a context requested at the click, settings commands go to the
 * Form3 dialog, and style commands go to run_style_command with that dialog's preferences. The two
 * clearing methods keep the toolbars' buttons in step with the shared ToolState.
 */
#include "windows/main_frame.h"

#include <string>

#include "braille/text/braille_music_file.h"
#include "emboss/emboss.h"
#include "niff/niff_import.h"
#include "scorefile/load_score_file.h"
#include "scorefile/save_score_file.h"
#include "windows/about_window.h"
#include "windows/braille_styles.h"
#include "windows/braille_window.h"
#include "windows/notation_window.h"
#include "windows/parts_window.h"
#include "windows/settings_dialog.h"

namespace vellora {

// File_Path and Command_Line bind while ctx is still whole: members are initialised in declaration
// order, and ctx_, which moves from it, is declared last. Moving ctx_ ahead of them in the class
// would make them read a moved-from context.
MainFrame::MainFrame(MainFrameContext ctx)
    : ui::Window("MDIForm1", ui::WindowRole::MdiFrame),
      File_Path(ctx.doc.File_Path),
      Command_Line(ctx.doc.Command_Line),
      ctx_(std::move(ctx)) {
  set_caption("Vellora");
  set_geometry({0, 0, 12000, 9000});
  declare_tool_strips();
  declare_tool_controls();
  declare_menus();
  // Comes after declare_menus, which adds entries such as Autobeam and MidiOut without a handler.
  declare_option_commands();
  Text1.set_tooltip("Tempo");
  Command4.set_caption("Emboss");
  Command4.set_visible(false);
  Command4.on_click = [this] { Emboss(ctx_.emboss()); };
}

// The first text of an entry is its name and the second its caption, where & marks the access key.
// Size_Table finds the zoom entries by name, so a renamed entry needs its lookup changed too.
void MainFrame::declare_menus() {
  ui::MenuItem& file = add_menu("File", "&File");
  file.add("New", "&New").on_click = [this] { New_Click(); };
  ui::MenuItem& load = file.add("Load", "&Load");
  load.add("VelloraLoad", "&Vellora...").on_click = [this] { Load_Score_File(ctx_.score_file()); };
  load.add("Load_Braille", "&Braille...").on_click = [this] { Load_Braille_File(ctx_.braille_file()); };
  load.add("Midi", "&Midi...").on_click = [this] { MDIForm_MIDI_Click(); };
  load.add("Niff", "&Niff...").on_click = [this] { MDIForm_Niff_Click(ctx_.niff()); };
  ui::MenuItem& save = file.add("Save", "&Save");
  save.add("Save_Vellora", "&Vellora...").on_click = [this] { Save_Score_File(ctx_.score_file()); };
  save.add("Save_Braille", "&Braille Music...").on_click = [this] { Save_Braille_File(ctx_.braille_file()); };
  file.add("Emboss", "&Emboss", "Ctrl+E").on_click = [this] { Command4.click(); };
  ui::MenuItem& exit = file.add("Exit", "E&xit", "Ctrl+F4");
  exit.on_click = [this] { unload(); };

  ui::MenuItem& view = add_menu("View", "&View");
  ui::MenuItem& size = view.add("Size", "Si&ze");
  // Each step makes a name and a caption, "150" giving s150 and 150%.
  for (const char* step : {"400", "350", "300", "250", "200", "150", "100", "50"})
    size.add(std::string("s") + step, std::string(step) + "%");
  view.add("partcolors", "S&how Parts");

  ui::MenuItem& tools = add_menu("Tools", "&Tools");
  // The numbers follow the order of the edit-action strip: Insert 1, Add 2, Delete 3, Select 4.
  tools.add("Insert", "&Insert", "Ctrl+I").on_click = [this] { Tools_Menu_Click(1); };
  tools.add("Add", "&Add", "Ctrl+A").on_click = [this] { Tools_Menu_Click(2); };
  tools.add("Delete", "&Delete", "Ctrl+D").on_click = [this] { Tools_Menu_Click(3); };
  tools.add("Select", "&Select", "Ctrl+S").on_click = [this] { Tools_Menu_Click(4); };

  ui::MenuItem& options = add_menu("Options", "&Options");
  options.add("StaveSet", "&Stave(s)...", "F2").on_click = [this] { StaveSet_Click(); };
  options.add("Bar_Set", "Ba&r...", "F3").on_click = [this] { Bar_Set_Click(); };
  options.add("BrailleSet", "&Braille...", "F4").on_click = [this] { BrailleSet_Click(); };
  options.add("Embosser_Set", "&Embosser...", "F5").on_click = [this] { Embosser_Set_Click(); };
  options.add("Printer_Set", "&Printer...", "F6").on_click = [this] { Printer_Set_Click(); };
  options.add("Autobeam", "Auto Bea&m", "Ctrl+B");
  options.add("StaveTrack", "Trac&k Mouse Pos.", "Ctrl+L");
  options.add("Imm_Trans", "&Immediate Translation", "Ctrl+M");
  // Goes through translate_from_menu and not straight to Translate_Click, so that unsaved braille
  // edits are asked about first and a failed step is reported.
  options.add("Translate", "&Translate", "Ctrl+T").on_click = [this] { translate_from_menu(); };
  options.add("SixK", "Six &Key Entry", "Ctrl+K");
  options.add("AssignPart", "&Assign Part", "Ctrl+R").on_click = [this] { ctx_.Parts.show(); };

  ui::MenuItem& midi = add_menu("MIDI", "&MIDI");
  midi.add("MidiSetup", "MIDI &Setup", "F7").on_click = [this] { MidiSetup_Click(); };
  midi.add("MidiOut", "MIDI &Out");
  midi.add("Combine_Staves", "&Combine Staves");
  midi.add("Track_Playback", "&Follow Playback");
  midi.add("clock", "&Clock");
  midi.add("MidiIn", "MIDI &In").set_enabled(false);
  midi.add("Play", "&Play", "Ctrl+O");

  ui::MenuItem& styles = add_menu("Styles", "St&yles");
  styles.add("Kbd_Style", "&Keyboard").on_click = [this] { Kbd_Style_Click(); };
  styles.add("Inst_Style", "&Instrumental").on_click = [this] { Inst_Style_Click(); };
  styles.add("Lyr_Style", "&Lyrics").on_click = [this] { Lyr_Style_Click(); };
  styles.add("Sngl_Line", "&Single Line").on_click = [this] { Sngl_Line_Click(); };
  styles.add("Usr", "&User").on_click = [this] { Usr_Click(); };

  ui::MenuItem& help = add_menu("Help", "&Help");
  help.add("contents", "&Contents", "F1").on_click = [this] { ctx_.help.show_contents(); };
  help.add("about", "&About Vellora").on_click = [this] { ctx_.AboutVel.show(); };
}

// Releasing the buttons alone would leave the last palette tool named in the ToolState, so both
// are cleared together. Edit_Mode is untouched; a caller that wants it off, as the MIDI load does,
// sets it itself.
void MainFrame::Clear_Buttons() {
  Toolbar2.release_all();
  ToolState& tool = ctx_.tool;
  tool.Tool_State = 0;
  tool.Tool2_Key.clear();
  tool.Tool2_Index = 0;
  tool.Tool2_Prev_Index = 0;
}

// Clears the strip's own key and index only; Tool_State and the palette's fields stay as they are.
void MainFrame::Clear_Tools() {
  Toolbar1.release_all();
  ToolState& tool = ctx_.tool;
  tool.Tool1_Key.clear();
  tool.Tool1_Index = 0;
}

// The settings dialog carries out the commands that open it and File New; the Styles menu loads
// the dialog's braille styles.
void MainFrame::StaveSet_Click() { ctx_.Form3.stave_settings_command(); }
void MainFrame::Bar_Set_Click() { ctx_.Form3.bar_settings_command(); }
void MainFrame::BrailleSet_Click() { ctx_.Form3.braille_settings_command(); }
void MainFrame::Embosser_Set_Click() { ctx_.Form3.embosser_settings_command(); }
void MainFrame::Printer_Set_Click() { ctx_.Form3.printer_settings_command(); }
void MainFrame::MidiSetup_Click() { ctx_.Form3.midi_setup_command(); }
void MainFrame::New_Click() { ctx_.Form3.new_score_command(); }
// The number picks the style, from 0 for Keyboard to 4 for User, so it has to stay with its
// command if the menu is reordered.
void MainFrame::Kbd_Style_Click() { run_style_command(ctx_.Form3.preferences(), 0); }
void MainFrame::Inst_Style_Click() { run_style_command(ctx_.Form3.preferences(), 1); }
void MainFrame::Lyr_Style_Click() { run_style_command(ctx_.Form3.preferences(), 2); }
void MainFrame::Sngl_Line_Click() { run_style_command(ctx_.Form3.preferences(), 3); }
void MainFrame::Usr_Click() { run_style_command(ctx_.Form3.preferences(), 4); }

}  // namespace vellora

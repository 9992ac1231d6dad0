/*
 * Builds the main window and wires its menus to the commands of the program. The constructor
 * declares the controls and menus once; the handlers run later, on a click, and reach the score,
 * the tools and the other windows through ctx_. Many of them only pass the command on, to the
 * settings dialog, a window or a file function. The tool state in ctx_ is shared with the editors,
 * so the two clear functions reset a toolbar together with the fields that describe it.
 */
#include "windows/frame/main_frame.h"

#include <string>

#include "braille/text/braille_music_file.h"
#include "emboss/emboss.h"
#include "score/zoom_steps.h"
#include "scorefile/save_score_file.h"
#include "windows/braille/braille_window.h"
#include "windows/dialogs/about_window.h"
#include "windows/dialogs/dynamics_dialog.h"
#include "windows/dialogs/event_info_dialog.h"
#include "windows/dialogs/fingering_dialog.h"
#include "windows/dialogs/lyrics_window.h"
#include "windows/dialogs/parts_window.h"
#include "windows/dialogs/tuplet_ratio_dialog.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

// File_Path and Command_Line are references into the score document, so assigning them here
// changes the document. The header declares them before ctx_, and members are initialised in that
// order, so they are bound while ctx is still intact; with ctx_ declared first they would be read
// from a moved-from context.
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
  declare_view_controls();
  declare_status_labels();
  // Comes after declare_menus, which adds the option toggles without a handler, so that their
  // entries already exist here.
  declare_option_commands();
  tempo_box.set_tooltip("Tempo");
  emboss_button.set_caption("Emboss");
  emboss_button.set_visible(false);
  // The emboss context is made anew at each click, not when the window is built.
  emboss_button.on_click = [this] { Emboss(ctx_.file.emboss()); };
}

// The first string of an entry is the name by which find_menu looks it up, the second is its
// caption. Callers skip a name that is not found, so renaming Paste or Imm_Trans here alone would
// raise no error: Paste would no longer be enabled after a copy, and the check mark of Imm_Trans
// would stay on after a load.
void MainFrame::declare_menus() {
  ui::MenuItem& file = add_menu("File", "&File");
  file.add("New", "&New").on_click = [this] { New_Click(); };
  // The Vellora and Niff entries first take a file named on the command line, without a question
  // or dialog. The Midi entry does not look at Command_Line and goes through the question and the
  // file dialog.
  ui::MenuItem& load = file.add("Load", "&Load");
  load.add("VelloraLoad", "&Vellora...").on_click = [this] { Load_Score_File(); };
  load.add("Load_Braille", "&Braille...").on_click = [this] { Load_Braille_File(ctx_.file.braille_file()); };
  load.add("Midi", "&Midi...").on_click = [this] { MDIForm_MIDI_Click(); };
  load.add("Niff", "&Niff...").on_click = [this] { MDIForm_Niff_Click(); };
  ui::MenuItem& save = file.add("Save", "&Save");
  save.add("Save_Vellora", "&Vellora...").on_click = [this] { Save_Score_File(ctx_.file.score_file()); };
  save.add("Save_Braille", "&Braille Music...").on_click = [this] {
    Save_Braille_File(ctx_.file.braille_file());
  };
  file.add("Print", "&Print", "Ctrl+P").on_click = [this] { Print_Click(); };
  file.add("Save_Pref", "Save P&references").on_click = [this] { Save_Pref_Click(); };
  // Goes through the hidden button, so that its on_click remains the one place that starts
  // embossing.
  file.add("Emboss", "&Emboss", "Ctrl+E").on_click = [this] { emboss_button.click(); };
  ui::MenuItem& exit = file.add("Exit", "E&xit", "Ctrl+F4");
  exit.on_click = [this] { unload(); };

  // These handlers choose their target by Active_Editor at the moment of the click. Undo does
  // nothing while the braille editor is active, and Cut and Delete need one of the two editors to
  // be active, whereas Copy and Paste fall back to the notation.
  ui::MenuItem& edit = add_menu("Edit", "&Edit");
  edit.add("Undo", "&Undo", "Ctrl+Z").on_click = [this] { Undo_Click(); };
  edit.add("Cut", "&Cut", "Ctrl+X").on_click = [this] { Cut_Click(); };
  edit.add("Copy", "C&opy", "Ctrl+C").on_click = [this] { Copy_Click(); };
  edit.add("Paste", "&Paste", "Ctrl+V").on_click = [this] { Paste_Click(); };
  edit.add("Del_Sel", "&Delete", "Del").on_click = [this] { Del_Sel_Click(); };

  ui::MenuItem& view = add_menu("View", "&View");
  view.add("Score", "&Score").on_click = [this] { Score_Click(); };
  view.add("Braille", "&Braille").on_click = [this] { Braille_Click(); };
  view.add("Tile", "B&oth").on_click = [this] { Tile_Click(); };
  ui::MenuItem& size = view.add("Size", "Si&ze");
  // Each handler keeps its own copy of the step, because the loop variable is gone by the time the
  // entry is clicked.
  for (const ZoomStep& step : kZoomSteps)
    size.add(step.menu_item, step.caption).on_click = [this, step] {
      Size_Click(step.pic_height, step.pic_width);
    };
  view.add("partcolors", "S&how Parts");
  view.add("Gto_Pge", "Goto &Page", "Ctrl+G").on_click = [this] { Gto_Pge_Click(); };
  view.add("Gto_Bar", "Goto B&ar", "Ctrl+N").on_click = [this] { Gto_Bar_Click(); };

  ui::MenuItem& tools = add_menu("Tools", "&Tools");
  // The numbers 1 to 4 follow the order Insert, Add, Delete, Select of the edit-action strip.
  tools.add("Insert", "&Insert", "Ctrl+I").on_click = [this] { Tools_Menu_Click(1); };
  tools.add("Add", "&Add", "Ctrl+A").on_click = [this] { Tools_Menu_Click(2); };
  tools.add("Delete", "&Delete", "Ctrl+D").on_click = [this] { Tools_Menu_Click(3); };
  tools.add("Select", "&Select", "Ctrl+S").on_click = [this] { Tools_Menu_Click(4); };
  tools.add("Rebuild_Score", "&Rebuild Score").on_click = [this] { Rebuild_Score_Click(); };
  tools.add("DynEx", "Dynamics/E&xpression").on_click = [this] { ctx_.Dynamics.open_for_text(); };
  tools.add("Lyr", "&Lyrics").on_click = [this] { ctx_.LyricsFrm.open_at_cursor(); };
  // The palette tool is switched off and the old fingers are cleared before the dialog appears, so
  // it opens without earlier input.
  tools.add("Fing", "&Fingering").on_click = [this] {
    Clear_Buttons();
    ctx_.Fingering.clear_fingers();
    ctx_.Fingering.show();
  };
  tools.add("TupRatio", "T&uplet Ratio...").on_click = [this] { ctx_.TupletRatio.show(); };
  tools.add("EventInfo", "&Event Info...", "F8").on_click = [this] {
    // The mode can be set ahead of the two clears because neither assigns Edit_Mode; they drop the
    // edit action and the palette tool.
    ctx_.tool.Edit_Mode = EditMode::ModeEventInfo;
    Clear_Tools();
    Clear_Buttons();
    ctx_.event_info_dialog.show();
  };

  ui::MenuItem& options = add_menu("Options", "&Options");
  options.add("StaveSet", "&Stave(s)...", "F2").on_click = [this] { StaveSet_Click(); };
  options.add("Bar_Set", "Ba&r...", "F3").on_click = [this] { Bar_Set_Click(); };
  options.add("BrailleSet", "&Braille...", "F4").on_click = [this] { BrailleSet_Click(); };
  options.add("Embosser_Set", "&Embosser...", "F5").on_click = [this] { Embosser_Set_Click(); };
  options.add("Printer_Set", "&Printer...", "F6").on_click = [this] { Printer_Set_Click(); };
  options.add("Autobeam", "Auto Bea&m", "Ctrl+B");
  options.add("StaveTrack", "Tra&ck Mouse Pos.", "Ctrl+L");
  options.add("Imm_Trans", "&Immediate Translation", "Ctrl+M");
  // Uses the reporting wrapper, since a menu click has no FailureScope around it; the MIDI import
  // calls Translate_Click directly inside a scope of its own.
  options.add("Translate", "&Translate", "Ctrl+T").on_click = [this] { translate_from_menu(); };
  options.add("SixK", "Six &Key Entry", "Ctrl+K");
  options.add("AssignPart", "&Assign Part", "Ctrl+R").on_click = [this] { ctx_.Parts.show(); };
  options.add("Title_Page", "Tit&le Page", "F9").on_click = [this] { Title_Page_Click(); };

  ui::MenuItem& midi = add_menu("MIDI", "&MIDI");
  midi.add("MidiSetup", "MIDI &Setup", "F7").on_click = [this] { MidiSetup_Click(); };
  midi.add("MidiOut", "MIDI &Out");
  midi.add("Combine_Staves", "&Combine Staves");
  midi.add("Track_Playback", "&Follow Playback");
  midi.add("clock", "C&lock");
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

// Releasing the buttons alone would leave Tool2_Key naming a tool that no longer looks pressed, so
// the key and its indexes are reset with them. Tool_State is reset here and not in Clear_Tools.
void MainFrame::Clear_Buttons() {
  palette_bar.release_all();
  ToolState& tool = ctx_.tool;
  tool.Tool_State = 0;
  tool.Tool2_Key.clear();
  tool.Tool2_Index = 0;
  tool.Tool2_Prev_Index = 0;
}

// Touches only the Tool1 fields; a command that needs the palette off as well calls Clear_Buttons
// too, as Event Info does.
void MainFrame::Clear_Tools() {
  edit_action_bar.release_all();
  ToolState& tool = ctx_.tool;
  tool.Tool1_Key.clear();
  tool.Tool1_Index = 0;
}

// The settings dialog carries out the commands that open it and File New; the Styles menu loads
// the dialog's braille styles.
void MainFrame::StaveSet_Click() { ctx_.settings_dialog.stave_settings_command(); }
void MainFrame::Bar_Set_Click() { ctx_.settings_dialog.bar_settings_command(); }
void MainFrame::BrailleSet_Click() { ctx_.settings_dialog.braille_settings_command(); }
void MainFrame::Embosser_Set_Click() { ctx_.settings_dialog.embosser_settings_command(); }
void MainFrame::Printer_Set_Click() { ctx_.settings_dialog.printer_settings_command(); }
void MainFrame::MidiSetup_Click() { ctx_.settings_dialog.midi_setup_command(); }
void MainFrame::New_Click() { ctx_.settings_dialog.new_score_command(); }
void MainFrame::Kbd_Style_Click() { run_style_command(ctx_.settings_dialog.preferences(), 0); }
void MainFrame::Inst_Style_Click() { run_style_command(ctx_.settings_dialog.preferences(), 1); }
void MainFrame::Lyr_Style_Click() { run_style_command(ctx_.settings_dialog.preferences(), 2); }
void MainFrame::Sngl_Line_Click() { run_style_command(ctx_.settings_dialog.preferences(), 3); }
void MainFrame::Usr_Click() { run_style_command(ctx_.settings_dialog.preferences(), 4); }

}  // namespace vellora

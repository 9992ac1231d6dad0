#pragma once
// The main frame: menus, the edit-action strip, the palette, and the two document windows.

#include <cstdint>
#include <string>

#include "ui/buttons.h"
#include "ui/common_dialog.h"
#include "ui/dialog_service.h"
#include "ui/picture_box.h"
#include "ui/spin_button.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
#include "ui/window.h"
#include "windows/frame/main_frame_context.h"

namespace vellora {

class MainFrame : public ui::Window {
 public:
  explicit MainFrame(MainFrameContext ctx);

  // The edit-action strip (Insert, Add, Delete, Select) and the notation palette.
  ui::Toolbar edit_action_bar{this, "Toolbar1"};
  ui::Toolbar palette_bar{this, "Toolbar2"};
  // The zoom step shown on the top bar ("100%"), and the tempo box.
  ui::Label size_label{this, "Label2"};
  ui::TextBox tempo_box{this, "Text1"};
  // The left panel holding the palette and, under it, the tuplet button.
  ui::PictureBox palette_panel{this, "Picture3"};
  ui::CommandButton tuplet_button{this, "Command7"};
  // The part buttons on the top bar (none, upper, lower) and the note-value indicator.
  ui::CommandButton no_part_button{this, "Command1"};
  ui::CommandButton upper_part_button{this, "Command8"};
  ui::CommandButton lower_part_button{this, "Command9"};
  ui::Label quantise_indicator{this, "Label15"};
  // Never shown: File Emboss and the braille window's Ctrl+E press it, and it embosses.
  ui::CommandButton emboss_button{this, "Command4"};
  // The size and quantise spin buttons and the labels of the size, quantise and tempo boxes.
  ui::SpinButton size_spin{this, "SpinButton1"};
  ui::SpinButton quantise_spin{this, "SpinButton2"};
  ui::Label size_caption{this, "Label3"};
  ui::Label quantise_caption{this, "Label4"};
  ui::Label tempo_caption{this, "Label5"};
  // Closes the splash window 10 seconds after start-up.
  ui::Timer splash_timer{this, "Timer1"};
  // The status area, which holds the captions and values below.
  ui::Frame StatusArea{this, "StatusArea"};
  // Three captions, and beside each the value the document window with the focus shows (the
  // braille window: page, line within the page, and position in the line).
  ui::Label events_or_page_caption{this, "Label19"};
  ui::Label x_or_line_caption{this, "Label20"};
  ui::Label y_or_position_caption{this, "Label21"};
  ui::Label events_or_page_value{this, "Label22"};
  ui::Label x_or_line_value{this, "Label23"};
  ui::Label y_or_position_value{this, "Label24"};
  // The rest of the read-out under the mouse in the stave views, each value beside its caption:
  // stave, printed bar number, note name, sounding MIDI number, beat and tick.
  ui::Label stave_caption{this, "Label25"};
  ui::Label stave_value{this, "Label7"};
  ui::Label bar_caption{this, "Label26"};
  ui::Label bar_value{this, "Label8"};
  ui::Label note_caption{this, "Label27"};
  ui::Label note_value{this, "Label9"};
  ui::Label midi_number_caption{this, "Label28"};
  ui::Label midi_number_value{this, "Label10"};
  ui::Label beat_caption{this, "Label29"};
  ui::Label beat_value{this, "Label12"};
  ui::Label ticks_caption{this, "Label30"};
  ui::Label ticks_value{this, "Label14"};
  // Play, the MIDI port (green while open, red while closed) and the two editor buttons of the top
  // bar (windows/frame/main_frame_options.cpp).
  ui::CommandButton play_button{this, "Command5"};
  ui::CommandButton midi_port_button{this, "Command6"};
  ui::CommandButton notation_editor_button{this, "Command10"};
  ui::CommandButton braille_editor_button{this, "Command11"};

  // The file dialog of every file command.
  ui::CommonDialog file_dialog;

  // The path of the current file and the program's arguments (the score document's).
  std::string& File_Path;
  std::string& Command_Line;

  // Switches the palette off: no palette tool; the edit mode is kept.
  void Clear_Buttons();
  // Switches the edit actions off; the edit mode is kept.
  void Clear_Tools();

  // Apply the edit action named by Tool1_Key with its down state Tool1_Index, and the palette tool
  // named by Tool2_Key with Tool2_Index (windows/frame/tool_palette.cpp).
  void apply_edit_action();
  void apply_palette_tool();

  // Translates the whole score into braille and lays the braille document out
  // (windows/frame/translate_command.cpp).
  void Translate_Click();
  // Before a translation the transcriber asked for: when the braille window holds edits that are
  // saved nowhere, asks whether to replace them. True when the translation may go ahead.
  bool may_replace_braille();

  // The Styles menu: each loads its braille style and translates (windows/settings/braille_styles.h).
  void Kbd_Style_Click();
  void Inst_Style_Click();
  void Lyr_Style_Click();
  void Sngl_Line_Click();
  void Usr_Click();

  // The commands that open the settings dialog on a tab, and File New (the dialog carries them out:
  // windows/frame/settings_commands.cpp).
  void StaveSet_Click();
  void Bar_Set_Click();
  void BrailleSet_Click();
  void Embosser_Set_Click();
  void Printer_Set_Click();
  void MidiSetup_Click();
  void New_Click();

  // File Load: a score file, a Standard MIDI File or a NIFF file becomes the score
  // (windows/frame/load_commands.cpp). Each first asks the one question about unsaved work, then
  // lets the user pick the file; the subsystem of the file kind reads it. A score file or a NIFF
  // file named on the command line (Command_Line not empty) is taken without question or dialog.
  void Load_Score_File();
  void MDIForm_MIDI_Click();
  void MDIForm_Niff_Click();
  // Before a load or import replaces the score and empties the braille window: "Save Current
  // Work?" when the score has changes or the braille window holds edits saved nowhere, with the
  // saves of both for Yes. Whether the command goes on; true at once when nothing would be lost.
  bool may_replace_open_work();
  // After a score is loaded or imported: the braille of the score before is not the new one's. The
  // braille window is emptied and put away as at start-up, so that neither it nor Emboss offers
  // that braille, and the notation window, maximized, shows the new score.
  void show_new_score();

  // The Edit menu, on the editor that had the focus last (windows/frame/edit_commands.cpp).
  void Undo_Click();
  void Cut_Click();
  void Copy_Click();
  void Paste_Click();
  void Del_Sel_Click();

  // Sizes and navigation (windows/frame/view_commands.cpp). Size_Table shows the size step in force
  // (menu check and size label) and puts every stave picture back at the left edge;
  // Set_Pic_Height gives every stave picture the scale, size and place of the step and takes the
  // vertical scroll bar to the top of its new range.
  void Size_Table();
  void Set_Pic_Height();
  void Size_Click(int16_t pic_height, int16_t pic_width);
  void size_spin_down();
  void size_spin_up();
  void quantise_spin_down();
  void quantise_spin_up();
  // The tempo box: the tempo typed holds from the current bar to the end of the score.
  void tempo_box_key_up();
  void Score_Click();
  void Braille_Click();
  void Tile_Click();
  // Goto Page and Goto Bar: a page or bar of the score is shown and made current; a number the
  // score does not have is answered with a message naming the pages or bars it has.
  void Gto_Pge_Click();
  void Gto_Bar_Click();

  // File Print: the print dialog, then the pages chosen, copy after copy (windows/frame/print_command.cpp).
  void Print_Click();

  // File Save Preferences, Options Title Page and Tools Rebuild Score (windows/frame/file_commands.cpp).
  void Save_Pref_Click();
  void Title_Page_Click();
  void Rebuild_Score_Click();
  // The top bar's Play, MIDI port and editor buttons (windows/frame/main_frame_options.cpp).
  void play_button_click();
  void midi_port_button_click();
  void notation_editor_button_click();
  void braille_editor_button_click();

 private:
  void declare_menus();
  // The menu entry of the Translate command: a failure is reported, never passed on.
  void translate_from_menu();
  void declare_tool_strips();
  void declare_tool_controls();
  void declare_status_labels();
  // The option toggles of the View, Options and MIDI menus, and the Play, port and editor buttons
  // with their entries (windows/frame/main_frame_options.cpp).
  void declare_option_commands();
  // The handlers of the tool controls (windows/frame/tool_palette.cpp).
  void edit_action_bar_button_click(int number);
  void palette_bar_button_click(int number);
  void Tools_Menu_Click(int number);
  void tuplet_button_click();
  void Part_Button_Click(int16_t part);
  void declare_view_controls();
  void enable_paste();
  void copy_braille_selection();
  // Copies the notation block; false when a failure was reported.
  bool copy_notation_block();
  void show_size();
  // The size spin: -1 down, +1 up.
  void size_step(int direction);
  // Tells the user that the page or bar (`what`) typed as `answer` is not in the score, whose
  // `range` follows.
  void tell_not_in_score(const std::string& what, const std::string& answer, const std::string& range);

  MainFrameContext ctx_;
};

}  // namespace vellora

#pragma once
// The settings dialog Form3: one window with the tab strip SSTab1 of six tabs (0 Stave, 1 MIDI,
// 2 Embosser, 3 Printer, 4 Braille, 5 Bar). It exists for the whole run and is shown and hidden,
// never destroyed; it shows and edits the settings model. Its handlers are spread over one
// file per tab (stave_tab.cpp, bar_tab.cpp, device_tabs.cpp, braille_tab.cpp), the opening and
// closing in dialog_frame.cpp and the Stave OK in stave_ok.cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editing/bar_changes.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/stave_table.h"
#include "ui/buttons.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/rich_text.h"
#include "ui/spin_button.h"
#include "ui/tab_strip.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "ui/window_snapshot.h"
#include "windows/settings/settings_context.h"

namespace vellora {

namespace SettingsTab {
inline constexpr int Stave = 0;
inline constexpr int Midi = 1;
inline constexpr int Embosser = 2;
inline constexpr int Printer = 3;
inline constexpr int Braille = 4;
inline constexpr int Bar = 5;
}  // namespace SettingsTab

class SettingsDialog : public ui::Window {
 public:
  explicit SettingsDialog(SettingsDialogContext ctx);

  // --- State of the dialog ------------------------------------------------------------------
  // Per-stave clef, key, time signature, MIDI program and channel.
  StaveTable& Stave_Table;
  // The stave that the Stave tab shows and edits, 0..15.
  int16_t Selected_Stave = 0;
  // A new score awaits the Stave tab's OK (set by File New and by a changed stave count).
  bool New_Score_Pending = false;
  // While false, the next change of the staves box only sets it true again (the MIDI import
  // clears it to keep the staff names it put into Combo3).
  bool Staves_Change_Armed = true;

  // --- Controls -----------------------------------------------------------------------------
  ui::TabStrip SSTab1{this, "SSTab1", {"Stave", "MIDI", "Embosser", "Printer", "Braille", "Bar"}};

  // Stave tab.
  ui::Frame Frame3{this, "Frame3"};
  ui::Label Label2{this, "Label2"};
  ui::TextBox Text2{this, "Text2"};
  ui::SpinButton SpinButton1{this, "SpinButton1"};
  ui::Label Label4{this, "Label4"};
  ui::TextBox Text4{this, "Text4"};
  ui::SpinButton SpinButton2{this, "SpinButton2"};
  ui::Label Label5{this, "Label5"};
  ui::ComboBox Combo3{this, "Combo3", ui::ComboBox::Style::DropDownCombo};
  ui::Frame Frame1{this, "Frame1"};
  ui::Label Label6{this, "Label6"};
  ui::ComboBox Combo4{this, "Combo4", ui::ComboBox::Style::DropDownCombo};
  ui::Label Label36{this, "Label36"};
  ui::OptionButton Option18{this, "Option18", "IntervalDirection"};
  ui::OptionButton Option19{this, "Option19", "IntervalDirection"};
  ui::Label Label7{this, "Label7"};
  ui::ComboBox Combo5{this, "Combo5", ui::ComboBox::Style::DropDownCombo};
  ui::Label Label9{this, "Label9"};
  ui::TextBox Text5{this, "Text5"};
  ui::SpinButton SpinButton3{this, "SpinButton3"};
  ui::CommandButton Command10{this, "Command10"};
  ui::Label Label8{this, "Label8"};
  ui::TextBox Text6{this, "Text6"};
  ui::SpinButton SpinButton4{this, "SpinButton4"};
  ui::CommandButton Command11{this, "Command11"};
  ui::Label Label10{this, "Label10"};
  ui::CheckBox Check1{this, "Check1"};
  ui::Label Label14{this, "Label14"};
  ui::CheckBox Check2{this, "Check2"};
  ui::PictureBox Picture1{this, "Picture1"};
  ui::Label Label22{this, "Label22"};
  ui::ComboBox Combo10{this, "Combo10", ui::ComboBox::Style::DropDownCombo};
  ui::Label Label27{this, "Label27"};
  ui::ComboBox Combo11{this, "Combo11", ui::ComboBox::Style::DropDownCombo};
  ui::Label Label1{this, "Label1"};
  ui::TextBox Text1{this, "Text1"};
  ui::SpinButton SpinButton11{this, "SpinButton11"};
  ui::CommandButton Command1{this, "Command1"};
  ui::CommandButton Command2{this, "Command2"};

  // MIDI tab.
  ui::Label Label11{this, "Label11"};
  ui::ComboBox Combo6{this, "Combo6"};
  ui::Label Label17{this, "Label17"};
  ui::ComboBox Combo7{this, "Combo7"};
  ui::Frame Frame13{this, "Frame13"};
  ui::OptionButton Option11{this, "Option11", "ShortestNote"};
  ui::Label Label3{this, "Label3"};
  ui::OptionButton Option12{this, "Option12", "ShortestNote"};
  ui::Label Label30{this, "Label30"};
  ui::OptionButton Option13{this, "Option13", "ShortestNote"};
  ui::Label Label31{this, "Label31"};
  ui::OptionButton Option14{this, "Option14", "ShortestNote"};
  ui::Label Label32{this, "Label32"};
  ui::Frame Frame14{this, "Frame14"};
  ui::Label Label33{this, "Label33"};
  ui::TextBox Text3{this, "Text3"};
  ui::SpinButton SpinButton5{this, "SpinButton5"};
  ui::CommandButton Command7{this, "Command7"};
  ui::CommandButton Command8{this, "Command8"};

  // Embosser tab.
  ui::Frame Frame15{this, "Frame15"};
  ui::OptionButton Option1{this, "Option1", "EmbosserPort"};
  ui::OptionButton Option2{this, "Option2", "EmbosserPort"};
  ui::OptionButton Option15{this, "Option15", "EmbosserPort"};
  ui::OptionButton Option16{this, "Option16", "EmbosserPort"};
  ui::OptionButton Option17{this, "Option17", "EmbosserPort"};
  ui::ComboBox Combo1{this, "Combo1"};
  ui::Label Label29{this, "Label29"};
  ui::Frame Frame4{this, "Frame4"};
  ui::Label Label12{this, "Label12"};
  ui::TextBox Text8{this, "Text8"};
  ui::Label Label13{this, "Label13"};
  ui::TextBox Text7{this, "Text7"};
  ui::CheckBox Check16{this, "Check16"};
  ui::Label Label15{this, "Label15"};
  ui::TextBox Text20{this, "Text20"};
  ui::Label Label16{this, "Label16"};
  ui::TextBox Text21{this, "Text21"};
  ui::CheckBox Check18{this, "Check18"};
  ui::Label Label18{this, "Label18"};
  ui::TextBox Text22{this, "Text22"};
  ui::CommandButton Command3{this, "Command3"};
  ui::CommandButton Command4{this, "Command4"};

  // Printer tab.
  ui::ComboBox Combo2{this, "Combo2"};
  ui::Frame Frame12{this, "Frame12"};
  ui::OptionButton Option8{this, "Option8", "Resolution"};
  ui::OptionButton Option9{this, "Option9", "Resolution"};
  ui::OptionButton Option10{this, "Option10", "Resolution"};
  ui::CommandButton Command5{this, "Command5"};
  ui::CommandButton Command6{this, "Command6"};

  // Braille tab.
  ui::Frame Frame5{this, "Frame5"};
  ui::CheckBox Check3{this, "Check3"};
  ui::CheckBox Check6{this, "Check6"};
  ui::CheckBox Check12{this, "Check12"};
  ui::CheckBox Check4{this, "Check4"};
  ui::CheckBox Check7{this, "Check7"};
  ui::CheckBox Check15{this, "Check15"};
  ui::CheckBox Check5{this, "Check5"};
  ui::CheckBox Check9{this, "Check9"};
  ui::CheckBox Check11{this, "Check11"};
  ui::CheckBox Check13{this, "Check13"};
  ui::CommandButton Command16{this, "Command16"};
  ui::Frame Frame6{this, "Frame6"};
  ui::OptionButton Option4{this, "Option4", "BrailleFormat"};
  ui::OptionButton Option3{this, "Option3", "BrailleFormat"};
  ui::CheckBox Check17{this, "Check17"};
  ui::CheckBox Check8{this, "Check8"};
  ui::CheckBox Check10{this, "Check10"};
  ui::Frame Frame2{this, "Frame2"};
  ui::CheckBox Check14{this, "Check14"};
  ui::Frame Frame7{this, "Frame7"};
  ui::Label Label19{this, "Label19"};
  ui::TextBox Text9{this, "Text9"};
  ui::Label Label20{this, "Label20"};
  ui::TextBox Text10{this, "Text10"};
  ui::Label Label21{this, "Label21"};
  ui::TextBox Text11{this, "Text11"};
  ui::Label Label23{this, "Label23"};
  ui::TextBox Text12{this, "Text12"};
  ui::Label Label24{this, "Label24"};
  ui::TextBox Text13{this, "Text13"};
  ui::Frame Frame16{this, "Frame16"};
  ui::ComboBox Combo12{this, "Combo12"};
  ui::CommandButton Command17{this, "Command17"};
  ui::Frame Frame17{this, "Frame17"};
  ui::CheckBox Check19{this, "Check19"};
  ui::CommandButton Command9{this, "Command9"};
  ui::CommandButton Command18{this, "Command18"};

  // Bar tab.
  ui::Frame Frame8{this, "Frame8"};
  ui::Label Label25{this, "Label25"};
  ui::TextBox Text14{this, "Text14"};
  ui::SpinButton SpinButton6{this, "SpinButton6"};
  ui::Label Label26{this, "Label26"};
  ui::TextBox Text15{this, "Text15"};
  ui::SpinButton SpinButton7{this, "SpinButton7"};
  ui::Label Label34{this, "Label34"};
  ui::TextBox Text16{this, "Text16"};
  ui::SpinButton SpinButton8{this, "SpinButton8"};
  ui::Frame Frame9{this, "Frame9"};
  ui::TextBox Text17{this, "Text17"};
  ui::SpinButton SpinButton9{this, "SpinButton9"};
  ui::CommandButton Command14{this, "Command14"};
  ui::TextBox Text18{this, "Text18"};
  ui::SpinButton SpinButton10{this, "SpinButton10"};
  ui::CommandButton Command15{this, "Command15"};
  ui::Frame Frame10{this, "Frame10"};
  ui::ComboBox Combo8{this, "Combo8"};
  ui::Frame Frame11{this, "Frame11"};
  ui::ComboBox Combo9{this, "Combo9"};
  ui::OptionButton Option5{this, "Option5", "ApplyTo"};
  ui::OptionButton Option6{this, "Option6", "ApplyTo"};
  ui::OptionButton Option7{this, "Option7", "ApplyTo"};
  ui::Label Label28{this, "Label28"};
  ui::TextBox Text19{this, "Text19"};
  ui::Frame Frame18{this, "Frame18"};
  ui::Label Label35{this, "Label35"};
  ui::PictureBox Picture2{this, "Picture2"};
  ui::TextBox Text23{this, "Text23"};
  ui::CommandButton Command12{this, "Command12"};
  ui::CommandButton Command13{this, "Command13"};

  // --- Opening, filling and closing -----------------------------------------------------------
  // Load: places the dialog above every other window.
  void Form3_Set_Topmost();
  // Activation: undo snapshot, main frame disabled, Stave tab from the score, Bar tab from the
  // cursor (unless opened on the Stave tab), preview.
  void Form3_Fill_Tabs();
  void Form3_Tab_Changed();
  // The Cancel buttons; the MIDI tab's also shows the MIDI device in use again.
  void Form3_Cancel(bool midi_tab);
  // Shows the dialog on a tab, as the commands of the main frame do, with the focus on ok_button
  // (none for File New). Keeps what the dialog could change, for Cancel.
  void open_on_tab(int tab, ui::CommandButton* ok_button);
  // File New keeps the score and the settings it replaces; Cancel gives them back (and so does a
  // File New that fails half-way). Giving back also ends the pending new score.
  void keep_state_before_new();
  void give_back_state_before_new();
  // The stave preview.
  void Display_Stave_Settings();

  // --- Stave tab ------------------------------------------------------------------------------
  void Form3_Stave_OK();
  void Form3_Select_Staff();
  void Form3_Rename_Staff(int key_code);
  void Form3_Set_Staves();
  void Form3_Set_Beats();
  void Form3_Set_Beat_Unit();
  void Form3_Apply_Interval_Direction();

  // --- Bar tab --------------------------------------------------------------------------------
  void Form3_Bar_OK();

  // --- MIDI, Embosser and Printer tabs --------------------------------------------------------
  void Form3_Port_LPT1();
  void Form3_Port_LPT2();
  void Form3_Port_COM1();
  void Form3_Port_COM2();
  void Form3_Port_Windows_Device();
  void Form3_Resolution_High();
  void Form3_Resolution_300();
  void Form3_Resolution_Low();
  void Form3_MIDI_OK();
  void Form3_Embosser_OK();
  void Form3_Printer_OK();
  // The embosser chosen with the Embosser tab's OK holds until the program ends or the tab changes
  // it: reading the preferences again (File New, the imports) puts it back in force here.
  void keep_embosser_choice();

  // --- Braille tab ----------------------------------------------------------------------------
  void Form3_Format_Section_By_Section();
  void Form3_Format_Bar_Over_Bar();
  void Form3_Choose_Style();
  void Form3_Braille_OK();

  // --- The main frame's commands that the dialog carries out ---------------------------------
  // Options Stave(s), Bar, Braille, Embosser, Printer and MIDI Setup: the dialog on its tab.
  void stave_settings_command();
  void bar_settings_command();
  void braille_settings_command();
  void embosser_settings_command();
  void printer_settings_command();
  void midi_setup_command();
  // File New: the preferences' empty score, completed by the Stave tab's OK.
  void new_score_command();

  // The dialog with its context, for the preferences file, the style files and the device lists.
  PreferencesContext preferences() { return PreferencesContext{ctx_, *this}; }

 private:
  // What Cancel puts back: the settings (with the working time signature and key), the stave table, the
  // dialog's controls and the main frame's menu checks as they were when the dialog opened, the cursor
  // registers, and the score once a pass of the dialog changed it.
  struct Kept {
    Settings settings;
    int16_t time_sig_num = 4;
    int16_t time_sig_den = 4;
    int16_t key_sig = 0;
    StaveTable stave_table;
    int16_t selected_stave = 0;
    bool staves_change_armed = true;
    ui::WindowSnapshot controls;
    ui::WindowSnapshot main_frame;
    int16_t current_bar = 1;
    int16_t cursor_beat = 0;
    int32_t cursor_tick = 0;
    std::shared_ptr<const ScoreTables> score;
    // The title page and the two windows' captions (the open file's name) that File New empties.
    std::optional<ui::RichText> title_page;
    std::optional<std::string> notation_caption;
    std::optional<std::string> braille_caption;
    // The stave names as the dialog opened, which the Stave tab's OK compares with its own.
    std::vector<std::string> stave_names;
  };
  Kept keep_state() const;
  void put_back(const Kept& kept);
  // Enables the main frame and hides the dialog; the cursor's bar is put back within the page
  // unless the Bar tab's OK placed it.
  void close_dialog(bool keep_cursor_bar = false);

  void declare_stave_tab();
  void declare_midi_tab();
  void declare_embosser_tab();
  void declare_printer_tab();
  void declare_braille_tab();
  void declare_bar_tab();
  void wire_stave_tab();
  void wire_midi_tab();
  void wire_embosser_tab();
  void wire_printer_tab();
  void wire_braille_tab();
  void wire_bar_tab();
  // The braille page fields edit the braille page settings (windows/settings/braille_page_binding.cpp).
  void wire_braille_page_fields();
  void show_braille_page_fields();
  // The device lists write the devices they show into the settings model (device_tabs.cpp).
  void follow_device_lists();

  // Stave tab helpers.
  // The stave count in the staves box, 0..16.
  int staves_in_box() const;
  // Voices, channels or stave names chosen since the dialog opened.
  bool stave_choices_changed() const;
  void copy_stave_column(int column, int from_stave, int staves);
  void show_time_word(int16_t word);
  void select_by_item_data(ui::ComboBox& list, int32_t data);
  // Bar tab helpers.
  void fill_bar_tab_from_cursor();
  void show_bar_time(int32_t time_sig);
  void load_bar_record();
  bool refuse_bar(const std::string& message);
  // The changes the Bar tab's boxes ask for; the clef and key lists have a choice.
  BarChanges read_bar_changes() const;

  // The embosser port and printer confirmed on the Embosser tab, none before its first OK.
  struct EmbosserChoice {
    std::string port;
    int16_t printer_index = 0;
  };

  SettingsDialogContext ctx_;
  std::optional<EmbosserChoice> embosser_chosen_;
  std::optional<Kept> kept_at_open_;
  std::optional<Kept> kept_before_new_;
};

}  // namespace vellora

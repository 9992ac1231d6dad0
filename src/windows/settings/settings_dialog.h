#pragma once
// The settings dialog: one window whose tab strip (tabs) has six tabs (0 Stave, 1 MIDI, 2 Embosser,
// 3 Printer, 4 Braille, 5 Bar). It exists for the whole run and is shown and hidden, never
// destroyed; it shows and edits the settings model. Its handlers are spread over one file per tab
// (stave_tab.cpp, bar_tab.cpp, device_tabs.cpp, braille_tab.cpp), the opening and closing in
// dialog_frame.cpp and the Stave OK in stave_ok.cpp.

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

class FailureScope;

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
  // clears it to keep the staff names it put into staff_name_box).
  bool Staves_Change_Armed = true;

  // --- Controls -----------------------------------------------------------------------------
  ui::TabStrip tabs{this, "SSTab1", {"Stave", "MIDI", "Embosser", "Printer", "Braille", "Bar"}};

  // Stave tab.
  ui::Frame system_frame{this, "Frame3"};
  ui::Label staves_label{this, "Label2"};
  ui::TextBox staves_box{this, "Text2"};
  ui::SpinButton staves_spin{this, "SpinButton1"};
  ui::Label tempo_label{this, "Label4"};
  ui::TextBox tempo_box{this, "Text4"};
  ui::SpinButton tempo_spin{this, "SpinButton2"};
  ui::Label staff_name_label{this, "Label5"};
  ui::ComboBox staff_name_box{this, "Combo3", ui::ComboBox::Style::DropDownCombo};
  ui::Frame stave_frame{this, "Frame1"};
  ui::Label clef_label{this, "Label6"};
  ui::ComboBox clef_box{this, "Combo4", ui::ComboBox::Style::DropDownCombo};
  ui::Label interval_direction_label{this, "Label36"};
  ui::OptionButton interval_up_option{this, "Option18", "IntervalDirection"};
  ui::OptionButton interval_down_option{this, "Option19", "IntervalDirection"};
  ui::Label key_label{this, "Label7"};
  ui::ComboBox key_box{this, "Combo5", ui::ComboBox::Style::DropDownCombo};
  ui::Label beats_label{this, "Label9"};
  ui::TextBox beats_box{this, "Text5"};
  ui::SpinButton beats_spin{this, "SpinButton3"};
  ui::CommandButton common_time_button{this, "Command10"};
  ui::Label beat_unit_label{this, "Label8"};
  ui::TextBox beat_unit_box{this, "Text6"};
  ui::SpinButton beat_unit_spin{this, "SpinButton4"};
  ui::CommandButton alla_breve_button{this, "Command11"};
  ui::Label unify_key_label{this, "Label10"};
  ui::CheckBox unify_key_check{this, "Check1"};
  ui::Label unify_time_label{this, "Label14"};
  ui::CheckBox unify_time_check{this, "Check2"};
  ui::PictureBox stave_preview_view{this, "Picture1"};
  ui::Label voice_label{this, "Label22"};
  ui::ComboBox voice_box{this, "Combo10", ui::ComboBox::Style::DropDownCombo};
  ui::Label channel_label{this, "Label27"};
  ui::ComboBox channel_box{this, "Combo11", ui::ComboBox::Style::DropDownCombo};
  ui::Label bars_per_page_label{this, "Label1"};
  ui::TextBox bars_per_page_box{this, "Text1"};
  ui::SpinButton bars_per_page_spin{this, "SpinButton11"};
  ui::CommandButton stave_tab_ok{this, "Command1"};
  ui::CommandButton stave_tab_cancel{this, "Command2"};

  // MIDI tab.
  ui::Label midi_out_label{this, "Label11"};
  ui::ComboBox midi_out_box{this, "Combo6"};
  ui::Label midi_in_label{this, "Label17"};
  ui::ComboBox midi_in_box{this, "Combo7"};
  ui::Frame shortest_note_frame{this, "Frame13"};
  ui::OptionButton shortest_quaver_option{this, "Option11", "ShortestNote"};
  ui::Label quaver_sign_label{this, "Label3"};
  ui::OptionButton shortest_semiquaver_option{this, "Option12", "ShortestNote"};
  ui::Label semiquaver_sign_label{this, "Label30"};
  ui::OptionButton shortest_demisemiquaver_option{this, "Option13", "ShortestNote"};
  ui::Label demisemiquaver_sign_label{this, "Label31"};
  ui::OptionButton shortest_hemidemisemiquaver_option{this, "Option14", "ShortestNote"};
  ui::Label hemidemisemiquaver_sign_label{this, "Label32"};
  ui::Frame playback_duration_frame{this, "Frame14"};
  ui::Label duration_percent_label{this, "Label33"};
  ui::TextBox duration_percent_box{this, "Text3"};
  ui::SpinButton duration_percent_spin{this, "SpinButton5"};
  ui::CommandButton midi_tab_ok{this, "Command7"};
  ui::CommandButton midi_tab_cancel{this, "Command8"};

  // Embosser tab.
  ui::Frame embosser_port_frame{this, "Frame15"};
  ui::OptionButton lpt1_option{this, "Option1", "EmbosserPort"};
  ui::OptionButton lpt2_option{this, "Option2", "EmbosserPort"};
  ui::OptionButton com1_option{this, "Option15", "EmbosserPort"};
  ui::OptionButton com2_option{this, "Option16", "EmbosserPort"};
  ui::OptionButton windows_device_option{this, "Option17", "EmbosserPort"};
  ui::ComboBox embosser_printer_box{this, "Combo1"};
  ui::Label generic_printer_note{this, "Label29"};
  ui::Frame braille_page_frame{this, "Frame4"};
  ui::Label line_width_label{this, "Label12"};
  ui::TextBox line_width_box{this, "Text8"};
  ui::Label page_length_label{this, "Label13"};
  ui::TextBox page_length_box{this, "Text7"};
  ui::CheckBox braille_page_numbering_check{this, "Check16"};
  ui::Label start_page_number_label{this, "Label15"};
  ui::TextBox start_page_number_box{this, "Text20"};
  ui::Label first_page_to_number_label{this, "Label16"};
  ui::TextBox first_page_to_number_box{this, "Text21"};
  ui::CheckBox print_page_numbering_check{this, "Check18"};
  ui::Label print_start_page_label{this, "Label18"};
  ui::TextBox print_start_page_box{this, "Text22"};
  ui::CommandButton embosser_tab_ok{this, "Command3"};
  ui::CommandButton embosser_tab_cancel{this, "Command4"};

  // Printer tab.
  ui::ComboBox printer_box{this, "Combo2"};
  ui::Frame resolution_frame{this, "Frame12"};
  ui::OptionButton resolution_high_option{this, "Option8", "Resolution"};
  ui::OptionButton resolution_300_option{this, "Option9", "Resolution"};
  ui::OptionButton resolution_low_option{this, "Option10", "Resolution"};
  ui::CommandButton printer_tab_ok{this, "Command5"};
  ui::CommandButton printer_tab_cancel{this, "Command6"};

  // Braille tab.
  ui::Frame include_signs_frame{this, "Frame5"};
  ui::CheckBox show_clef_signs_check{this, "Check3"};
  ui::CheckBox show_hand_signs_check{this, "Check6"};
  ui::CheckBox show_staff_name_check{this, "Check12"};
  ui::CheckBox show_tempo_check{this, "Check4"};
  ui::CheckBox show_measure_number_check{this, "Check7"};
  ui::CheckBox measure_on_free_line_check{this, "Check15"};
  ui::CheckBox show_tracker_dots_check{this, "Check5"};
  ui::CheckBox show_lyrics_check{this, "Check9"};
  ui::CheckBox show_capital_sign_check{this, "Check11"};
  ui::CheckBox show_repeats_check{this, "Check13"};
  ui::CommandButton repeat_options_button{this, "Command16"};
  ui::Frame format_frame{this, "Frame6"};
  ui::OptionButton bar_over_bar_option{this, "Option4", "BrailleFormat"};
  ui::OptionButton section_by_section_option{this, "Option3", "BrailleFormat"};
  ui::CheckBox page_system_marking_check{this, "Check17"};
  ui::CheckBox line_between_sections_check{this, "Check8"};
  ui::CheckBox grade_2_check{this, "Check10"};
  ui::Frame octave_sign_frame{this, "Frame2"};
  ui::CheckBox octave_sign_every_measure_check{this, "Check14"};
  ui::Frame braille_settings_frame{this, "Frame7"};
  ui::Label start_bar_number_label{this, "Label19"};
  ui::TextBox start_bar_number_box{this, "Text9"};
  ui::Label music_indent_label{this, "Label20"};
  ui::TextBox music_indent_box{this, "Text10"};
  ui::Label lyric_indent_label{this, "Label21"};
  ui::TextBox lyric_indent_box{this, "Text11"};
  ui::Label lyric_runover_label{this, "Label23"};
  ui::TextBox lyric_runover_box{this, "Text12"};
  ui::Label bars_per_section_label{this, "Label24"};
  ui::TextBox bars_per_section_box{this, "Text13"};
  ui::Frame style_frame{this, "Frame16"};
  ui::ComboBox style_box{this, "Combo12"};
  ui::CommandButton save_style_button{this, "Command17"};
  ui::Frame offset_text_frame{this, "Frame17"};
  ui::CheckBox offset_text_check{this, "Check19"};
  ui::CommandButton braille_tab_ok{this, "Command9"};
  ui::CommandButton braille_tab_cancel{this, "Command18"};

  // Bar tab.
  ui::Frame bar_position_frame{this, "Frame8"};
  ui::Label bar_stave_label{this, "Label25"};
  ui::TextBox bar_stave_box{this, "Text14"};
  ui::SpinButton bar_stave_spin{this, "SpinButton6"};
  ui::Label bar_number_label{this, "Label26"};
  ui::TextBox bar_number_box{this, "Text15"};
  ui::SpinButton bar_number_spin{this, "SpinButton7"};
  ui::Label bar_beat_label{this, "Label34"};
  ui::TextBox bar_beat_box{this, "Text16"};
  ui::SpinButton bar_beat_spin{this, "SpinButton8"};
  ui::Frame bar_time_frame{this, "Frame9"};
  ui::TextBox bar_beats_box{this, "Text17"};
  ui::SpinButton bar_beats_spin{this, "SpinButton9"};
  ui::CommandButton bar_common_time_button{this, "Command14"};
  ui::TextBox bar_beat_unit_box{this, "Text18"};
  ui::SpinButton bar_beat_unit_spin{this, "SpinButton10"};
  ui::CommandButton bar_alla_breve_button{this, "Command15"};
  ui::Frame bar_clef_frame{this, "Frame10"};
  ui::ComboBox bar_clef_box{this, "Combo8"};
  ui::Frame bar_key_frame{this, "Frame11"};
  ui::ComboBox bar_key_box{this, "Combo9"};
  ui::OptionButton this_measure_only_option{this, "Option5", "ApplyTo"};
  ui::OptionButton to_end_option{this, "Option6", "ApplyTo"};
  ui::OptionButton to_measure_option{this, "Option7", "ApplyTo"};
  ui::Label to_measure_label{this, "Label28"};
  ui::TextBox to_measure_box{this, "Text19"};
  ui::Frame multiple_rest_frame{this, "Frame18"};
  ui::Label rest_count_label{this, "Label35"};
  ui::PictureBox multiple_rest_picture{this, "Picture2"};
  ui::TextBox multiple_rest_box{this, "Text23"};
  ui::CommandButton bar_tab_ok{this, "Command12"};
  ui::CommandButton bar_tab_cancel{this, "Command13"};

  // --- Opening, filling and closing -----------------------------------------------------------
  // Load: places the dialog above every other window.
  void set_topmost();
  // Activation: undo snapshot, main frame disabled, Stave tab from the score, Bar tab from the
  // cursor (unless opened on the Stave tab), preview.
  void fill_tabs();
  // The tab shown changed: Enter and Esc follow it, and the preview is redrawn.
  void tabs_click();
  // The Cancel buttons; the MIDI tab's also shows the MIDI device in use again.
  void cancel_click(bool midi_tab);
  // Shows the dialog on a tab, as the commands of the main frame do, with the focus on ok_button
  // (none for File New). Keeps what the dialog could change, for Cancel.
  void open_on_tab(int tab, ui::CommandButton* ok_button);
  // Opens on `tab` with the Stave tab's new-score boxes off.
  void open_keeping_the_score(int tab, ui::CommandButton* ok_button);
  // File New keeps the score and the settings it replaces; Cancel gives them back (and so does a
  // File New that fails half-way). Giving back also ends the pending new score.
  void keep_state_before_new();
  void give_back_state_before_new();
  // The stave preview.
  void Display_Stave_Settings();
  // Selects the interval option that shows `direction` (1 down, 2 up), the selected stave's own,
  // which the preview has given it: the selection chooses nothing.
  void show_interval_direction(int16_t direction);
  // Writes the beats box as the preview shows a time sign ("C", "/C"), as no choice of the user's.
  void show_beats_sign(const std::string& sign);

  // --- Stave tab ------------------------------------------------------------------------------
  void stave_tab_ok_click();
  void select_staff();
  void rename_staff(int key_code);
  void set_staves();
  void set_beats();
  void set_beat_unit();
  void apply_interval_direction();

  // --- Bar tab --------------------------------------------------------------------------------
  void bar_tab_ok_click();

  // --- MIDI, Embosser and Printer tabs --------------------------------------------------------
  void lpt1_option_click();
  void lpt2_option_click();
  void com1_option_click();
  void com2_option_click();
  void windows_device_option_click();
  void resolution_high_option_click();
  void resolution_300_option_click();
  void resolution_low_option_click();
  void midi_tab_ok_click();
  void embosser_tab_ok_click();
  void printer_tab_ok_click();
  // The embosser chosen with the Embosser tab's OK holds until the program ends or the tab changes
  // it: reading the preferences again (File New, the imports) puts it back in force here.
  void keep_embosser_choice();

  // --- Braille tab ----------------------------------------------------------------------------
  void section_by_section_option_click();
  void bar_over_bar_option_click();
  void choose_style();
  void braille_tab_ok_click();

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
  // Makes the OK and Cancel of the tab shown the dialog's default and cancel buttons.
  void follow_tab_shown();
  // The Stave tab's settings applied to the score (a new empty score when one is pending or the
  // stave count changed) and shown; true when a new score was made.
  bool apply_stave_tab(FailureScope& scope);
  // The OK of every other tab runs this before it applies anything: a new score that File New left
  // pending is made from the Stave tab as its OK makes it, so that no OK closes the dialog on a
  // half-made score.
  void complete_new_score();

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
  // The clef, key and time columns of Stave_Table as the activation filled them from the score.
  StaveTable stave_openings_shown_ = make_stave_table();
  // Set while the dialog shows a stave in its controls (the activation, a staff chosen, the
  // preview): what it selects and writes there is no choice of the user's, so the unify boxes copy
  // nothing to the other staves and the interval options choose no direction. A dialog closed with
  // nothing changed leaves every stave of the score as it was, but for the interval direction the
  // preview gives a stave that had none.
  bool showing_stave_ = false;
  std::optional<EmbosserChoice> embosser_chosen_;
  std::optional<Kept> kept_at_open_;
  std::optional<Kept> kept_before_new_;
};

}  // namespace vellora

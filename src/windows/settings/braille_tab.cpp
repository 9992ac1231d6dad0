// The Braille tab: the braille format, the signs the translation shows, the layout numbers and
// the translation styles.

#include <string>

#include "base/leading_number.h"
#include "windows/braille/braille_window.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/braille_options.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

void SettingsDialog::wire_braille_tab() {
  // Each box sets its variable the moment it changes, also when code sets it.
  for (const BrailleFlag* flag :
       {&braille_flag::ClefSigns, &braille_flag::HandSigns, &braille_flag::StaffName, &braille_flag::Tempo,
        &braille_flag::TrackerDots, &braille_flag::Lyrics, &braille_flag::CapitalSigns,
        &braille_flag::Repeats, &braille_flag::PageSystemMarking, &braille_flag::LineBetweenParallels,
        &braille_flag::GradeII, &braille_flag::OctaveSign}) {
    ui::CheckBox& box = this->*flag->box;
    bool& variable = ctx_.settings.*flag->variable;
    box.on_click = [&box, &variable] { variable = box.value() == 1; };
  }
  show_measure_number_check.on_click = [this] {
    Settings& settings = ctx_.settings;
    settings.Show_Measure_Number = show_measure_number_check.value() == 1;
    // A measure number on a free line needs measure numbers; the box keeps its tick.
    if (!settings.Show_Measure_Number) settings.Measure_On_Free_Line = false;
    measure_on_free_line_check.set_enabled(settings.Show_Measure_Number);
  };
  measure_on_free_line_check.on_click = [this] {
    Settings& settings = ctx_.settings;
    settings.Measure_On_Free_Line = measure_on_free_line_check.value() == 1;
    if (!settings.Measure_On_Free_Line && show_measure_number_check.value() == 1)
      settings.Show_Measure_Number = true;
  };
  section_by_section_option.on_click = [this] { section_by_section_option_click(); };
  bar_over_bar_option.on_click = [this] { bar_over_bar_option_click(); };
  style_box.on_click = [this] { choose_style(); };
  repeat_options_button.on_click = [this] { ctx_.window_ports.Show_RptOption(); };
  save_style_button.on_click = [this] { Defaults_Write_Style(preferences()); };
  braille_tab_ok.on_click = [this] { braille_tab_ok_click(); };
  // Cancel keeps everything: the settings as they were when the dialog opened, and the braille.
  braille_tab_cancel.on_click = [this] { cancel_click(false); };
}

// Lyrics are shown in section-by-section braille only; the box keeps its tick meanwhile.
void SettingsDialog::section_by_section_option_click() {
  ctx_.settings.Braille_Format = 0;
  show_lyrics_check.set_enabled(true);
}

void SettingsDialog::bar_over_bar_option_click() {
  ctx_.settings.Braille_Format = 1;
  show_lyrics_check.set_enabled(false);
}

void SettingsDialog::choose_style() {
  Settings& settings = ctx_.settings;
  settings.Style_Combo_Busy = true;
  bool loaded = true;
  const std::string chosen = style_box.text();
  for (int i = 0; i < static_cast<int>(kStyles.size()); ++i)
    if (chosen == kStyles[static_cast<std::size_t>(i)].list_text)
      loaded = run_style_command(preferences(), i);
  settings.Style_Combo_Busy = false;
  // A style that could not be loaded leaves the list on the style in force.
  if (!loaded) style_box.select_without_handler(style_index(settings.Style_Name));
}

void SettingsDialog::braille_tab_ok_click() {
  complete_new_score();
  if (leading_number(start_bar_number_box.text()) < 0) start_bar_number_box.set_text("0");
  if (leading_number(music_indent_box.text()) < 1) music_indent_box.set_text("0");
  if (leading_number(lyric_indent_box.text()) < 1) lyric_indent_box.set_text("0");
  if (leading_number(lyric_runover_box.text()) < 1) lyric_runover_box.set_text("0");
  if (leading_number(bars_per_section_box.text()) < 1) bars_per_section_box.set_text("8");
  close_dialog();
  ctx_.notation_window.refresh();
  ctx_.braille_window.refresh();
  // The settings stay in force either way; edited braille is replaced only when the transcriber
  // agrees.
  if (ctx_.frame.may_replace_braille()) ctx_.frame.Translate_Click();
}

}  // namespace vellora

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
  Check7.on_click = [this] {
    Settings& settings = ctx_.settings;
    settings.Show_Measure_Number = Check7.value() == 1;
    // A measure number on a free line needs measure numbers; the box keeps its tick.
    if (!settings.Show_Measure_Number) settings.Measure_On_Free_Line = false;
    Check15.set_enabled(settings.Show_Measure_Number);
  };
  Check15.on_click = [this] {
    Settings& settings = ctx_.settings;
    settings.Measure_On_Free_Line = Check15.value() == 1;
    if (!settings.Measure_On_Free_Line && Check7.value() == 1) settings.Show_Measure_Number = true;
  };
  Check14.on_lost_focus = [this] {
    if (visible()) Command9.set_focus();
  };
  Option3.on_click = [this] { Form3_Format_Section_By_Section(); };
  Option4.on_click = [this] { Form3_Format_Bar_Over_Bar(); };
  Combo12.on_click = [this] { Form3_Choose_Style(); };
  Command16.on_click = [this] { ctx_.window_ports.Show_RptOption(); };
  Command17.on_click = [this] { Defaults_Write_Style(preferences()); };
  Command9.on_click = [this] { Form3_Braille_OK(); };
  // Cancel keeps everything: the settings as they were when the dialog opened, and the braille.
  Command18.on_click = [this] { Form3_Cancel(false); };
}

// Lyrics are shown in section-by-section braille only; the box keeps its tick meanwhile.
void SettingsDialog::Form3_Format_Section_By_Section() {
  ctx_.settings.Braille_Format = 0;
  Check9.set_enabled(true);
}

void SettingsDialog::Form3_Format_Bar_Over_Bar() {
  ctx_.settings.Braille_Format = 1;
  Check9.set_enabled(false);
}

void SettingsDialog::Form3_Choose_Style() {
  Settings& settings = ctx_.settings;
  settings.Style_Combo_Busy = true;
  bool loaded = true;
  const std::string chosen = Combo12.text();
  for (int i = 0; i < static_cast<int>(kStyles.size()); ++i)
    if (chosen == kStyles[static_cast<std::size_t>(i)].list_text)
      loaded = run_style_command(preferences(), i);
  settings.Style_Combo_Busy = false;
  // A style that could not be loaded leaves the list on the style in force.
  if (!loaded) Combo12.select_without_handler(style_index(settings.Style_Name));
}

void SettingsDialog::Form3_Braille_OK() {
  if (leading_number(Text9.text()) < 0) Text9.set_text("0");
  if (leading_number(Text10.text()) < 1) Text10.set_text("0");
  if (leading_number(Text11.text()) < 1) Text11.set_text("0");
  if (leading_number(Text12.text()) < 1) Text12.set_text("0");
  if (leading_number(Text13.text()) < 1) Text13.set_text("8");
  close_dialog();
  ctx_.Form1.refresh();
  ctx_.Form2.refresh();
  // The settings stay in force either way; edited braille is replaced only when the transcriber
  // agrees.
  if (ctx_.frame.may_replace_braille()) ctx_.frame.Translate_Click();
}

}  // namespace vellora

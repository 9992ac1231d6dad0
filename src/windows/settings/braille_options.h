#pragma once
// The braille options that both the preferences file and the style files keep: each flag with its
// key, its variable and the Braille tab's check box that shows it.

#include "base/failure.h"
#include "config/braille_option_keys.h"
#include "score/settings.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

struct BrailleFlag {
  const char* key;
  bool Settings::*variable;
  ui::CheckBox SettingsDialog::*box;
};

namespace braille_flag {
inline constexpr BrailleFlag LineBetweenParallels{braille_key::LineBetweenParallels.key,
                                                  braille_key::LineBetweenParallels.variable,
                                                  &SettingsDialog::Check8};
inline constexpr BrailleFlag GradeII{braille_key::GradeII.key, braille_key::GradeII.variable,
                                     &SettingsDialog::Check10};
inline constexpr BrailleFlag ClefSigns{braille_key::ClefSigns.key, braille_key::ClefSigns.variable,
                                       &SettingsDialog::Check3};
inline constexpr BrailleFlag HandSigns{braille_key::HandSigns.key, braille_key::HandSigns.variable,
                                       &SettingsDialog::Check6};
inline constexpr BrailleFlag StaffName{braille_key::StaffName.key, braille_key::StaffName.variable,
                                       &SettingsDialog::Check12};
inline constexpr BrailleFlag Tempo{braille_key::Tempo.key, braille_key::Tempo.variable,
                                   &SettingsDialog::Check4};
inline constexpr BrailleFlag MeasureNumber{braille_key::MeasureNumber.key,
                                           braille_key::MeasureNumber.variable, &SettingsDialog::Check7};
inline constexpr BrailleFlag MeasureOnFreeLine{
    braille_key::MeasureOnFreeLine.key, braille_key::MeasureOnFreeLine.variable, &SettingsDialog::Check15};
inline constexpr BrailleFlag TrackerDots{braille_key::TrackerDots.key, braille_key::TrackerDots.variable,
                                         &SettingsDialog::Check5};
inline constexpr BrailleFlag Lyrics{braille_key::Lyrics.key, braille_key::Lyrics.variable,
                                    &SettingsDialog::Check9};
inline constexpr BrailleFlag CapitalSigns{braille_key::CapitalSigns.key, braille_key::CapitalSigns.variable,
                                          &SettingsDialog::Check11};
inline constexpr BrailleFlag Repeats{braille_key::Repeats.key, braille_key::Repeats.variable,
                                     &SettingsDialog::Check13};
inline constexpr BrailleFlag OctaveSign{braille_key::OctaveSign.key, braille_key::OctaveSign.variable,
                                        &SettingsDialog::Check14};
inline constexpr BrailleFlag PageSystemMarking{
    braille_key::PageSystemMarking.key, braille_key::PageSystemMarking.variable, &SettingsDialog::Check17};
}  // namespace braille_flag

// The box that shows a flag's setting.
inline ui::CheckBox SettingsDialog::*braille_flag_box(bool Settings::*variable) {
  for (const BrailleFlag* flag :
       {&braille_flag::LineBetweenParallels, &braille_flag::GradeII, &braille_flag::ClefSigns,
        &braille_flag::HandSigns, &braille_flag::StaffName, &braille_flag::Tempo,
        &braille_flag::MeasureNumber, &braille_flag::MeasureOnFreeLine, &braille_flag::TrackerDots,
        &braille_flag::Lyrics, &braille_flag::CapitalSigns, &braille_flag::Repeats, &braille_flag::OctaveSign,
        &braille_flag::PageSystemMarking})
    if (flag->variable == variable) return flag->box;
  fail(kFailureSubscript, "no box shows this braille option");
}

// Checks or clears the box (its handler runs) and sets the variable likewise.
inline void apply_braille_flag(Settings& settings, SettingsDialog& dialog, const BrailleFlag& flag, bool on) {
  (dialog.*flag.box).set_value(on ? 1 : 0);
  settings.*flag.variable = on;
}

// "Bar Over Bar" and "Section by Section" select their option (whose handler sets the format);
// any other value changes nothing.
inline void apply_braille_format(SettingsDialog& dialog, const std::string& value) {
  if (value == "Bar Over Bar") dialog.Option4.set_value(true);
  if (value == "Section by Section") dialog.Option3.set_value(true);
}

}  // namespace vellora

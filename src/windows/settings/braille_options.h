#pragma once
// The braille options that both the preferences file and the style files keep: each flag with its
// key, its variable and the Braille tab's check box that shows it.

#include "score/settings.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

struct BrailleFlag {
  const char* key;
  bool Settings::*variable;
  ui::CheckBox SettingsDialog::*box;
};

namespace braille_flag {
inline constexpr BrailleFlag LineBetweenParallels{"Line Between Parallels", &Settings::Line_Between_Parallels,
                                                  &SettingsDialog::Check8};
inline constexpr BrailleFlag GradeII{"Grade II Braille", &Settings::Grade_II_Braille,
                                     &SettingsDialog::Check10};
inline constexpr BrailleFlag ClefSigns{"Show Clef Signs", &Settings::Show_Clef_Signs,
                                       &SettingsDialog::Check3};
inline constexpr BrailleFlag HandSigns{"Show Hand Signs", &Settings::Show_Hand_Signs,
                                       &SettingsDialog::Check6};
inline constexpr BrailleFlag StaffName{"Show Staff Name", &Settings::Show_Staff_Name,
                                       &SettingsDialog::Check12};
inline constexpr BrailleFlag Tempo{"Show Tempo", &Settings::Show_Tempo, &SettingsDialog::Check4};
inline constexpr BrailleFlag MeasureNumber{"Show Measure Number", &Settings::Show_Measure_Number,
                                           &SettingsDialog::Check7};
inline constexpr BrailleFlag MeasureOnFreeLine{"Measure On Free Line", &Settings::Measure_On_Free_Line,
                                               &SettingsDialog::Check15};
inline constexpr BrailleFlag TrackerDots{"Show Tracker Dots", &Settings::Show_Tracker_Dots,
                                         &SettingsDialog::Check5};
inline constexpr BrailleFlag Lyrics{"Show Lyrics", &Settings::Show_Lyrics, &SettingsDialog::Check9};
inline constexpr BrailleFlag CapitalSigns{"Show Capital Signs", &Settings::Show_Capital_Signs,
                                          &SettingsDialog::Check11};
inline constexpr BrailleFlag Repeats{"Show Repeats", &Settings::Show_Repeats, &SettingsDialog::Check13};
inline constexpr BrailleFlag OctaveSign{"Octave Sign at Start of Measure (Bar-Over-Bar)",
                                        &Settings::Octave_Sign_Every_Measure, &SettingsDialog::Check14};
inline constexpr BrailleFlag PageSystemMarking{
    "Print Page/System Marking", &Settings::Print_Page_System_Marking, &SettingsDialog::Check17};
}  // namespace braille_flag

// Checks or clears the box (its handler runs) and sets the variable likewise.
inline void apply_braille_flag(Settings& settings, SettingsDialog& dialog, const BrailleFlag& flag, bool on) {
  (dialog.*flag.box).set_value(on ? 1 : 0);
  settings.*flag.variable = on;
}

inline const char* braille_format_text(int16_t format) {
  return format == 1 ? "Bar Over Bar" : "Section by Section";
}

// "Bar Over Bar" and "Section by Section" select their option (whose handler sets the format);
// any other value changes nothing.
inline void apply_braille_format(SettingsDialog& dialog, const std::string& value) {
  if (value == "Bar Over Bar") dialog.Option4.set_value(true);
  if (value == "Section by Section") dialog.Option3.set_value(true);
}

}  // namespace vellora

/*
 * Ties each braille setting to its check box through pointers to members, so one constant serves
 * whichever Settings and SettingsDialog objects it is applied to. The key and the variable are
 * taken from the braille_key constants, and only the box is added here. Code that knows just the
 * variable gets its box from the lookup at the end, which compares it with the constants one by
 * one.
 */
#pragma once
// The braille options that both the preferences file and the style files keep: each flag with its
// key, its variable and the Braille tab's check box that shows it.

#include "base/failure.h"
#include "config/braille_option_keys.h"
#include "score/settings.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

// Holds no setting itself: the two member pointers are offsets into a type, so reading the flag
// takes a Settings object, as in settings.*variable, and reaching the box takes a dialog.
struct BrailleFlag {
  const char* key;
  bool Settings::*variable;
  ui::CheckBox SettingsDialog::*box;
};

namespace braille_flag {
// Key and variable come from the same braille_key constant, here and below, so the two cannot
// drift apart; the box is paired by hand, and a wrong one of the same type would still compile.
inline constexpr BrailleFlag LineBetweenParallels{braille_key::LineBetweenParallels.key,
                                                  braille_key::LineBetweenParallels.variable,
                                                  &SettingsDialog::line_between_sections_check};
inline constexpr BrailleFlag GradeII{braille_key::GradeII.key, braille_key::GradeII.variable,
                                     &SettingsDialog::grade_2_check};
inline constexpr BrailleFlag ClefSigns{braille_key::ClefSigns.key, braille_key::ClefSigns.variable,
                                       &SettingsDialog::show_clef_signs_check};
inline constexpr BrailleFlag HandSigns{braille_key::HandSigns.key, braille_key::HandSigns.variable,
                                       &SettingsDialog::show_hand_signs_check};
inline constexpr BrailleFlag StaffName{braille_key::StaffName.key, braille_key::StaffName.variable,
                                       &SettingsDialog::show_staff_name_check};
inline constexpr BrailleFlag Tempo{braille_key::Tempo.key, braille_key::Tempo.variable,
                                   &SettingsDialog::show_tempo_check};
inline constexpr BrailleFlag MeasureNumber{braille_key::MeasureNumber.key,
                                           braille_key::MeasureNumber.variable,
                                           &SettingsDialog::show_measure_number_check};
inline constexpr BrailleFlag MeasureOnFreeLine{braille_key::MeasureOnFreeLine.key,
                                               braille_key::MeasureOnFreeLine.variable,
                                               &SettingsDialog::measure_on_free_line_check};
inline constexpr BrailleFlag TrackerDots{braille_key::TrackerDots.key, braille_key::TrackerDots.variable,
                                         &SettingsDialog::show_tracker_dots_check};
inline constexpr BrailleFlag Lyrics{braille_key::Lyrics.key, braille_key::Lyrics.variable,
                                    &SettingsDialog::show_lyrics_check};
inline constexpr BrailleFlag CapitalSigns{braille_key::CapitalSigns.key, braille_key::CapitalSigns.variable,
                                          &SettingsDialog::show_capital_sign_check};
inline constexpr BrailleFlag Repeats{braille_key::Repeats.key, braille_key::Repeats.variable,
                                     &SettingsDialog::show_repeats_check};
inline constexpr BrailleFlag OctaveSign{braille_key::OctaveSign.key, braille_key::OctaveSign.variable,
                                        &SettingsDialog::octave_sign_every_measure_check};
// A flag added after this one must also join the list in braille_flag_box, or the lookup will not
// find it.
inline constexpr BrailleFlag PageSystemMarking{braille_key::PageSystemMarking.key,
                                               braille_key::PageSystemMarking.variable,
                                               &SettingsDialog::page_system_marking_check};
}  // namespace braille_flag

// The box that shows a flag's setting.
inline ui::CheckBox SettingsDialog::*braille_flag_box(bool Settings::*variable) {
  // The list holds addresses of the constants, so no flag is copied. For the variable of GradeII
  // the first comparison, with LineBetweenParallels, differs and the second matches, which gives
  // grade_2_check. Each variable should belong to one flag only, since the first match wins.
  for (const BrailleFlag* flag :
       {&braille_flag::LineBetweenParallels, &braille_flag::GradeII, &braille_flag::ClefSigns,
        &braille_flag::HandSigns, &braille_flag::StaffName, &braille_flag::Tempo,
        &braille_flag::MeasureNumber, &braille_flag::MeasureOnFreeLine, &braille_flag::TrackerDots,
        &braille_flag::Lyrics, &braille_flag::CapitalSigns, &braille_flag::Repeats, &braille_flag::OctaveSign,
        &braille_flag::PageSystemMarking})
    if (flag->variable == variable) return flag->box;
  // Reached when the variable is in none of the listed flags, a null member pointer included. No
  // value is returned after this call, so the function relies on fail not coming back.
  fail(kFailureSubscript, "no box shows this braille option");
}

}  // namespace vellora

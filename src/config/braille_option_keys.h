#pragma once
// The braille options that both the preferences file and the style files keep: each flag with its
// key in the file and its setting, and the braille format's two values.

#include <cstdint>
#include <string>

#include "score/settings.h"

namespace vellora {

struct BrailleFlagKey {
  const char* key;
  bool Settings::*variable;
};

namespace braille_key {
inline constexpr BrailleFlagKey LineBetweenParallels{"Line Between Parallels",
                                                     &Settings::Line_Between_Parallels};
inline constexpr BrailleFlagKey GradeII{"Grade II Braille", &Settings::Grade_II_Braille};
inline constexpr BrailleFlagKey ClefSigns{"Show Clef Signs", &Settings::Show_Clef_Signs};
inline constexpr BrailleFlagKey HandSigns{"Show Hand Signs", &Settings::Show_Hand_Signs};
inline constexpr BrailleFlagKey StaffName{"Show Staff Name", &Settings::Show_Staff_Name};
inline constexpr BrailleFlagKey Tempo{"Show Tempo", &Settings::Show_Tempo};
inline constexpr BrailleFlagKey MeasureNumber{"Show Measure Number", &Settings::Show_Measure_Number};
inline constexpr BrailleFlagKey MeasureOnFreeLine{"Measure On Free Line", &Settings::Measure_On_Free_Line};
inline constexpr BrailleFlagKey TrackerDots{"Show Tracker Dots", &Settings::Show_Tracker_Dots};
inline constexpr BrailleFlagKey Lyrics{"Show Lyrics", &Settings::Show_Lyrics};
inline constexpr BrailleFlagKey CapitalSigns{"Show Capital Signs", &Settings::Show_Capital_Signs};
inline constexpr BrailleFlagKey Repeats{"Show Repeats", &Settings::Show_Repeats};
inline constexpr BrailleFlagKey OctaveSign{"Octave Sign at Start of Measure (Bar-Over-Bar)",
                                           &Settings::Octave_Sign_Every_Measure};
inline constexpr BrailleFlagKey PageSystemMarking{"Print Page/System Marking",
                                                  &Settings::Print_Page_System_Marking};
}  // namespace braille_key

// Sets the flag's setting as the Braille tab's box does: measure numbers turned off take the
// measure number's free line with them.
inline void set_braille_flag(Settings& settings, const BrailleFlagKey& flag, bool on) {
  if (flag.variable == &Settings::Show_Measure_Number && !on) settings.Measure_On_Free_Line = false;
  settings.*flag.variable = on;
}

inline const char* braille_format_text(int16_t format) {
  return format == 1 ? "Bar Over Bar" : "Section by Section";
}

// The format a file's value names: 1 "Bar Over Bar", 0 "Section by Section", -1 any other.
inline int16_t braille_format_of(const std::string& value) {
  if (value == "Bar Over Bar") return 1;
  if (value == "Section by Section") return 0;
  return -1;
}

}  // namespace vellora

#pragma once
// The settings the braille document is laid out with, taken once at the start of every build from
// the braille page fields of the settings, the braille style, and the score document's stave table, stave
// names and first bar number.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "score/braille_page_fields.h"

namespace vellora {

inline constexpr int16_t kSilentChannel = 16;  // a stave on this MIDI channel is left out

struct LayoutSettings {
  // The braille page fields, by their numeric values.
  int32_t Line_Width = 40;               // Form3.Text8
  int32_t Page_Length = 25;              // Form3.Text7
  int32_t Music_Indent = 2;              // Form3.Text10
  int32_t Lyric_Indent = 0;              // Form3.Text11
  int32_t Lyric_Runover_Indent = 4;      // Form3.Text12
  int32_t Start_Bar_Number = 1;          // First_Bar_Number, the number of the first measure
  int32_t Measures_Per_Section = 8;      // Form3.Text13
  bool Braille_Page_Numbering = true;    // Form3.Check16
  int32_t Start_Page_Number = 1;         // Form3.Text20, number of the first braille page
  int32_t First_Page_To_Number = 2;      // Form3.Text21
  bool Print_Page_Numbering = false;     // Form3.Check18
  int32_t Print_Start_Page = 1;          // Form3.Text22
  bool Offset_Text = true;               // Form3.Check19, text offset at the start of a bar
  std::vector<std::string> Stave_Names;  // Stave_Names, one entry per stave
  // Stave_Table column 6: the MIDI channel of each stave, kSilentChannel and above for "OFF".
  std::array<int16_t, 16> Stave_Channel{};

  // Braille format and style.
  int16_t Braille_Format = 1;  // 0 section by section, 1 bar over bar
  bool Show_Lyrics = false;
  bool Single_Line_Style = false;
  bool Show_Measure_Number = false;
  bool Measure_On_Free_Line = false;
  bool Show_Tempo = false;
  bool Show_Repeats = false;
  bool Show_Clef_Signs = false;
  bool Show_Hand_Signs = false;
  bool Show_Staff_Name = false;
  bool Show_Tracker_Dots = false;
  bool Line_Between_Parallels = false;
  bool Print_Page_System_Marking = false;
  std::string Style_Name;
  // Width of the stave-name margin, from the longest stave name.
  int32_t Stave_Name_Width = 0;

  bool sounding(int stave) const {
    return stave >= 0 && stave < static_cast<int>(Stave_Channel.size()) &&
           Stave_Channel[stave] < kSilentChannel;
  }
  const std::string& stave_name(int stave) const;

  bool operator==(const LayoutSettings&) const = default;
};

}  // namespace vellora

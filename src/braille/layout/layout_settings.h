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
  int32_t Line_Width = 40;             // settings_dialog.line_width_box
  int32_t Page_Length = 25;            // settings_dialog.page_length_box
  int32_t Music_Indent = 2;            // settings_dialog.music_indent_box
  int32_t Lyric_Indent = 0;            // settings_dialog.lyric_indent_box
  int32_t Lyric_Runover_Indent = 4;    // settings_dialog.lyric_runover_box
  int32_t Start_Bar_Number = 1;        // First_Bar_Number, the number of the first measure
  int32_t Measures_Per_Section = 8;    // settings_dialog.bars_per_section_box
  bool Braille_Page_Numbering = true;  // settings_dialog.braille_page_numbering_check
  int32_t Start_Page_Number = 1;  // settings_dialog.start_page_number_box, number of the first braille page
  int32_t First_Page_To_Number = 2;   // settings_dialog.first_page_to_number_box
  bool Print_Page_Numbering = false;  // settings_dialog.print_page_numbering_check
  int32_t Print_Start_Page = 1;       // settings_dialog.print_start_page_box
  bool Offset_Text = true;            // settings_dialog.offset_text_check, text offset at the start of a bar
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

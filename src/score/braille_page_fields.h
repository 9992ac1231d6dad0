#pragma once
// The braille page and format settings as the transcriber typed them: the numbers as text, the
// choices as ticks. The settings dialog edits them; the braille layout reads them at the start of
// every build and every pagination, and turns the text into numbers there, so that a field that
// holds no number is refused by the build with its own message, as it always was.

#include <string>

namespace vellora {

struct BraillePageFields {
  std::string Line_Width = "40";           // settings_dialog.line_width_box
  std::string Page_Length = "25";          // settings_dialog.page_length_box
  std::string Music_Indent = "2";          // settings_dialog.music_indent_box
  std::string Lyric_Indent = "0";          // settings_dialog.lyric_indent_box
  std::string Lyric_Runover_Indent = "4";  // settings_dialog.lyric_runover_box
  std::string Measures_Per_Section = "8";  // settings_dialog.bars_per_section_box
  bool Braille_Page_Numbering = true;      // settings_dialog.braille_page_numbering_check
  std::string Start_Page_Number = "1";     // settings_dialog.start_page_number_box
  std::string First_Page_To_Number = "2";  // settings_dialog.first_page_to_number_box
  bool Print_Page_Numbering = false;       // settings_dialog.print_page_numbering_check
  std::string Print_Start_Page = "1";      // settings_dialog.print_start_page_box
  bool Offset_Text = true;                 // settings_dialog.offset_text_check

  bool operator==(const BraillePageFields&) const = default;
};

}  // namespace vellora

#pragma once
// The braille page and format settings as the transcriber typed them: the numbers as text, the
// choices as ticks. The settings dialog edits them; the braille layout reads them at the start of
// every build and every pagination, and turns the text into numbers there, so that a field that
// holds no number is refused by the build with its own message, as it always was.

#include <string>

namespace vellora {

struct BraillePageFields {
  std::string Line_Width = "40";           // Form3.Text8
  std::string Page_Length = "25";          // Form3.Text7
  std::string Music_Indent = "2";          // Form3.Text10
  std::string Lyric_Indent = "0";          // Form3.Text11
  std::string Lyric_Runover_Indent = "4";  // Form3.Text12
  std::string Measures_Per_Section = "8";  // Form3.Text13
  bool Braille_Page_Numbering = true;      // Form3.Check16
  std::string Start_Page_Number = "1";     // Form3.Text20
  std::string First_Page_To_Number = "2";  // Form3.Text21
  bool Print_Page_Numbering = false;       // Form3.Check18
  std::string Print_Start_Page = "1";      // Form3.Text22
  bool Offset_Text = true;                 // Form3.Check19

  bool operator==(const BraillePageFields&) const = default;
};

}  // namespace vellora

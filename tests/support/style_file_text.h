// The text of a braille style file in which every value stands away from the settings' defaults,
// as Save Style writes it: a reader that sets the wrong field or skips a line shows.
#pragma once

#include <string>

namespace vellora::test {

inline std::string style_file_text(const std::string& measures_per_section = "12") {
  return "Braille Format = Section by Section\r\n"
         "Line Between Parallels = True\r\n"
         "Grade II Braille = False\r\n"
         "Music Indent = 4\r\n"
         "Lyric Indent = 2\r\n"
         "Lyric Runover Indent = 6\r\n"
         "Measures per Section = " +
         measures_per_section +
         "\r\n"
         "Show Clef Signs = True\r\n"
         "Show Hand Signs = False\r\n"
         "Show Staff Name = False\r\n"
         "Show Tempo = False\r\n"
         "Show Measure Number = True\r\n"
         "Measure On Free Line = True\r\n"
         "Show Tracker Dots = False\r\n"
         "Show Lyrics = True\r\n"
         "Show Capital Signs = False\r\n"
         "Show Repeats = False\r\n"
         "Octave Sign at Start of Measure (Bar-Over-Bar) = False\r\n"
         "Print Page/System Marking = True\r\n"
         "Text Offset at Start of Bar = False\r\n";
}

}  // namespace vellora::test

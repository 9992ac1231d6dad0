#pragma once
// The shared state of the braille document layout: the settings in force for the build, the line
// tables, the heading, the measure-number registers and the section positions. The application
// object holds one.

#include <cstdint>
#include <string>
#include <vector>

#include "braille/layout/bar_bar_memory.h"
#include "braille/layout/layout_links.h"
#include "braille/layout/layout_settings.h"
#include "braille/layout/lyric_phrases.h"

namespace vellora {

// Where a stave's next paragraph begins in the section-by-section layout.
struct SectionPosition {
  int16_t page = 0;
  int16_t bar = 1;
  bool operator==(const SectionPosition&) const = default;
};

struct BrailleLayout {
  // The links stand among `ports`, where the walk over every port of the program meets them.
  explicit BrailleLayout(ui::PortSet& ports) : links(ports, "braille_layout.links") {}

  LayoutLinks links;
  // The lyric phrases of every stave, made before each build while lyrics are shown.
  LyricPhrases lyrics;

  // The settings of the build in hand.
  LayoutSettings Settings;
  int32_t Line_Width = 40;
  int32_t Page_Length = 25;
  int32_t Page_Length_Start = 25;
  int32_t Music_Indent = 2;
  int32_t Lyric_Indent = 0;
  int32_t Lyric_Runover_Indent = 4;

  // The layout lines, numbered from 1 (entry 0 is not used), and the measure each line begins.
  std::vector<std::string> Braille_Lines;
  std::vector<std::string> Lyric_Lines;
  std::vector<int32_t> Braille_Line_Measure;
  int32_t Out_Line = 0;
  std::string Braille_Doc_Text;
  // The lines the last bar-over-bar layout may have written otherwise than the one before: every
  // line before Lines_Rewritten_From, and every line from Lines_Rewritten_To on, is the line the
  // layout before wrote at that number.
  int32_t Lines_Rewritten_From = 1;
  int32_t Lines_Rewritten_To = INT32_MAX;

  // The music heading.
  std::string BrailleHeading;

  // Measure numbers: the number in, its upper-cell digits out.
  int32_t Number_In = 0;
  std::string Number_Letters;
  int32_t Link_Measure = 0;

  // The bar register of the layout loops (the page register is Current_Page).
  int16_t Loop_Bar = 0;

  // Section-by-section working state.
  int32_t Measure_Count = 0;
  int32_t Section_Length = 0;
  int32_t Section_Count = 0;
  int32_t Number_Width = 0;
  std::string Octave_Set;
  std::vector<SectionPosition> Section_Start;

  // The paragraph in hand: cells written after the margin of the current line (marks included),
  // the mark characters counted on it, and the width of the stave-name margin.
  int32_t Line_Fill = 0;
  int32_t Line_Escapes = 0;
  int32_t Staff_Name_Margin = 0;

  // The bounds of the lyric phrase in hand (from the stave's records in lyrics.Lyric_Stave_Line).
  int32_t Phrase_Start_Measure = 0;
  int32_t Phrase_Start_Event = 0;
  int32_t Phrase_End_Measure = 0;
  int32_t Phrase_End_Event = 0;
  // The measure in hand counted over the whole score, and the phrase state of the measure loop.
  int32_t Absolute_Measure = 0;
  bool Phrase_Split = false;
  bool Music_Line_Wrapped = false;
  // The print page indicator shown at the left of page-number lines.
  std::string Print_Page_Text;

  // What the last bar-over-bar layout kept for the layout after an edit.
  BarBarMemory bar_bar_memory;

  // True while a document is laid out: commands that would change the score wait until it ends.
  bool Layout_Running = false;

  bool operator==(const BrailleLayout&) const = default;
};

}  // namespace vellora

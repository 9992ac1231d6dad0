// The print page and print system marks before a measure that begins a page or a system of the
// print edition: in the line, "P#" page and "L#" system; on free lines, the print-page line for
// the next braille page number, the centred page line and the system line with the measure number.

#include <cmath>
#include <string>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"
#include "braille/layout/section_paragraph.h"

namespace vellora {

void SectionParagraph::print_marks() {
  BrailleLayout& L = L_;
  const Table<PrintMark, 1>& table = music_.PrintMarkTable;
  const PrintMark mark = table.contains(L.Absolute_Measure) ? table(L.Absolute_Measure) : PrintMark{};
  if (mark.System == 0 && mark.Page < 1) return;
  if (!mark_line_) next_line();
  const std::string system_text = upper_cell_digits(mark.System);
  std::string page_text;
  if (mark.Page > 0)
    page_text = upper_cell_digits(static_cast<long long>(S_.Print_Start_Page) - 1 + mark.Page);
  if (!S_.Measure_On_Free_Line) {
    if (!page_text.empty()) line() += "P#" + page_text + "1 ";
    line() += "L#" + system_text + "1";
    next_line();
  } else {
    L.Number_Letters = shown_number();
    L.Staff_Name_Margin = staff_name_margin();
    if (L.Phrase_Start_Event > 1) L.Number_Letters += kDot3;
    if (!page_text.empty()) {
      line() = Centre_Line + std::string("a#") + page_text;
      next_line();
      const auto lead = static_cast<long long>(
          std::floor(L.Line_Width / 2.0 - static_cast<double>(page_text.size()) / 2.0 - 1.0));
      line() = spaces(lead) + kDot5 + "3#" + page_text;
      next_line();
    }
    line() = spaces(L.Music_Indent + L.Staff_Name_Margin + 2LL) + rehearsal_text_ + "L#" + system_text +
             "1 " + "B#" + L.Number_Letters;
    line_measure_entry();
    next_line();
  }
  line() = spaces(L.Music_Indent);
  L.Line_Escapes = 0;
  L.Line_Fill = 0;
}

}  // namespace vellora

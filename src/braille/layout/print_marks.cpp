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
  const std::string system_text = upper_cell_digits(mark.System);
  std::string page_text;
  if (mark.Page > 0)
    page_text = upper_cell_digits(static_cast<long long>(S_.Print_Start_Page) - 1 + mark.Page);
  // The marks join the rehearsal mark's line when they fit on it, else they open a line of their
  // own.
  const auto fits_on_mark_line = [&](const std::string& text) {
    return visible_cells(text) <= static_cast<long long>(L.Line_Width);
  };
  if (!S_.Measure_On_Free_Line) {
    std::string marks;
    if (!page_text.empty()) marks += "P#" + page_text + "1 ";
    marks += "L#" + system_text + "1";
    // A blank parts them from the rehearsal mark.
    const bool apart = line().empty() || line().back() == ' ';
    if (mark_line_ && fits_on_mark_line(line() + (apart ? "" : " ") + marks)) {
      line() += (apart ? "" : " ") + marks;
    } else {
      next_line();
      line() = marks;
    }
    next_line();
  } else {
    L.Number_Letters = shown_number();
    L.Staff_Name_Margin = staff_name_margin();
    if (L.Phrase_Start_Event > 1) L.Number_Letters += kDot3;
    const std::string marks = "L#" + system_text + "1 " + "B#" + L.Number_Letters;
    const std::string indent = spaces(L.Music_Indent + L.Staff_Name_Margin + 2LL);
    // The rehearsal mark moves onto the system's line when both fit on it; else it keeps its own.
    const bool shared = fits_on_mark_line(indent + rehearsal_text_ + marks);
    if (!mark_line_ || !shared) next_line();
    if (!page_text.empty()) {
      line() = Centre_Line + std::string("a#") + page_text;
      next_line();
      const auto lead = static_cast<long long>(
          std::floor(L.Line_Width / 2.0 - static_cast<double>(page_text.size()) / 2.0 - 1.0));
      line() = spaces(lead) + kDot5 + "3#" + page_text;
      next_line();
    }
    line() = indent + (shared ? rehearsal_text_ : std::string()) + marks;
    line_measure_entry();
    next_line();
  }
  line() = spaces(L.Music_Indent);
  L.Line_Escapes = 0;
  L.Line_Fill = 0;
}

}  // namespace vellora

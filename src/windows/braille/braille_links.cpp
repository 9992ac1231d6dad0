// The links between the braille window and the notation window: from the braille caret's line to
// the page and system line of its measure, and from the current bar of the notation to the braille
// line that begins its measure.

#include "windows/braille/braille_links.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/leading_number.h"
#include "base/rounding.h"
#include "windows/braille/braille_window.h"
#include "windows/notation/notation_window.h"

namespace vellora {

int32_t braille_line_of_measure(const std::vector<int32_t>& Braille_Line_Measure, int32_t measure,
                                int32_t line_count) {
  const auto last = std::min<int64_t>(static_cast<int64_t>(Braille_Line_Measure.size()) - 1, line_count);
  // Only a line that begins a larger measure than every line before it can be found: the answer is
  // the last such line whose measure is not after the one looked for.
  int32_t found = 0;
  int32_t highest = 0;
  for (int32_t line = 1; line <= last; ++line) {
    const int32_t value = Braille_Line_Measure[static_cast<size_t>(line)];
    if (found != 0 && value <= highest) continue;
    if (found != 0 && value > measure) break;
    found = line;
    highest = value;
    if (value >= measure) break;
  }
  return found;
}

std::optional<NotationPlace> notation_place_of_measure(int32_t measure, int32_t first_measure,
                                                       int32_t bars_per_page, int32_t last_page) {
  if (bars_per_page <= 0) return std::nullopt;
  const int64_t bar = static_cast<int64_t>(measure) - (static_cast<int64_t>(first_measure) - 1);
  const double q = std::max(0.0, static_cast<double>(bar - 1) / bars_per_page);
  if (q >= static_cast<double>(last_page) + 1) return std::nullopt;
  NotationPlace place;
  place.page = static_cast<int32_t>(q);
  place.fraction = q - place.page;
  if (bar % 2 == 0) {
    place.fraction -= 1.0 / bars_per_page;
    place.right_bar = true;
  }
  place.fraction = std::max(0.0, place.fraction);
  return place;
}

namespace {

int32_t first_measure(const std::string& typed) {
  return static_cast<int32_t>(std::clamp(round_half_even(leading_number(typed)), -1e9, 1e9));
}

int32_t bars_per_page(const ScoreTables& score) {
  if (score.Staves_Per_System <= 0) return 0;
  return score.Max_Bars_Per_Page / score.Staves_Per_System;
}

}  // namespace

void BrailleWindow::LinkNtoB() {
  const std::vector<int32_t>& table = ctx_.braille_layout.Braille_Line_Measure;
  const int32_t line = caret_line();
  if (line >= static_cast<int32_t>(table.size())) return;
  const std::optional<NotationPlace> place =
      notation_place_of_measure(table[static_cast<size_t>(line)], first_measure(ctx_.doc.First_Bar_Number),
                                bars_per_page(ctx_.score), ctx_.score.Last_Page);
  if (!place) return;
  ctx_.reg.Current_Page = static_cast<int16_t>(place->page);
  NotationWindow& notation = ctx_.notation_window;
  if (notation.visible()) notation.request_page_redraw();
  // The left bar of each system line in view, or the right one for the right-hand bar; the
  // system line of the measure at the top.
  ui::ScrollBar& across = notation.horizontal_scroll_bar;
  across.set_value(across.min());
  if (place->right_bar) across.set_value(across.max());
  ui::ScrollBar& down = notation.vertical_scroll_bar;
  down.set_value(static_cast<int>(round_half_even(place->fraction * down.max())));
}

void BrailleWindow::LinkBtoN() {
  if (!visible() || !braille_box.visible()) return;
  const int64_t measure = static_cast<int64_t>(bars_per_page(ctx_.score)) * ctx_.reg.Current_Page +
                          ctx_.reg.Current_Bar +
                          (static_cast<int64_t>(first_measure(ctx_.doc.First_Bar_Number)) - 1);
  BrailleLayout& layout = ctx_.braille_layout;
  layout.Link_Measure = static_cast<int32_t>(std::clamp<int64_t>(measure, INT32_MIN, INT32_MAX));
  const int32_t line =
      braille_line_of_measure(layout.Braille_Line_Measure, layout.Link_Measure, braille_box.line_count());
  if (line == 0) return;
  braille_box.scroll_to_line(line - 1);
  if (const int start = braille_box.line_index(line - 1); start >= 0) braille_box.set_sel_start(start);
  if (braille_box.enabled() && braille_box.visible() && !ctx_.notation_window.visible())
    braille_box.set_focus();
}

}  // namespace vellora

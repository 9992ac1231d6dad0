/*
 * Reads the braille window's text as if it had no pages. The constructor splits it at the line
 * ends, leaves number lines out, and drops page-end marks with their padding, noting the offsets
 * it took from each line. The lookups use those notes to turn an offset in the window into a line
 * and column of the unpaged text. From two such places text() makes an UnpagedText with its caret
 * and selection set.
 */
#include "support/unpaged_reading.h"

#include <algorithm>
#include <string>

#include "braille/layout/braille_marks.h"
#include "braille/layout/page_breaks.h"

namespace vellora::test {

UnpagedReading::UnpagedReading(const ui::RichText& content, const PaginationSettings& settings) {
  const std::string& text = content.text;
  for (size_t from = 0;;) {
    const size_t end = std::min(text.find(kLineEnd, from), text.size());
    WindowLine line{from, end, end > from && text[end - 1] == Page_End_Mark};
    if (is_number_line_at(content, from, settings)) {
      line.kept = false;
      // A number line points to the kept line above it, where end_place_of puts offsets that fall
      // in it.
      line.line = lines_.size() - 1;
    } else {
      std::string& cells = lines_.emplace_back();
      line.line = lines_.size() - 1;
      // Each mark goes with the padding blanks before it.
      for (size_t mark = text.find(Page_End_Mark, from); mark < end;
           mark = text.find(Page_End_Mark, mark + 1))
        for (size_t at = fill_start(text, content.formats, from, mark); at <= mark; ++at)
          line.taken.push_back(at);
      // Walks the cells and the taken offsets side by side, which needs those in rising order, as
      // does the search in place_of.
      for (size_t at = from, next = 0; at < end; ++at) {
        if (next < line.taken.size() && line.taken[next] == at)
          ++next;
        else
          cells += text[at];
      }
    }
    window_lines_.push_back(std::move(line));
    // Tested only after the line is stored, so a text that closes with a line end gets an empty
    // last line.
    if (end == text.size()) break;
    from = end + kLineEnd.size();
  }
}

// Finds the last line starting at or before the offset. The first starts at 0, so there is one to
// step back to; an offset inside a line end belongs to the line it closes.
const UnpagedReading::WindowLine& UnpagedReading::window_line_of(size_t offset) const {
  const auto after = std::upper_bound(window_lines_.begin(), window_lines_.end(), offset,
                                      [](size_t at, const WindowLine& line) { return at < line.from; });
  return *(after - 1);
}

std::optional<TextPlace> UnpagedReading::place_of(size_t offset) const {
  const WindowLine& line = window_line_of(offset);
  if (!line.kept) return std::nullopt;
  const size_t at = std::min(offset, line.end);
  // Taken cells before the offset come off the column: in a line from 100 with 107 to 109 taken,
  // offsets 108 and 110 both give column 7.
  const auto taken =
      static_cast<size_t>(std::lower_bound(line.taken.begin(), line.taken.end(), at) - line.taken.begin());
  return TextPlace{line.line, at - line.from - taken};
}

TextPlace UnpagedReading::end_place_of(size_t offset) const {
  if (const std::optional<TextPlace> place = place_of(offset)) return *place;
  const size_t line = window_line_of(offset).line;
  return {line, lines_[line].size()};
}

bool UnpagedReading::in_page_end(size_t offset) const {
  const WindowLine& line = window_line_of(offset);
  // The place just before the first taken cell still belongs to the music, hence the strict
  // comparison.
  return line.marked && offset > line.taken.front();
}

std::optional<size_t> UnpagedReading::page_end_without_number() const {
  for (size_t i = 0; i + 1 < window_lines_.size(); ++i) {
    const WindowLine& next = window_lines_[i + 1];
    // A page end followed only by an empty last line needs no number line.
    const bool ends_text = i + 2 == window_lines_.size() && next.from == next.end;
    if (window_lines_[i].marked && next.kept && !ends_text) return i;
  }
  return std::nullopt;
}

std::optional<UnpagedText> UnpagedReading::text(size_t from, size_t to) const {
  const std::optional<TextPlace> caret = place_of(from);
  if (!caret) return std::nullopt;
  UnpagedText text;
  text.lines = lines_;
  text.caret = *caret;
  text.anchor = end_place_of(to);
  return text;
}

}  // namespace vellora::test

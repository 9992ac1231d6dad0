/*
 * Finds page breaks by scanning the text for page-end marks and line ends, keeping no state
 * between calls. The forward search reads a line's mark and steps over a number line after it to
 * reach the next page's text. The backward search steps up to the line with the mark, then runs
 * the forward search from there, so both give the same break. Offsets passed in are expected to be
 * line starts.
 */
#include "braille/layout/page_breaks.h"

#include <algorithm>
#include <string_view>

#include "braille/layout/braille_marks.h"

namespace vellora {

namespace {

// The end of the line that starts at `from`: its line end, or the text's end.
size_t line_end(std::string_view text, size_t from) {
  const size_t end = text.find(kLineEnd, from);
  return end == std::string_view::npos ? text.size() : end;
}

// The start of the line before the one that starts at `line_start`, when there is one.
std::optional<size_t> line_before(std::string_view text, size_t line_start) {
  // The size test comes first so the subtraction can't wrap; an offset with no line end right
  // before it also gives nothing.
  if (line_start < kLineEnd.size() || text.substr(line_start - kLineEnd.size(), kLineEnd.size()) != kLineEnd)
    return std::nullopt;
  const size_t end = line_start - kLineEnd.size();
  // When the text opens with a line end, `end` is 0 and `end - 1` would wrap; the line before is
  // then the empty one at 0.
  const size_t before = end == 0 ? std::string_view::npos : text.rfind(kLineEnd, end - 1);
  return before == std::string_view::npos ? 0 : before + kLineEnd.size();
}

bool ends_with_mark(std::string_view text, size_t line_start) {
  const size_t end = line_end(text, line_start);
  // Without the length test, an empty line would be judged by the character before it.
  return end > line_start && text[end - 1] == Page_End_Mark;
}

}  // namespace

std::optional<PageBreak> page_break_after_line(const ui::RichText& content, size_t line_start,
                                               const PaginationSettings& settings) {
  const std::string_view text = content.text;
  if (!ends_with_mark(text, line_start)) return std::nullopt;
  const size_t end = line_end(text, line_start);
  PageBreak page_break;
  page_break.mark = end - 1;
  page_break.fill_from = fill_start(text, content.formats, line_start, page_break.mark);
  // Both early returns below rely on this: the text's end, with `text_follows` still false.
  page_break.text_from = text.size();
  if (end == text.size()) return page_break;
  size_t next = end + kLineEnd.size();
  if (is_number_line_at(content, next, settings)) {
    const size_t number_end = line_end(text, next);
    if (number_end == text.size()) return page_break;
    next = number_end + kLineEnd.size();
  }
  page_break.text_from = next;
  page_break.text_follows = true;
  return page_break;
}

std::optional<PageBreak> page_break_before_line(const ui::RichText& content, size_t line_start,
                                                const PaginationSettings& settings) {
  const std::string_view text = content.text;
  std::optional<size_t> before = line_before(text, line_start);
  if (before && is_number_line_at(content, *before, settings)) before = line_before(text, *before);
  if (!before) return std::nullopt;
  const std::optional<PageBreak> page_break = page_break_after_line(content, *before, settings);
  // The forward result must land exactly on `line_start`: if that is itself a number line, the
  // forward search passes it and the offsets differ.
  if (!page_break || !page_break->text_follows || page_break->text_from != line_start) return std::nullopt;
  return page_break;
}

bool is_number_line_at(const ui::RichText& content, size_t line_start, const PaginationSettings& settings) {
  if (!settings.Braille_Page_Numbering) return false;
  const std::string_view text = content.text;
  const std::optional<size_t> before = line_before(text, line_start);
  if (!before || !ends_with_mark(text, *before)) return false;
  // The page this line opens follows as many page ends as stand before it.
  const auto page = static_cast<int32_t>(std::min<std::ptrdiff_t>(
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(line_start), Page_End_Mark) + 1,
      INT32_MAX));
  // The line end is left out, and text and formats are cut by the same offsets; two marks before
  // the line make it page 3.
  const size_t length = line_end(text, line_start) - line_start;
  return is_page_number_line(text.substr(line_start, length),
                             std::span(content.formats).subspan(line_start, length), settings.Line_Width,
                             braille_page_number(page, settings));
}

}  // namespace vellora

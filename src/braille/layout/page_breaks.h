#pragma once
// Where the pages of a paginated braille text break, read from the text itself: a page's last line
// ends with the blanks that fill it and the page-end mark; with braille page numbering on, the line
// after it is the next page's number line. The braille window edits such a text, which may have been
// paginated at other settings than its own (a file from elsewhere), so it finds the breaks where
// they stand, not where its own page length would put them.

#include <cstddef>
#include <optional>

#include "braille/layout/page_numbering.h"
#include "ui/rich_text.h"

namespace vellora {

// One page break, as offsets into the text: the first of the blanks that fill the page's last line
// (fill_start in page_numbering.h; the mark itself when there are none), the page-end mark, and the
// first character of the line of text that follows, past the mark's line end and the number line
// (the text's end when none follows).
struct PageBreak {
  size_t fill_from = 0;
  size_t mark = 0;
  size_t text_from = 0;
  bool text_follows = false;
};

// The page break at the end of the line that starts at `line_start`; nothing when that line does not
// end with a page-end mark.
std::optional<PageBreak> page_break_after_line(const ui::RichText& content, size_t line_start,
                                               const PaginationSettings& settings);

// The page break just before the line that starts at `line_start`, when that line is the first line
// of text of a page (the one after the number line, or after the mark's line without numbering).
std::optional<PageBreak> page_break_before_line(const ui::RichText& content, size_t line_start,
                                                const PaginationSettings& settings);

// Whether the line that starts at `line_start` is a page-number line: with numbering on, the line
// after a page-end mark that the pagination would take for the number line of the page it opens
// (is_page_number_line).
bool is_number_line_at(const ui::RichText& content, size_t line_start, const PaginationSettings& settings);

}  // namespace vellora

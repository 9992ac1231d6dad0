#pragma once
// The braille window's text read as unpaged lines (support/unpaged_editing.h): the page-number lines
// out, each page-end mark out with the blanks that pad the line before it, every other character
// kept; and the window's places in the text as places in those lines. A number line is what the
// window takes for one (is_number_line_at at the window's settings): the window locks it, so the
// reading leaves out exactly the lines the window keeps the transcriber from editing.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "braille/layout/page_numbering.h"
#include "support/unpaged_editing.h"
#include "ui/rich_text.h"

namespace vellora::test {

class UnpagedReading {
 public:
  UnpagedReading(const ui::RichText& content, const PaginationSettings& settings);

  const std::vector<std::string>& lines() const { return lines_; }
  // The place of an offset of the text: its column counts the characters kept before it in its
  // line, so that a place in the padding, on a page-end mark or after it is the end of the line's
  // text. Nothing on a number line.
  std::optional<TextPlace> place_of(size_t offset) const;
  // The same for the far end of a selection, which on a number line stands at the end of the text
  // of the line before it (the page's last line).
  TextPlace end_place_of(size_t offset) const;
  // The lines with the caret at `from` and the selection's other end at `to`; nothing when the
  // selection starts on a number line.
  std::optional<UnpagedText> text(size_t from, size_t to) const;
  // Whether an offset stands in the blanks that pad a page's last line or after its page-end mark.
  bool in_page_end(size_t offset) const;
  // The first window line (from 0) that ends with a page-end mark and is followed by a line that is
  // no number line, but for the empty line that ends the text; nothing when there is none.
  std::optional<size_t> page_end_without_number() const;

 private:
  struct WindowLine {
    size_t from = 0;
    size_t end = 0;
    bool marked = false;
    // Its line among the unpaged lines: the one it is, or, for a number line, the one before it.
    size_t line = 0;
    bool kept = true;
    // The offsets of the characters taken out (marks and their padding), in order.
    std::vector<size_t> taken;
  };
  const WindowLine& window_line_of(size_t offset) const;

  std::vector<std::string> lines_;
  std::vector<WindowLine> window_lines_;
};

}  // namespace vellora::test

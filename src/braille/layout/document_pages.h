#pragma once
// Writing the bar-over-bar layout's lines into the braille document page by page, while Immediate
// Translation is on. The document is the layout's lines with the filler pairs taken out, the
// colour pairs resolved, every full page's last line filled to the line width, underlined and
// ended by the page-end mark, and an empty last page left out: what writing the joined text whole
// makes (document_output.cpp). Each page of it depends only on its lines, the colour stretches
// open at its start, and which kinds of colour stretch close on a later page; the document keeps
// those per page. After an edit the pages are written again from the first one whose lines the
// layout wrote anew, until a page whose lines are the old ones starts with the same stretches
// open as before: from there on the old pages stand.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vellora {

struct BrailleLayoutContext;

// Per kind of colour pair, in the order they are resolved: the stretches opened and not yet closed.
using OpenStretches = std::array<int32_t, 4>;

struct DocumentPage {
  OpenStretches open{};
  // A bit per kind of colour pair that has a closing mark on the page.
  uint8_t closes = 0;
  // The page's text with the line end of every line.
  size_t bytes = 0;
  // Where the blanks that fill its last line begin in it, and those blanks with the page-end mark
  // after them: what the pagination put into the page (none for a page not full).
  size_t paging_from = 0;
  size_t paging_bytes = 0;

  bool operator==(const DocumentPage&) const = default;
};

struct DocumentPages {
  bool valid = false;
  // What the pages were written with.
  int32_t page_length = 0;
  int32_t line_width = 0;
  // The layout's lines the document holds (after an empty last page was left out).
  int32_t lines = 0;
  std::vector<DocumentPage> pages;
  // The stretches open after the last page.
  OpenStretches open_at_end{};

  bool operator==(const DocumentPages&) const = default;
};

// Writes the layout's lines into the document page by page, taking the pages that the lines the
// layout wrote anew leave as they were; false, with nothing written, when the document is to be
// written whole (a line holds a line end or a page-end mark of its own, or the pages get their
// number lines here).
bool write_document_pages(const BrailleLayoutContext& ctx);

}  // namespace vellora

#include "braille/layout/document_output.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/colour_marks.h"
#include "braille/layout/document_pages.h"
#include "braille/layout/page_numbering.h"
#include "braille/music/score_bar_translation.h"

namespace vellora {

namespace {

bool blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Both layouts begin the next page, with its number line, as soon as a page is full, and may end
// with a blank line after their last music. A last page holding only that is no page: the
// document ends with the page before, which an embosser then ends with no sheet more.
void drop_empty_last_page(std::string& document, const LayoutSettings& settings, int32_t line_width) {
  // Where each line of the document begins: counted first, so that the list takes its storage
  // once rather than growing line by line.
  const auto each_line_start = [&](auto visit) {
    for (size_t at = 0; at < document.size();) {
      visit(at);
      const size_t end = document.find(kLineEnd, at);
      at = end == std::string::npos ? document.size() : end + kLineEnd.size();
    }
  };
  size_t lines = 0;
  each_line_start([&](size_t) { ++lines; });
  std::vector<size_t> starts;
  starts.reserve(lines);
  each_line_start([&](size_t at) { starts.push_back(at); });
  const auto page_length = static_cast<size_t>(std::max(1, settings.Page_Length));
  if (starts.size() <= page_length) return;
  const size_t first = (starts.size() - 1) / page_length * page_length;
  for (size_t line = first; line < starts.size(); ++line) {
    const size_t end = line + 1 < starts.size() ? starts[line + 1] : document.size();
    std::string_view text = std::string_view(document).substr(starts[line], end - starts[line]);
    if (text.ends_with(kLineEnd)) text.remove_suffix(kLineEnd.size());
    const bool number_line = line == first && settings.Braille_Page_Numbering &&
                             is_page_number_line(text, {}, line_width, {});
    if (!blank(text) && !number_line) return;
  }
  document.erase(starts[first]);
}

void show_braille_document(const BrailleLayoutContext& ctx) {
  if (ctx.ports.Show_Braille_Document) ctx.ports.Show_Braille_Document();
}

}  // namespace

void join_layout_lines(BrailleLayout& layout) {
  BrailleLayout& L = layout;
  L.Braille_Doc_Text.clear();
  const int32_t written = L.Out_Line;
  if (written > static_cast<int32_t>(L.Braille_Lines.size())) fail(kFailureSubscript);
  // Joined in place, each line without its trailing blanks: a long document is not copied line by
  // line on its way.
  size_t length = 0;
  for (int32_t line = 1; line < written; ++line)
    length += L.Braille_Lines[static_cast<size_t>(line)].size() + kLineEnd.size();
  L.Braille_Doc_Text.reserve(length);
  for (int32_t line = 1; line < written; ++line) {
    const std::string& text = L.Braille_Lines[static_cast<size_t>(line)];
    const size_t end = text.find_last_not_of(' ');
    L.Braille_Doc_Text.append(text, 0, end == std::string::npos ? 0 : end + 1);
    L.Braille_Doc_Text += kLineEnd;
  }
}

ui::RichText unpaginated_document(BrailleLayout& layout, bool remove_fillers) {
  drop_empty_last_page(layout.Braille_Doc_Text, layout.Settings, layout.Line_Width);
  ui::RichText content = ui::plain_rich_text(layout.Braille_Doc_Text);
  if (remove_fillers) remove_barbar_marks(content);
  resolve_colour_marks(content);
  return content;
}

void put_braille_document(const BrailleLayoutContext& ctx, bool remove_fillers) {
  // Every line has been started: no bar is translated again for this document.
  Finish_Translated_Bars(ctx);
  BrailleLayout& layout = ctx.braille_layout;
  if (remove_fillers && ctx.settings.Immediate_Translation) {
    if (write_document_pages(ctx)) {
      show_braille_document(ctx);
      return;
    }
    join_layout_lines(layout);
  }
  ui::RichText content = unpaginated_document(layout, remove_fillers);
  // The window shows the document before its pages are made too, so that a pagination that fails
  // leaves it showing the document whole.
  ctx.document.set_text(std::move(content));
  show_braille_document(ctx);
  Braille_Page_Numbering(ctx);
  show_braille_document(ctx);
}

}  // namespace vellora

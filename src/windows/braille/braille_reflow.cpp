// Braille_Edit: after a key release the caret line is kept within the line width. A page's last
// line first loses the blanks that fill it once typing has reached the width; a line longer than
// the width is broken once, the rest going on a new line indented by the music indent; then the
// pages are made again and the caret goes back to the text it was in.

#include <algorithm>
#include <string>

#include "base/failure_scope.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/line_break.h"
#include "braille/layout/page_breaks.h"
#include "windows/braille/braille_window.h"

namespace vellora {

namespace {

// The caret line's first character (S, an offset) and the end of its cells (E: the offset of its
// line end, or of the text's end, before a final page-end mark).
struct LineSpan {
  int32_t start = 0;
  int32_t end = 0;
  int32_t length() const { return end - start; }
};

LineSpan caret_line_span(const std::string& text, int32_t line_start, int32_t caret) {
  const size_t cr = text.find('\r', static_cast<size_t>(caret));
  auto end = static_cast<int32_t>(cr == std::string::npos ? text.size() : cr);
  if (end > line_start && text[static_cast<size_t>(end) - 1] == Page_End_Mark) --end;
  return {line_start, std::max(end, line_start)};
}

}  // namespace

void BrailleWindow::Braille_Edit() {
  // Without a line width and a page length the line cannot be kept within the one nor the pages
  // made again of the other: the text stays as typed.
  const std::string refused = read_page_settings();
  page_refusal_.show(ctx_.dialogs, refused);
  if (!refused.empty()) return;
  FailureScope scope("Braille_Edit");
  scope.step([&] { reflow(); });
  ui::report_failures(ctx_.dialogs, scope);
}

void BrailleWindow::reflow() {
  const int32_t width = ctx_.braille_layout.Line_Width;
  const int32_t indent = std::max<int32_t>(0, ctx_.braille_layout.Music_Indent);
  const int32_t line = caret_line();
  const PagePlace place = page_place(line);
  status_.line = place.line;
  const int32_t line_start = caret_line_start();
  LineSpan span = caret_line_span(braille_box.text(), line_start, braille_box.sel_start());
  // A selection is being made, not typed over: the text stays as it is.
  const bool selecting = braille_box.sel_length() > 0;
  // Typing has taken a page's last line past the width: its filling blanks go. Blanks typed before
  // the caret are typed, not fill: they stay. A line the caret only moves onto or along, filled to
  // the width, keeps them: moving changes no braille.
  const std::optional<PageBreak> page_end =
      page_break_after_line(braille_box.content(), static_cast<size_t>(line_start), paging());
  const int32_t caret_before = braille_box.sel_start();
  const int32_t kept =
      page_end ? std::clamp(caret_before, static_cast<int32_t>(page_end->fill_from), span.end) : span.end;
  if (!selecting && span.length() > width && kept < span.end) {
    const int32_t caret = caret_before;
    braille_box.set_sel_start(kept);
    braille_box.set_sel_length(span.end - kept);
    braille_box.set_sel_text({});
    braille_box.set_sel_start(caret > span.end ? caret - (span.end - kept) : std::min(caret, kept));
    span = caret_line_span(braille_box.text(), line_start, braille_box.sel_start());
  }
  status_.page = place.page;
  status_.position = braille_box.sel_start() - span.start + 1;
  show_status();
  // A number line is the layout's, which takes it out whole when it makes the pages: one wider than
  // the window's width (a file's, laid out wider) is never broken into pieces among the music.
  if (selecting || span.length() <= width || is_number_line(line)) return;

  const int32_t caret = braille_box.sel_start();
  ctx_.document.Brl_Caret = caret;
  const std::string cells =
      braille_box.text().substr(static_cast<size_t>(span.start), static_cast<size_t>(span.length()));
  const LineBreak cut = find_line_break(cells, width, indent);
  const int32_t at = span.start + cut.offset;
  braille_box.set_sel_start(at);
  braille_box.set_sel_length(cut.removed);
  braille_box.set_sel_text(std::string(kLineEnd) + std::string(static_cast<size_t>(indent), ' '));
  // The caret stays with the character before it: on the broken line, or in the moved text.
  const bool moved = caret > at;
  const int32_t column = moved ? indent + (caret - at - cut.removed) : caret - span.start;
  ctx_.document.Brl_Caret = moved ? at + static_cast<int32_t>(kLineEnd.size()) + column : caret;
  braille_box.set_sel_start(ctx_.document.Brl_Caret);
  // The pages made again keep the caret before the character it stood before, wherever they put it:
  // a number line may now stand between the broken line and the moved text, and the lines before
  // them move too where the pages were made at other settings or had no number lines.
  repaginate();
  const int32_t caret_line_now = caret_line();
  ctx_.document.Brl_Caret = braille_box.sel_start();
  const PagePlace now = page_place(caret_line_now);
  status_.page = now.page;
  status_.line = now.line;
  status_.position = braille_box.sel_start() - caret_line_start() + 1;
  show_status();
}

}  // namespace vellora

#include "braille/layout/document_pages.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/colour_marks.h"
#include "braille/layout/document_build.h"
#include "braille/layout/page_numbering.h"
#include "score/braille_page_sizes.h"
#include "ui/rich_text.h"

namespace vellora {

namespace {

constexpr size_t kKinds = std::size(Braille_Colour_Marks);
static_assert(kKinds == std::tuple_size_v<OpenStretches>, "a count of open stretches per kind of pair");

char closing_letter(const ColourMark& mark) { return mark_close(mark)[1]; }

// A line as the layout wrote it, without its trailing blanks, as it is joined into the text.
std::string_view joined(const std::string& line) {
  const size_t end = line.find_last_not_of(' ');
  return std::string_view(line).substr(0, end == std::string::npos ? 0 : end + 1);
}

// A line that is one paragraph of the document and leaves the pagination nothing to take out.
bool plain_line(std::string_view line) {
  return line.find_first_of(std::string_view("\r\n\x01", 3)) == std::string_view::npos;
}

bool mark_at(std::string_view text, size_t at, char letter) {
  return text[at] == kEscape && at + 1 < text.size() && text[at + 1] == letter;
}

// The line's characters (and their formats) without the pairs of one letter.
void erase_pairs(std::string& text, std::vector<ui::CharFormat>& formats, char letter) {
  if (text.find(kEscape) == std::string::npos) return;
  size_t kept = 0;
  for (size_t at = 0; at < text.size();) {
    if (mark_at(text, at, letter)) {
      at += 2;
      continue;
    }
    text[kept] = text[at];
    formats[kept] = formats[at];
    ++kept;
    ++at;
  }
  text.resize(kept);
  formats.resize(kept);
}

// The kinds of colour pair with a closing mark on the line, as each kind's resolution finds them:
// after the fillers and the kinds before it have been taken out.
uint8_t closing_kinds(std::string_view line, bool remove_fillers) {
  if (line.find(kEscape) == std::string_view::npos) return 0;
  std::string text(line);
  std::vector<ui::CharFormat> formats(text.size());
  if (remove_fillers) erase_pairs(text, formats, kBarBarLetter);
  uint8_t kinds = 0;
  for (size_t k = 0; k < kKinds; ++k) {
    const ColourMark& mark = Braille_Colour_Marks[k];
    for (size_t at = 0; at < text.size(); ++at)
      if (mark_at(text, at, closing_letter(mark))) {
        kinds |= static_cast<uint8_t>(1U << k);
        break;
      }
    erase_pairs(text, formats, mark.letter);
    erase_pairs(text, formats, closing_letter(mark));
  }
  return kinds;
}

// The text of pages written again, with their formats.
struct WrittenText {
  std::string text;
  std::vector<ui::CharFormat> formats;
};

// Writes one line: its characters coloured by the stretches open over them, the pairs taken out.
// A character lies in a stretch when one of its kind is open before it and a closing mark of the
// kind follows it anywhere in the document (closes_after: the kinds closing on a later line).
// Returns the format of the line end.
ui::CharFormat write_line(std::string_view line, bool remove_fillers, OpenStretches& open,
                          uint8_t closes_after, WrittenText& out) {
  const auto later = [&](size_t k) { return (closes_after >> k & 1U) != 0; };
  if (line.find(kEscape) == std::string_view::npos) {
    ui::CharFormat format;
    for (size_t k = 0; k < kKinds; ++k)
      if (open[k] > 0 && later(k)) format.colour = mark_colour(Braille_Colour_Marks[k]);
    out.text.append(line);
    out.formats.insert(out.formats.end(), line.size(), format);
    return format;
  }
  std::string text(line);
  std::vector<ui::CharFormat> formats(text.size());
  if (remove_fillers) erase_pairs(text, formats, kBarBarLetter);
  ui::CharFormat end;
  for (size_t k = 0; k < kKinds; ++k) {
    const ColourMark& mark = Braille_Colour_Marks[k];
    const char closing = closing_letter(mark);
    size_t last_close = 0;
    bool closes = false;
    for (size_t at = 0; at < text.size(); ++at)
      if (mark_at(text, at, closing)) {
        last_close = at;
        closes = true;
      }
    size_t kept = 0;
    for (size_t at = 0; at < text.size();) {
      if (mark_at(text, at, mark.letter)) {
        ++open[k];
        at += 2;
        continue;
      }
      if (mark_at(text, at, closing)) {
        if (open[k] > 0) --open[k];
        at += 2;
        continue;
      }
      ui::CharFormat format = formats[at];
      if (open[k] > 0 && ((closes && at < last_close) || later(k))) format.colour = mark_colour(mark);
      text[kept] = text[at];
      formats[kept] = format;
      ++kept;
      ++at;
    }
    text.resize(kept);
    formats.resize(kept);
    if (open[k] > 0 && later(k)) end.colour = mark_colour(mark);
  }
  out.text += text;
  out.formats.insert(out.formats.end(), formats.begin(), formats.end());
  return end;
}

// How the lines are cut into pages and written.
struct PageShape {
  int32_t page_length = 1;
  int32_t line_width = 0;
  int32_t lines = 0;
  bool remove_fillers = true;
  // Whether each page after the first opens with the number line the layout wrote.
  bool numbered = false;

  int32_t pages() const { return (lines + page_length - 1) / page_length; }
  int32_t first_line(int32_t page) const { return page * page_length; }
  int32_t line_count(int32_t page) const { return std::min(page_length, lines - first_line(page)); }
  // A full page ends with the page-end mark.
  bool full(int32_t page) const { return line_count(page) == page_length; }
};

// Line `index` (from 0) of the document: the layout's line index + 1.
std::string_view document_line(const BrailleLayout& layout, int32_t index) {
  return joined(layout.Braille_Lines[static_cast<size_t>(index) + 1]);
}

uint8_t page_closes(const BrailleLayout& layout, const PageShape& shape, int32_t page) {
  uint8_t kinds = 0;
  for (int32_t i = 0; i < shape.line_count(page); ++i)
    kinds |= closing_kinds(document_line(layout, shape.first_line(page) + i), shape.remove_fillers);
  return kinds;
}

// Writes a page; false when one of its lines is no plain line.
bool write_page(const BrailleLayout& layout, const PageShape& shape, int32_t page, OpenStretches& open,
                uint8_t closes_later, WrittenText& out, DocumentPage& written) {
  const int32_t first = shape.first_line(page);
  const int32_t count = shape.line_count(page);
  std::vector<uint8_t> closes_after(static_cast<size_t>(count), closes_later);
  for (int32_t i = count - 1; i > 0; --i)
    closes_after[static_cast<size_t>(i) - 1] =
        static_cast<uint8_t>(closes_after[static_cast<size_t>(i)] |
                             closing_kinds(document_line(layout, first + i), shape.remove_fillers));
  written = DocumentPage{};
  written.open = open;
  const size_t page_start = out.text.size();
  for (int32_t i = 0; i < count; ++i) {
    const std::string_view line = document_line(layout, first + i);
    if (!plain_line(line)) return false;
    written.closes |= closing_kinds(line, shape.remove_fillers);
    const size_t line_start = out.text.size();
    ui::CharFormat end =
        write_line(line, shape.remove_fillers, open, closes_after[static_cast<size_t>(i)], out);
    // The number line the layout wrote is the pages' own, as the pagination's are.
    const std::string_view written_line = std::string_view(out.text).substr(line_start);
    if (i == 0 && page > 0 && shape.numbered && !written_line.empty() && page_number_in(written_line))
      for (size_t c = line_start; c < out.text.size(); ++c) out.formats[c].paging = true;
    if (i + 1 == count && shape.full(page)) {
      // The page's last line filled to the line width, underlined, and the page-end mark.
      const size_t length = out.text.size() - line_start;
      const size_t fill = static_cast<size_t>(
          std::max<long long>(0, static_cast<long long>(shape.line_width) - static_cast<long long>(length)));
      out.text.append(fill, ' ');
      out.text += Page_End_Mark;
      ui::CharFormat padding;
      padding.paging = true;
      out.formats.insert(out.formats.end(), fill, padding);
      out.formats.emplace_back();
      const size_t underlined =
          std::min(length + fill + 1, static_cast<size_t>(std::max<int32_t>(0, shape.line_width)));
      for (size_t c = 0; c < underlined; ++c) out.formats[line_start + c].underline = true;
      written.paging_from = line_start + length - page_start;
      written.paging_bytes = fill + 1;
    }
    end.underline = false;
    out.text += kLineEnd;
    out.formats.insert(out.formats.end(), kLineEnd.size(), end);
  }
  written.bytes = out.text.size() - page_start;
  return true;
}

// The lines of the document: an empty last page (blank lines, and its number line) is no page.
int32_t document_lines(const BrailleLayout& layout, int32_t lines) {
  const int32_t page_length = std::max<int32_t>(1, layout.Settings.Page_Length);
  if (lines <= page_length) return lines;
  const int32_t first = (lines - 1) / page_length * page_length;
  for (int32_t i = first; i < lines; ++i) {
    const std::string_view text = document_line(layout, i);
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    const bool number_line = i == first && layout.Settings.Braille_Page_Numbering &&
                             is_page_number_line(text, {}, layout.Line_Width, {});
    if (!blank && !number_line) return lines;
  }
  return first;
}

size_t bytes_of(const std::vector<DocumentPage>& pages, size_t from, size_t to) {
  size_t bytes = 0;
  for (size_t p = from; p < to; ++p) bytes += pages[p].bytes;
  return bytes;
}

// Per page, the kinds closing on a later page.
std::vector<uint8_t> closes_later(const std::vector<uint8_t>& closes) {
  std::vector<uint8_t> later(closes.size(), 0);
  for (size_t p = closes.size(); p > 1; --p)
    later[p - 2] = static_cast<uint8_t>(later[p - 1] | closes[p - 1]);
  return later;
}

// The caret, an offset into the document as laid out before its pages were made, stays before the
// character it stood before, as the pagination of the whole text keeps it: the blanks and the mark
// that end a full page go in after it.
void keep_caret(BrailleDocument& document, const DocumentPages& pages) {
  size_t laid_out_bytes = 0;
  for (const DocumentPage& page : pages.pages) laid_out_bytes += page.bytes - page.paging_bytes;
  const size_t caret = std::min(static_cast<size_t>(std::max(0, document.Brl_Caret)), laid_out_bytes);
  size_t before = 0;
  size_t added = 0;
  for (const DocumentPage& page : pages.pages) {
    const size_t laid_out = page.bytes - page.paging_bytes;
    if (caret <= before + page.paging_from) break;
    added += page.paging_bytes;
    before += laid_out;
    if (caret < before) break;
  }
  document.Brl_Caret = static_cast<int32_t>(std::min<size_t>(caret + added, INT32_MAX));
}

}  // namespace

bool write_document_pages(const BrailleLayoutContext& ctx) {
  const BrailleLayout& layout = ctx.braille_layout;
  BrailleDocument& document = ctx.document;
  // The pagination reads the settings as they stand; the layout read them when it began.
  const BraillePageFields& form = ctx.settings.braille_page;
  if (form.Braille_Page_Numbering && ctx.braille_music.Translation_Idle) return false;
  const std::optional<int32_t> page_length = read_page_size(form, PageSize::Page_Length).value;
  if (page_length != layout.Settings.Page_Length) return false;
  PageShape shape;
  shape.page_length = *page_length;
  shape.line_width = layout.Line_Width;
  shape.numbered = form.Braille_Page_Numbering;
  if (layout.Out_Line > static_cast<int32_t>(layout.Braille_Lines.size())) fail(kFailureSubscript);
  shape.lines = document_lines(layout, std::max<int32_t>(0, layout.Out_Line - 1));
  const int32_t page_count = shape.pages();

  const DocumentPages& old = document.pages();
  const auto old_count = static_cast<int32_t>(old.pages.size());
  const bool reuse = old.valid && old.page_length == shape.page_length &&
                     old.line_width == shape.line_width &&
                     bytes_of(old.pages, 0, old.pages.size()) == document.text().text.size() &&
                     document.text().alignments.size() == static_cast<size_t>(old.lines) + 1;
  // The lines written anew, [first_changed, end_changed), and whether the old lines follow them.
  int32_t first_changed = 0;
  int32_t end_changed = shape.lines;
  bool old_tail = false;
  if (reuse) {
    first_changed = std::clamp(layout.Lines_Rewritten_From - 1, 0, std::min(shape.lines, old.lines));
    old_tail = old.lines == shape.lines && layout.Lines_Rewritten_To != INT32_MAX;
    if (old_tail) end_changed = std::clamp(layout.Lines_Rewritten_To - 1, first_changed, shape.lines);
  }
  int32_t first_page = first_changed / shape.page_length;
  const int32_t last_changed_page =
      end_changed > first_changed ? (end_changed - 1) / shape.page_length : first_page - 1;

  // Which kinds close on each page: the pages before the first one written again, and the old
  // pages after the last changed line, close as they did.
  std::vector<uint8_t> closes(static_cast<size_t>(page_count), 0);
  std::vector<uint8_t> old_closes(static_cast<size_t>(reuse ? old_count : 0), 0);
  for (size_t p = 0; p < old_closes.size(); ++p) old_closes[p] = old.pages[p].closes;
  for (int32_t p = 0; p < page_count; ++p) {
    const bool kept = reuse && (p < first_page || (old_tail && p > last_changed_page)) && p < old_count;
    closes[static_cast<size_t>(p)] =
        kept ? old_closes[static_cast<size_t>(p)] : page_closes(layout, shape, p);
  }
  const std::vector<uint8_t> later = closes_later(closes);
  if (reuse && first_page > 0) {
    // A page before keeps its colours only if a closing mark still follows it for every kind that
    // had one following it: else the pages from the last one closing that kind are written again.
    const std::vector<uint8_t> old_later = closes_later(old_closes);
    const auto before = static_cast<size_t>(first_page) - 1;
    const uint8_t changed = static_cast<uint8_t>(old_later[before] ^ later[before]);
    for (size_t k = 0; k < kKinds; ++k) {
      if ((changed >> k & 1U) == 0) continue;
      int32_t p = first_page - 1;
      while (p > 0 && (closes[static_cast<size_t>(p)] >> k & 1U) == 0) --p;
      first_page = std::min(first_page, p);
    }
  }
  if (!reuse) first_page = 0;

  DocumentPages made;
  made.valid = true;
  made.page_length = shape.page_length;
  made.line_width = shape.line_width;
  made.lines = shape.lines;
  made.pages.reserve(static_cast<size_t>(page_count));
  if (reuse) made.pages.assign(old.pages.begin(), old.pages.begin() + std::min(first_page, old_count));
  OpenStretches open{};
  if (reuse && first_page < old_count)
    open = old.pages[static_cast<size_t>(first_page)].open;
  else if (reuse && first_page == old_count)
    open = old.open_at_end;
  WrittenText out;
  int32_t page = first_page;
  for (; page < page_count; ++page) {
    if (old_tail && page > last_changed_page && page < old_count &&
        old.pages[static_cast<size_t>(page)].open == open)
      break;
    DocumentPage written;
    if (!write_page(layout, shape, page, open, later[static_cast<size_t>(page)], out, written)) return false;
    made.pages.push_back(written);
  }
  const bool rest_taken = page < page_count;
  if (rest_taken) {
    made.pages.insert(made.pages.end(), old.pages.begin() + page, old.pages.end());
    made.open_at_end = old.open_at_end;
  } else {
    made.open_at_end = open;
  }

  const auto new_paragraphs =
      static_cast<size_t>((rest_taken ? shape.first_line(page) : shape.lines) - shape.first_line(first_page));
  if (!reuse) {
    ui::RichText content;
    content.text = std::move(out.text);
    content.formats = std::move(out.formats);
    content.alignments.assign(new_paragraphs + 1, ui::Alignment::Left);
    document.set_text(std::move(content), std::move(made));
  } else {
    ui::StretchChange change;
    change.from = bytes_of(old.pages, 0, static_cast<size_t>(first_page));
    change.removed = bytes_of(old.pages, static_cast<size_t>(first_page),
                              static_cast<size_t>(rest_taken ? page : old_count));
    change.inserted = out.text.size();
    change.paragraph = static_cast<size_t>(shape.first_line(first_page));
    change.paragraphs_removed =
        static_cast<size_t>((rest_taken ? shape.first_line(page) : old.lines) - shape.first_line(first_page));
    change.paragraphs_inserted = new_paragraphs;
    const std::vector<ui::Alignment> alignments(new_paragraphs, ui::Alignment::Left);
    document.replace_pages(change, out.text, out.formats, alignments, std::move(made));
  }
  keep_caret(document, document.pages());
  return true;
}

}  // namespace vellora

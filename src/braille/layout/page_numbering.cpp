#include "braille/layout/page_numbering.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/document_build.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"
#include "score/braille_page_sizes.h"

namespace vellora {

namespace {

// The characters of a line that pagination changed, with their formats.
struct LineChars {
  std::string text;
  std::vector<ui::CharFormat> formats;
};

// One line of the document with the format of the line end after it. Its characters stay in the
// content being paginated until pagination changes them: a long document is then not held twice
// while its pages are made.
struct FormattedLine {
  size_t from = 0;
  size_t length = 0;
  std::unique_ptr<LineChars> changed;
  ui::CharFormat end_format;
  ui::Alignment alignment = ui::Alignment::Left;
};

// The text of the pages is written afresh, without the underlines of the pages it had.
ui::CharFormat without_underline(ui::CharFormat format) {
  format.underline = false;
  return format;
}

// ... and without the paging mark of what was the pages' own: what stays of it is text.
ui::CharFormat unpaged(ui::CharFormat format) {
  format.underline = false;
  format.paging = false;
  return format;
}

void clear_paging(std::vector<ui::CharFormat>& formats) {
  for (ui::CharFormat& format : formats) format.paging = false;
}

void set_paging(std::vector<ui::CharFormat>& formats) {
  for (ui::CharFormat& format : formats) format.paging = true;
}

std::string_view text_of(const FormattedLine& line, const ui::RichText& content) {
  if (line.changed) return line.changed->text;
  return std::string_view(content.text).substr(line.from, line.length);
}

std::span<const ui::CharFormat> formats_of(const FormattedLine& line, const ui::RichText& content) {
  if (line.changed) return line.changed->formats;
  return std::span(content.formats).subspan(line.from, line.length);
}

// The line's own characters, taken from the content the first time it changes.
LineChars& change(FormattedLine& line, const ui::RichText& content) {
  if (!line.changed) {
    line.changed = std::make_unique<LineChars>();
    line.changed->text.assign(content.text, line.from, line.length);
    line.changed->formats.reserve(line.length);
    for (size_t i = line.from; i < line.from + line.length; ++i)
      line.changed->formats.push_back(without_underline(content.formats[i]));
  }
  return *line.changed;
}

std::vector<FormattedLine> split_lines(const ui::RichText& content) {
  const std::string& text = content.text;
  std::vector<FormattedLine> lines;
  lines.reserve(static_cast<size_t>(ui::paragraph_count(text)));
  size_t from = 0;
  while (true) {
    const size_t end = std::min(text.find(kLineEnd, from), text.size());
    FormattedLine& line = lines.emplace_back();
    line.from = from;
    line.length = end - from;
    if (end == text.size()) break;
    line.end_format = without_underline(content.formats[end]);
    from = end + kLineEnd.size();
  }
  for (size_t p = 0; p < lines.size() && p < content.alignments.size(); ++p)
    lines[p].alignment = content.alignments[p];
  return lines;
}

ui::RichText join_lines(const std::vector<FormattedLine>& lines, const ui::RichText& source) {
  size_t length = lines.empty() ? 0 : (lines.size() - 1) * kLineEnd.size();
  for (const FormattedLine& line : lines) length += text_of(line, source).size();
  ui::RichText content;
  content.text.reserve(length);
  content.formats.reserve(length);
  content.alignments.clear();
  content.alignments.reserve(lines.size());
  for (size_t p = 0; p < lines.size(); ++p) {
    const FormattedLine& line = lines[p];
    if (p > 0) {
      content.text += kLineEnd;
      content.formats.insert(content.formats.end(), kLineEnd.size(), lines[p - 1].end_format);
    }
    content.text += text_of(line, source);
    if (line.changed) {
      content.formats.insert(content.formats.end(), line.changed->formats.begin(),
                             line.changed->formats.end());
    } else {
      for (size_t i = line.from; i < line.from + line.length; ++i)
        content.formats.push_back(unpaged(source.formats[i]));
    }
    content.alignments.push_back(line.alignment);
  }
  ui::normalise(content);
  return content;
}

// How wide a number line is written for a page number of `number_size` characters: as wide as the
// line, or, where the number and the blank before it do not fit, as wide as they are. The blank
// always stands before the number: by it the pages made again tell the number line from a line
// that opens with a number sign, and by the line's width they find it wherever its page now falls.
long long number_line_width(int32_t line_width, size_t number_size) {
  if (number_size == 0) return line_width;
  return std::max(static_cast<long long>(line_width), static_cast<long long>(number_size) + 1);
}

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool is_upper_digits(std::string_view text, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (text[i] < 'A' || text[i] > 'J') return false;
  return true;
}

// The caret as a place in the lines being paginated: its line, and the characters before it there
// (one more than the line's characters between the CR and the LF of its line end). Pagination
// takes characters out and puts others in; the caret stays before the character it stood before,
// or where a character pagination took out stood.
struct CaretPlace {
  size_t line = 0;
  size_t column = 0;
};

CaretPlace caret_place(const std::vector<FormattedLine>& lines, int32_t caret) {
  const auto at = static_cast<size_t>(std::max(0, caret));
  size_t p = 0;
  while (p + 1 < lines.size() && at >= lines[p + 1].from) ++p;
  const size_t in_line_end = p + 1 < lines.size() ? 1 : 0;
  return {p, std::min(at - std::min(at, lines[p].from), lines[p].length + in_line_end)};
}

int32_t caret_offset(const std::vector<FormattedLine>& lines, const ui::RichText& content, CaretPlace place) {
  size_t offset = 0;
  for (size_t p = 0; p < place.line; ++p) offset += text_of(lines[p], content).size() + kLineEnd.size();
  return static_cast<int32_t>(std::min<size_t>(offset + place.column, INT32_MAX));
}

// Takes the page-end marks out of a line, each with the blanks that fill the line before it.
void remove_marks(LineChars& chars, CaretPlace& caret, bool caret_here) {
  for (size_t at = chars.text.find(Page_End_Mark); at != std::string::npos;
       at = chars.text.find(Page_End_Mark, at)) {
    const size_t from = fill_start(chars.text, chars.formats, 0, at);
    chars.text.erase(from, at + 1 - from);
    chars.formats.erase(chars.formats.begin() + static_cast<long>(from),
                        chars.formats.begin() + static_cast<long>(at) + 1);
    if (caret_here && caret.column > from)
      caret.column = caret.column > at ? caret.column - (at + 1 - from) : from;
    at = from;
  }
  clear_paging(chars.formats);
}

// Takes out the page-end marks, the blanks that fill each page's last line and the number line
// after each; returns the print page indicators that stood at the left of the number lines, in
// page order.
std::vector<std::string> remove_pagination(std::vector<FormattedLine>& lines, const ui::RichText& content,
                                           const PaginationSettings& settings, CaretPlace& caret) {
  std::vector<std::string> print_pages;
  int32_t page = 1;
  for (size_t p = 0; p < lines.size(); ++p) {
    FormattedLine& line = lines[p];
    if (text_of(line, content).find(Page_End_Mark) == std::string_view::npos) continue;
    remove_marks(change(line, content), caret, caret.line == p);
    ++page;
    if (!settings.Braille_Page_Numbering || p + 1 >= lines.size()) continue;
    const std::string_view next = text_of(lines[p + 1], content);
    // The empty line after a final line end is no number line.
    if ((next.empty() && p + 2 == lines.size()) ||
        !is_page_number_line(next, formats_of(lines[p + 1], content), settings.Line_Width,
                             braille_page_number(page, settings)))
      continue;
    if (settings.Print_Page_Numbering) print_pages.emplace_back(next.substr(0, next.find(' ')));
    if (caret.line == p + 1 && p + 2 == lines.size())
      caret = {p, text_of(line, content).size()};
    else if (caret.line == p + 1)
      caret.column = 0;
    else if (caret.line > p + 1)
      --caret.line;
    if (p + 2 < lines.size()) {
      lines.erase(lines.begin() + static_cast<long>(p) + 1);
    } else {
      // The number line ends the text: the line end before it goes with it.
      line.end_format = lines[p + 1].end_format;
      lines.pop_back();
    }
  }
  return print_pages;
}

}  // namespace

size_t fill_start(std::string_view text, std::span<const ui::CharFormat> formats, size_t line_start,
                  size_t mark) {
  size_t from = mark;
  while (from > line_start && text[from - 1] == ' ' && from - 1 < formats.size() && formats[from - 1].paging)
    --from;
  return from;
}

void mark_pagination(ui::RichText& content, const PaginationSettings& settings) {
  ui::normalise(content);
  const std::string_view text = content.text;
  const auto line_end = [&text](size_t from) { return std::min(text.find(kLineEnd, from), text.size()); };
  int32_t page = 1;
  for (size_t mark = text.find(Page_End_Mark); mark != std::string_view::npos;
       mark = text.find(Page_End_Mark, mark + 1)) {
    const size_t end = line_end(mark);
    if (end != mark + 1) continue;  // a mark inside its line ends no page
    ++page;
    const size_t line_start = mark == 0 ? 0 : text.rfind(kLineEnd, mark - 1);
    const size_t start = line_start == std::string_view::npos || mark == 0 ? 0 : line_start + kLineEnd.size();
    for (size_t at = mark; at > start && text[at - 1] == ' '; --at) content.formats[at - 1].paging = true;
    if (!settings.Braille_Page_Numbering || end == text.size()) continue;
    // The line after the mark is the file's number line when it has the form of one and is
    // right-aligned to the width the page's last line was padded to, or to the width in force, or
    // carries the page's number.
    const size_t next = end + kLineEnd.size();
    const std::string_view line = text.substr(next, line_end(next) - next);
    const std::optional<std::string_view> number = page_number_in(line);
    if (!number || line.empty()) continue;
    if (line.size() == mark - start ||
        is_page_number_line(line, {}, settings.Line_Width, braille_page_number(page, settings)))
      for (size_t at = next; at < next + line.size(); ++at) content.formats[at].paging = true;
  }
}

std::string braille_page_number(int32_t page, const PaginationSettings& settings) {
  if (page < settings.First_Page_To_Number) return {};
  return literary_number_text(static_cast<long long>(page) + settings.Start_Page_Number - 1);
}

std::optional<std::string_view> page_number_in(std::string_view line) {
  if (is_blank(line)) return std::string_view();
  // The page number at the right end: "#" and upper-cell digits after a blank.
  const size_t sign = line.rfind('#');
  if (sign == std::string_view::npos || sign == 0 || line[sign - 1] != ' ' ||
      !is_upper_digits(line, sign + 1, line.size()))
    return std::nullopt;
  const std::string_view number = line.substr(sign);
  const std::string_view left = line.substr(0, sign);
  const size_t first = left.find_first_not_of(' ');
  if (first == std::string_view::npos) return number;
  // A print page indicator: its letter ("a", advanced page by page), "#" and upper-cell digits, at
  // the very start.
  const size_t end = left.find(' ');
  if (first == 0 && left[0] >= 'a' && end >= 3 && left[1] == '#' && is_upper_digits(left, 2, end) &&
      is_blank(left.substr(end)))
    return number;
  return std::nullopt;
}

bool is_page_number_line(std::string_view line, std::span<const ui::CharFormat> formats, int32_t line_width,
                         std::string_view page_number) {
  const std::optional<std::string_view> number = page_number_in(line);
  if (!number) return false;
  const bool paged =
      !line.empty() && formats.size() == line.size() &&
      std::all_of(formats.begin(), formats.end(), [](const ui::CharFormat& f) { return f.paging; });
  return paged || static_cast<long long>(line.size()) == number_line_width(line_width, number->size()) ||
         *number == page_number;
}

void paginate(ui::RichText& content, const PaginationSettings& settings, int32_t& Brl_Caret) {
  ui::normalise(content);
  std::vector<FormattedLine> lines = split_lines(content);
  CaretPlace place = caret_place(lines, Brl_Caret);
  const std::vector<std::string> print_pages = remove_pagination(lines, content, settings, place);

  const int32_t page_length = std::max<int32_t>(1, settings.Page_Length);
  const bool numbers = settings.Braille_Page_Numbering && settings.Translation_Idle;
  // A number line is the first of its page's lines: on pages of one line every number line would
  // end a page of its own and call for another, without end.
  if (numbers && page_length < 2) fail(kFailureOverflow, "a page of one line has no room after its number");
  size_t next_print_page = 0;
  int32_t page = 1;
  for (size_t last = static_cast<size_t>(page_length) - 1; last + 1 < lines.size();
       last += static_cast<size_t>(page_length)) {
    FormattedLine& line = lines[last];
    LineChars& chars = change(line, content);
    clear_paging(chars.formats);
    ++page;
    const auto length = static_cast<int32_t>(chars.text.size());
    const int32_t fill = std::max(0, settings.Line_Width - length);
    // The fill and the mark go after the line's last character: a caret at the line's end stays
    // before them, with the text it follows.
    chars.text += spaces(fill) + Page_End_Mark;
    ui::CharFormat padding;
    padding.paging = true;
    chars.formats.insert(chars.formats.end(), static_cast<size_t>(fill), padding);
    chars.formats.emplace_back();
    if (place.line == last && place.column > static_cast<size_t>(length))
      place.column += static_cast<size_t>(fill) + 1;
    const size_t underlined =
        std::min(chars.formats.size(), static_cast<size_t>(std::max(0, settings.Line_Width)));
    for (size_t i = 0; i < underlined; ++i) chars.formats[i].underline = true;
    // A page that ends the document opens none after it: a number line would stand alone on a
    // page of its own, and an embosser would feed a sheet for it.
    const bool ends_document = last + 2 == lines.size() && text_of(lines.back(), content).empty();
    // During a translation the layout has written the next page's number line itself: it is the
    // pages' own as a number line written here is.
    if (settings.Braille_Page_Numbering && !settings.Translation_Idle &&
        page_number_in(text_of(lines[last + 1], content)) && !text_of(lines[last + 1], content).empty())
      set_paging(change(lines[last + 1], content).formats);
    if (numbers && !ends_document) {
      const std::string number = braille_page_number(page, settings);
      FormattedLine number_line;
      number_line.changed = std::make_unique<LineChars>();
      std::string& number_text = number_line.changed->text;
      number_text = spaces(number_line_width(settings.Line_Width, number.size()) -
                           static_cast<long long>(number.size())) +
                    number;
      if (settings.Print_Page_Numbering && next_print_page < print_pages.size()) {
        const std::string& print_page = print_pages[next_print_page++];
        number_text.replace(0, std::min(print_page.size(), number_text.size()), print_page, 0,
                            std::min(print_page.size(), number_text.size()));
      }
      ui::CharFormat paged;
      paged.paging = true;
      number_line.changed->formats.assign(number_text.size(), paged);
      number_line.end_format = line.end_format;
      number_line.alignment = line.alignment;
      lines.insert(lines.begin() + static_cast<long>(last) + 1, std::move(number_line));
      if (place.line > last) ++place.line;
    }
  }
  Brl_Caret = caret_offset(lines, content, place);
  content = join_lines(lines, content);
}

PaginationSettings pagination_settings(const BraillePageFields& form, int32_t page_length,
                                       int32_t line_width) {
  PaginationSettings paging;
  paging.Page_Length = page_length;
  paging.Line_Width = line_width;
  paging.Braille_Page_Numbering = form.Braille_Page_Numbering;
  paging.Print_Page_Numbering = form.Print_Page_Numbering;
  paging.Start_Page_Number = layout_field_number(form.Start_Page_Number);
  paging.First_Page_To_Number = layout_field_number(form.First_Page_To_Number);
  return paging;
}

void Braille_Page_Numbering(const BrailleLayoutContext& ctx) {
  const BraillePageFields& form = ctx.settings.braille_page;
  // A page length the fields refuse leaves the pages as they are: the build and the braille window,
  // which ask for the pages, have refused it in their own words.
  const std::optional<int32_t> page_length = read_page_size(form, PageSize::Page_Length).value;
  if (!page_length) return;
  PaginationSettings paging = pagination_settings(form, *page_length, ctx.braille_layout.Line_Width);
  paging.Translation_Idle = ctx.braille_music.Translation_Idle;
  BrailleDocument& document = ctx.document;
  paginate(document.text_to_change(), paging, document.Brl_Caret);
}

}  // namespace vellora

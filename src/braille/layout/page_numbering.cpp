#include "braille/layout/page_numbering.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/document_build.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"

namespace vellora {

namespace {

// One line of the document with the formats of its characters and of the line end after it.
struct FormattedLine {
  std::string text;
  std::vector<ui::CharFormat> formats;
  ui::CharFormat end_format;
  ui::Alignment alignment = ui::Alignment::Left;
};

std::vector<FormattedLine> split_lines(const ui::RichText& content) {
  std::vector<FormattedLine> lines(1);
  const std::string& text = content.text;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, kLineEnd.size(), kLineEnd) == 0) {
      lines.back().end_format = content.formats[i];
      lines.emplace_back();
      ++i;
      continue;
    }
    lines.back().text += text[i];
    lines.back().formats.push_back(content.formats[i]);
  }
  for (size_t p = 0; p < lines.size() && p < content.alignments.size(); ++p)
    lines[p].alignment = content.alignments[p];
  return lines;
}

ui::RichText join_lines(const std::vector<FormattedLine>& lines) {
  ui::RichText content;
  content.alignments.clear();
  for (size_t p = 0; p < lines.size(); ++p) {
    if (p > 0) {
      content.text += kLineEnd;
      content.formats.insert(content.formats.end(), kLineEnd.size(), lines[p - 1].end_format);
    }
    content.text += lines[p].text;
    content.formats.insert(content.formats.end(), lines[p].formats.begin(), lines[p].formats.end());
    content.alignments.push_back(lines[p].alignment);
  }
  ui::normalise(content);
  return content;
}

bool is_blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool is_upper_digits(const std::string& text, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (text[i] < 'A' || text[i] > 'J') return false;
  return true;
}

// Takes out the page-end marks and the number line after each; returns the print page
// indicators that stood at the left of the number lines, in page order.
std::vector<std::string> remove_pagination(std::vector<FormattedLine>& lines,
                                           const PaginationSettings& settings) {
  std::vector<std::string> print_pages;
  for (size_t p = 0; p < lines.size(); ++p) {
    FormattedLine& line = lines[p];
    if (line.text.find(Page_End_Mark) == std::string::npos) continue;
    for (size_t at = line.text.find(Page_End_Mark); at != std::string::npos;
         at = line.text.find(Page_End_Mark, at)) {
      line.text.erase(at, 1);
      line.formats.erase(line.formats.begin() + static_cast<long>(at));
    }
    if (!settings.Braille_Page_Numbering || p + 1 >= lines.size()) continue;
    const std::string& next = lines[p + 1].text;
    // The empty line after a final line end is no number line.
    if (!is_page_number_line(next, settings.Line_Width) || (next.empty() && p + 2 == lines.size())) continue;
    if (settings.Print_Page_Numbering) print_pages.push_back(next.substr(0, next.find(' ')));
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

// Characters of the lines from..to-1 with their line ends.
int32_t length_of_lines(const std::vector<FormattedLine>& lines, size_t from, size_t to) {
  int32_t length = 0;
  for (size_t p = from; p < to; ++p) length += static_cast<int32_t>(lines[p].text.size() + kLineEnd.size());
  return length;
}

}  // namespace

bool is_page_number_line(const std::string& line, int32_t line_width) {
  if (is_blank(line)) return true;
  if (static_cast<int32_t>(line.size()) != line_width) return false;
  // The page number at the right end: "#" and upper-cell digits after a blank.
  const size_t sign = line.rfind('#');
  if (sign == std::string::npos || sign == 0 || line[sign - 1] != ' ' ||
      !is_upper_digits(line, sign + 1, line.size()))
    return false;
  const std::string left = line.substr(0, sign);
  const size_t first = left.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  // A print page indicator: its letter ("a", advanced page by page), "#" and upper-cell digits, at
  // the very start.
  const size_t end = left.find(' ');
  return first == 0 && left[0] >= 'a' && end >= 3 && left[1] == '#' && is_upper_digits(left, 2, end) &&
         is_blank(left.substr(end));
}

void paginate(ui::RichText& content, const PaginationSettings& settings, CaretKeeper caret) {
  ui::normalise(content);
  std::vector<FormattedLine> lines = split_lines(content);
  const std::vector<std::string> print_pages = remove_pagination(lines, settings);
  for (FormattedLine& line : lines) {
    for (ui::CharFormat& format : line.formats) format.underline = false;
    line.end_format.underline = false;
  }

  const int32_t page_length = std::max<int32_t>(1, settings.Page_Length);
  const bool numbers = settings.Braille_Page_Numbering && settings.Translation_Idle;
  // A number line is the first of its page's lines: on pages of one line every number line would
  // end a page of its own and call for another, without end.
  if (numbers && page_length < 2) fail(kFailureOverflow, "a page of one line has no room after its number");
  size_t next_print_page = 0;
  int32_t page = 1;
  // Offset of line `last` in the text as paginated so far.
  int32_t line_offset = 0;
  size_t counted = 0;
  for (size_t last = static_cast<size_t>(page_length) - 1; last + 1 < lines.size();
       last += static_cast<size_t>(page_length)) {
    line_offset += length_of_lines(lines, counted, last);
    counted = last;
    FormattedLine& line = lines[last];
    ++page;
    const auto length = static_cast<int32_t>(line.text.size());
    const int32_t fill = std::max(0, settings.Line_Width - length);
    line.text += spaces(fill) + Page_End_Mark;
    line.formats.insert(line.formats.end(), static_cast<size_t>(fill) + 1, ui::CharFormat{});
    const size_t underlined =
        std::min(line.formats.size(), static_cast<size_t>(std::max(0, settings.Line_Width)));
    for (size_t i = 0; i < underlined; ++i) line.formats[i].underline = true;
    // A page that ends the document opens none after it: a number line would stand alone on a
    // page of its own, and an embosser would feed a sheet for it.
    const bool ends_document = last + 2 == lines.size() && lines.back().text.empty();
    if (numbers && !ends_document) {
      const std::string number = page < settings.First_Page_To_Number
                                     ? std::string()
                                     : literary_number_text(page + settings.Start_Page_Number - 1LL);
      FormattedLine number_line;
      number_line.text = spaces(settings.Line_Width - static_cast<long long>(number.size())) + number;
      if (settings.Print_Page_Numbering && next_print_page < print_pages.size()) {
        const std::string& print_page = print_pages[next_print_page++];
        number_line.text.replace(0, std::min(print_page.size(), number_line.text.size()), print_page, 0,
                                 std::min(print_page.size(), number_line.text.size()));
      }
      number_line.formats.assign(number_line.text.size(), ui::CharFormat{});
      number_line.end_format = line.end_format;
      number_line.alignment = line.alignment;
      lines.insert(lines.begin() + static_cast<long>(last) + 1, std::move(number_line));
    }
    if (caret.Brl_Caret > line_offset && caret.Brl_Caret <= line_offset + length + fill) {
      if (caret.Arrow_Key_Moved)
        caret.Arrow_Key_Moved = false;
      else
        caret.Brl_Caret = line_offset + length + fill + 3;
    }
  }
  content = join_lines(lines);
}

void Braille_Page_Numbering(const BrailleLayoutContext& ctx) {
  const LayoutSettings settings = read_layout_settings(ctx);
  PaginationSettings paging;
  paging.Page_Length = settings.Page_Length;
  paging.Line_Width = ctx.braille_layout.Line_Width;
  paging.Braille_Page_Numbering = settings.Braille_Page_Numbering;
  paging.Print_Page_Numbering = settings.Print_Page_Numbering;
  paging.Start_Page_Number = settings.Start_Page_Number;
  paging.First_Page_To_Number = settings.First_Page_To_Number;
  paging.Translation_Idle = ctx.braille_music.Translation_Idle;
  BrailleDocument& document = ctx.document;
  paginate(document.text, paging, CaretKeeper{document.Brl_Caret, document.Arrow_Key_Moved});
}

}  // namespace vellora

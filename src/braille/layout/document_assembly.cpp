#include "braille/layout/document_assembly.h"

#include <algorithm>
#include <string>
#include <vector>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/document_output.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"

namespace vellora {

namespace {

bool print_system_start(const std::string& line) {
  return line.find("L#") != std::string::npos && line.find("B#") != std::string::npos;
}

bool centred_print_page(const std::string& line) {
  return line.find(std::string(" ") + kDot5 + "3#") != std::string::npos;
}

bool section_break(const std::string& line) { return line == std::string(1, Section_Break_Line); }

class Assembly {
 public:
  explicit Assembly(const BrailleLayoutContext& ctx)
      : layout_(ctx.braille_layout),
        settings_(ctx.braille_layout.Settings),
        page_lines_(layout_.Page_Length_Start) {}

  void run() {
    BrailleLayout& L = layout_;
    const LayoutSettings& S = settings_;
    L.Braille_Doc_Text.clear();
    L.Print_Page_Text.clear();
    if (S.Braille_Page_Numbering && S.First_Page_To_Number == 1) {
      const std::string number = literary_number_text(S.Start_Page_Number);
      write(spaces(L.Line_Width - static_cast<long long>(number.size())) + number);
      page_line_count_ = 1;
    }
    page_count_ = 1;
    layout_measure_ = L.Braille_Line_Measure;
    L.Braille_Line_Measure.assign(2, 0);
    const auto capacity = static_cast<int32_t>(L.Braille_Lines.size()) - 1;
    for (L.Out_Line = 1; L.Out_Line <= capacity; ++L.Out_Line) {
      if (S.Show_Lyrics) lyric_line();
      music_line(capacity);
      map_line_measure();
    }
  }

 private:
  // A fresh page holds only its number line, or nothing without page numbering.
  int32_t fresh_page_count() const { return settings_.Braille_Page_Numbering ? 1 : 0; }

  void write(const std::string& line) { layout_.Braille_Doc_Text += line + std::string(kLineEnd); }

  void fill_page() {
    for (int32_t i = page_line_count_; i < page_lines_; ++i) write({});
  }

  // What follows must begin a page: the rest of this one stays empty. A page that holds nothing
  // yet is kept, for a fresh page would do no better and this one would hold only its number.
  void start_next_page() {
    if (page_line_count_ <= fresh_page_count()) return;
    fill_page();
    page_end();
  }

  // The words stand above their music on one page: a block that does not leave room for its
  // music line after it opens the next page, unless this page holds nothing yet, where a fresh page
  // would do no better. A block longer than a page runs on over the pages it needs.
  void lyric_line() {
    BrailleLayout& L = layout_;
    const std::string lyric = trimmed_right(L.Lyric_Lines[static_cast<size_t>(L.Out_Line)]);
    if (lyric.empty()) return;
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
      const size_t end = lyric.find(kLineEnd, start);
      lines.push_back(lyric.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + kLineEnd.size();
    }
    const auto block = static_cast<int32_t>(lines.size());
    if (page_line_count_ + block + 1 > page_lines_) start_next_page();
    // Each line carries its own pair of marks, so that a number line between them keeps no colour.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (page_line_count_ == page_lines_) page_end();
      write((i == 0 ? spaces(L.Lyric_Indent) : std::string()) + mark_open(Mark_Lyric) + lines[i] +
            mark_close(Mark_Lyric));
      ++page_line_count_;
    }
    map_line_measure();
    if (page_line_count_ == page_lines_) page_end();
  }

  void music_line(int32_t capacity) {
    BrailleLayout& L = layout_;
    const std::string& line = L.Braille_Lines[static_cast<size_t>(L.Out_Line)];
    if (line.empty()) return;
    if (print_system_start(line)) {
      // A print system is kept on one page when it fits on one.
      int32_t next = L.Out_Line + 1;
      while (next <= capacity && !section_break(L.Braille_Lines[static_cast<size_t>(next)]) &&
             !print_system_start(L.Braille_Lines[static_cast<size_t>(next)]))
        ++next;
      if (page_line_count_ + (next - L.Out_Line) > page_lines_) start_next_page();
    } else if (centred_print_page(line)) {
      for (int32_t next = L.Out_Line + 2; next <= capacity; ++next) {
        const std::string& ahead = L.Braille_Lines[static_cast<size_t>(next)];
        if (section_break(ahead)) {
          start_next_page();
          break;
        }
        if (print_system_start(ahead)) {
          if (page_line_count_ + (next - L.Out_Line) > page_lines_) start_next_page();
          break;
        }
      }
    }
    if (line.front() == Centre_Line) {
      L.Print_Page_Text = line.substr(1);
    } else if (page_count_ > 1 && page_line_count_ == fresh_page_count() &&
               line.find_first_not_of(' ') == std::string::npos) {
      // A blank line that parts two paragraphs, or ends the last, does not open a page: a page
      // would otherwise begin with nothing, or hold nothing but its number.
    } else if (section_break(line)) {
      if (page_line_count_ > fresh_page_count()) {
        fill_page();
        L.Print_Page_Text.clear();
        page_line_count_ = page_lines_;
      }
    } else {
      write(trimmed_right(line));
      ++page_line_count_;
      // The line takes its measure before a page end puts a number line after it.
      map_line_measure();
    }
    if (page_line_count_ == page_lines_) page_end();
  }

  void page_end() {
    const BrailleLayout& L = layout_;
    const LayoutSettings& S = settings_;
    page_line_count_ = 0;
    ++page_count_;
    const std::string number = literary_number_text(page_count_ + S.Start_Page_Number - 1LL);
    if (!S.Braille_Page_Numbering) return;
    page_line_count_ = 1;
    if (page_count_ < S.First_Page_To_Number) {
      write(spaces(L.Line_Width));
    } else if (S.Print_Page_Numbering && S.Print_Page_System_Marking) {
      std::string& print_page = layout_.Print_Page_Text;
      write(print_page +
            spaces(L.Line_Width - static_cast<long long>(number.size()) -
                   static_cast<long long>(print_page.size())) +
            number);
      if (!print_page.empty()) ++print_page[0];
    } else {
      write(spaces(L.Line_Width - static_cast<long long>(number.size())) + number);
    }
  }

  // The document line just written takes the measure of the layout line in hand, unless an earlier
  // layout line gave it one; lines that no layout line produced take the measure before them.
  void map_line_measure() {
    std::vector<int32_t>& measure = layout_.Braille_Line_Measure;
    const int32_t line = page_line_count_ + page_lines_ * (page_count_ - 1);
    if (line < 0) return;
    if (static_cast<size_t>(line) >= measure.size()) {
      measure.resize(static_cast<size_t>(line) + 1, measure.back());
      measure.back() = 0;
    }
    const auto out = static_cast<size_t>(layout_.Out_Line);
    if (measure[static_cast<size_t>(line)] == 0)
      measure[static_cast<size_t>(line)] = out < layout_measure_.size() ? layout_measure_[out] : 0;
  }

  BrailleLayout& layout_;
  const LayoutSettings& settings_;
  const int32_t page_lines_;
  int32_t page_count_ = 1;
  int32_t page_line_count_ = 0;
  std::vector<int32_t> layout_measure_;
};

}  // namespace

void Assemble_Document(const BrailleLayoutContext& ctx) { Assembly(ctx).run(); }

void Put_Document(const BrailleLayoutContext& ctx) {
  ctx.braille_layout.Page_Length = ctx.braille_layout.Settings.Page_Length;
  put_braille_document(ctx, false);
}

}  // namespace vellora

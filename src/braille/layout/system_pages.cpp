// Writing the braille systems into pages: measure numbers and print marks in the margin or on
// free lines, rehearsal lines, the music line of every sounding stave and the continuations of
// divided measures, systems kept whole on a page, braille page-number lines, and the measure of
// every line in Braille_Line_Measure.

#include <algorithm>
#include <string>

#include "braille/layout/bar_bar_work.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/document_output.h"
#include "braille/layout/fitted_text.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"

namespace vellora {

void BarBarWork::system_start() {
  BrailleLayout& L = layout_;
  const long long r = static_cast<long long>(L.Number_In) - settings_.Start_Bar_Number + 1;
  rehearsal_line_text_.clear();
  const size_t key = rehearsal_text_.find("|" + std::to_string(r) + "|");
  if (key != std::string::npos) {
    const size_t open = rehearsal_text_.find(mark_open(Mark_Rehearsal), key);
    const size_t close =
        open == std::string::npos ? open : rehearsal_text_.find(mark_close(Mark_Rehearsal), open);
    if (close != std::string::npos) {
      rehearsal_line_text_ = rehearsal_text_.substr(open, close + 2 - open) + " ";
      rehearsal_text_.erase(0, close + 2);
    }
  }
  const Table<PrintMark, 1>& marks = ctx_.braille_music.PrintMarkTable;
  if (marks.contains(r)) {
    const PrintMark& mark = marks(r);
    if (mark.System > 0) system_mark_letters_ = upper_cell_digits(mark.System);
    if (mark.Page > 0) {
      page_mark_letters_ = upper_cell_digits(settings_.Print_Start_Page - 1LL + mark.Page);
      print_page_indicator_ = "a#" + page_mark_letters_;
    }
  }
}

void BarBarWork::write_line(const std::string& text) {
  line_at(layout_.Out_Line) = text;
  ++layout_.Out_Line;
  page_end_if_full();
}

void BarBarWork::write_text_lines(long long indent, const std::string& text) {
  for (const std::string& line : fitted_text_lines(text, indent, layout_.Line_Width)) write_line(line);
}

void BarBarWork::page_end_if_full() {
  if (layout_.Out_Line > layout_.Page_Length) page_end();
}

// Blanks the rest of the page and begins the next one when the lines needed do not fit on it;
// a system as long as a page or longer is not moved, nor one that a fresh page would not hold
// either.
void BarBarWork::keep_on_page(int lines_needed) {
  BrailleLayout& L = layout_;
  if (system_lines_ >= page_length_0_ || L.Out_Line == page_top_ ||
      L.Out_Line + lines_needed <= L.Page_Length)
    return;
  for (int32_t i = L.Out_Line; i <= L.Page_Length; ++i) line_at(i) = " ";
  L.Out_Line = L.Page_Length + 1;
  page_end();
}

void BarBarWork::write_system() {
  const LayoutSettings& S = settings_;
  BrailleLayout& L = layout_;
  int second = last_sounding_;
  for (int s = first_sounding_ + 1; s < staves_; ++s)
    if (sounding(s)) {
      second = s;
      break;
    }
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    const auto i = static_cast<size_t>(s);
    // The measure number right-aligned to the digits of the highest one.
    std::string& number = L.Number_Letters;
    const bool dotted = !number.empty() && number.back() == kDot3;
    if (dotted) number.pop_back();
    if (static_cast<int>(number.size()) < measure_digits_)
      number = spaces(measure_digits_ - static_cast<long long>(number.size())) + number;
    if (dotted) number += kDot3;

    if (S.Print_Page_System_Marking && S.Show_Measure_Number && !S.Measure_On_Free_Line && s == second &&
        second != first_sounding_) {
      write_line(spaces(L.Music_Indent - static_cast<long long>(system_mark_letters_.size())) +
                 system_mark_letters_ + parallel_out_[i]);
      system_mark_letters_.clear();
    } else if (s == first_sounding_) {
      write_first_stave(s);
    } else {
      write_line(spaces(L.Music_Indent) + parallel_out_[i]);
    }
    for (const std::string& continuation : continuations_[i])
      if (!continuation.empty())
        write_line(spaces(L.Music_Indent + 2LL) + mark_open(Mark_Reference) + continuation +
                   mark_close(Mark_Reference));
    continuations_[i].clear();
    next_measure_number();
    continuation_count_ = 0;
  }
  // The blank line between parallels does not open a page.
  if (S.Line_Between_Parallels && L.Out_Line != page_top_) {
    line_at(L.Out_Line) = " ";
    ++L.Out_Line;
  }
  page_end_if_full();
  record_line_measures();
}

void BarBarWork::write_first_stave(int s) {
  const LayoutSettings& S = settings_;
  BrailleLayout& L = layout_;
  const bool free_line = S.Measure_On_Free_Line;
  keep_on_page(system_lines_ - 1 + continuation_count_);
  if (!rehearsal_line_text_.empty() && !(S.Show_Measure_Number && free_line)) {
    keep_on_page(system_lines_);
    write_text_lines(L.Music_Indent, rehearsal_line_text_);
    rehearsal_line_text_.clear();
  }
  auto centred_page_line = [&] {
    write_line(spaces(static_cast<long long>(L.Line_Width / 2.0 - page_mark_letters_.size() / 2.0 - 1)) +
               kDot5 + "3#" + trimmed_left(page_mark_letters_));
    page_mark_letters_.clear();
  };
  if (S.Print_Page_System_Marking && S.Show_Measure_Number && !free_line && !page_mark_letters_.empty()) {
    keep_on_page(system_lines_);
    centred_page_line();
  }
  if (free_line) {
    const int name_room = S.Show_Staff_Name ? S.Stave_Name_Width + 3 : 0;
    const long long indent = L.Music_Indent + name_room + 2LL;
    const std::string number = trimmed_left(L.Number_Letters);
    std::string marks;
    bool written = true;
    if (S.Print_Page_System_Marking) {
      if (!page_mark_letters_.empty()) centred_page_line();
      if (!system_mark_letters_.empty()) {
        marks = "L#" + trimmed_left(system_mark_letters_) + "1 " + "B#" + number;
        system_mark_letters_.clear();
      } else if (!S.Single_Line_Style) {
        marks = "B#" + number;
      } else {
        written = false;
      }
    } else {
      marks = "#" + number;
    }
    if (written) {
      // The rehearsal mark shares the free line when both fit on it, else it goes before it.
      if (!rehearsal_line_text_.empty() &&
          indent + visible_cells(rehearsal_line_text_ + marks) > static_cast<long long>(L.Line_Width)) {
        write_text_lines(indent, rehearsal_line_text_);
        rehearsal_line_text_.clear();
      }
      // A page may end after the free line as after any other.
      write_line(spaces(indent) + rehearsal_line_text_ + marks);
      rehearsal_line_text_.clear();
    }
  }
  if (!S.Show_Measure_Number || free_line) L.Number_Letters.clear();
  write_line(L.Number_Letters + spaces(L.Music_Indent - static_cast<long long>(L.Number_Letters.size())) +
             parallel_out_[static_cast<size_t>(s)]);
}

void BarBarWork::next_measure_number() {
  BrailleLayout& L = layout_;
  L.Number_Letters =
      upper_cell_digits(static_cast<long long>(L.Number_In) +
                        bar_number_offset(score_, 1LL - settings_.Start_Bar_Number + L.Number_In));
}

void BarBarWork::page_end() {
  const LayoutSettings& S = settings_;
  BrailleLayout& L = layout_;
  L.Page_Length += L.Page_Length_Start;
  const auto size =
      static_cast<size_t>(std::max<int32_t>(L.Page_Length + L.Page_Length_Start, L.Out_Line)) + 1;
  L.Braille_Lines.resize(size);
  L.Lyric_Lines.resize(size);
  page_top_ = L.Out_Line;
  if (!S.Braille_Page_Numbering) return;
  ++braille_page_count_;
  const std::string number = literary_number_text(S.Start_Page_Number - 1LL + braille_page_count_);
  std::string line = " ";
  if (braille_page_count_ >= S.First_Page_To_Number) {
    line.clear();
    if (S.Print_Page_Numbering && S.Print_Page_System_Marking && !print_page_indicator_.empty()) {
      line = print_page_indicator_;
      ++print_page_indicator_[0];
    }
    line +=
        spaces(L.Line_Width - static_cast<long long>(number.size()) - static_cast<long long>(line.size())) +
        number;
  }
  line_at(L.Out_Line) = line;
  ++L.Out_Line;
  page_top_ = L.Out_Line;
}

// The lines of the system just written take its first measure; blank lines take the measure of
// the line before; the next line to write, the first of the next system, takes the next measure.
void BarBarWork::record_line_measures() {
  BrailleLayout& L = layout_;
  std::vector<int32_t>& measure = L.Braille_Line_Measure;
  const auto first = static_cast<int32_t>(measure.size()) - 1;
  if (L.Out_Line < first) return;
  measure.resize(static_cast<size_t>(L.Out_Line) + 1, 0);
  const int32_t value = measure[static_cast<size_t>(first)];
  auto blank = [&](int32_t line) { return line_at(line).empty() || line_at(line) == " "; };
  if (first >= 1 && blank(first))
    measure[static_cast<size_t>(first)] = measure[static_cast<size_t>(first) - 1];
  for (int32_t j = first + 1; j <= L.Out_Line; ++j)
    measure[static_cast<size_t>(j)] = line_at(j) == " " ? measure[static_cast<size_t>(j) - 1] : value;
  measure[static_cast<size_t>(L.Out_Line)] = L.Number_In;
}

// Every line written goes into the document, so that its lines stand on the pages the layout
// counted; the lines after the last one written were never part of it. While Immediate Translation
// is on the document is written from the lines page by page, and joins them only when it is written
// whole.
void BarBarWork::join_document() {
  layout_.Braille_Doc_Text.clear();
  if (!ctx_.settings.Immediate_Translation) join_layout_lines(layout_);
}

}  // namespace vellora

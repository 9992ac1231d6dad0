#include "braille/layout/section_paragraph.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/checked_int.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/document_build.h"
#include "braille/layout/fitted_text.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"
#include "braille/layout/section_layout.h"
#include "braille/layout/stave_signs.h"

namespace vellora {

namespace {

constexpr std::string_view kSingleLineStyle = "Single Line.sty";

// A rest run as a line shows it: one to three "M", or the number sign, upper-cell digits and "M".
// Gives the number of rests, or 0 when the word is not a run.
long long rest_run_length(const std::string& word) {
  if (word.empty()) return 0;
  if (word.find_first_not_of('M') == std::string::npos) return static_cast<long long>(word.size());
  if (word.size() < 3 || word.front() != '#' || word.back() != 'M') return 0;
  long long count = 0;
  for (size_t i = 1; i + 1 < word.size(); ++i) {
    const char digit = word[i];
    if (digit < 'A' || digit > 'J') return 0;
    count = count * 10 + (digit - 'A' + 1) % 10;
    if (count > 1000000) return 0;
  }
  return count;
}

}  // namespace

SectionParagraph::SectionParagraph(const BrailleLayoutContext& ctx, int stave)
    : ctx_(ctx),
      L_(ctx.braille_layout),
      S_(ctx.braille_layout.Settings),
      score_(ctx.score),
      reg_(ctx.reg),
      music_(ctx.braille_music),
      stave_(stave),
      bars_(ctx.score.Bars_Per_Page()) {}

void SectionParagraph::next_line() { Advance_Out_Line(ctx_); }

std::string& SectionParagraph::line() { return L_.Braille_Lines.at(static_cast<size_t>(L_.Out_Line)); }

std::string& SectionParagraph::braille() {
  return score_.Braille_Bars(reg_.Current_Page, stave_, L_.Loop_Bar);
}

// The number of the measure in hand as it is printed: the running number and what earlier
// multi-measure rests add to it, in upper-cell digits.
std::string SectionParagraph::shown_number() const {
  return upper_cell_digits(L_.Number_In + static_cast<long long>(bar_number_offset(score_, L_.Number_In)));
}

// The shown number right-aligned to the width of the highest measure number.
std::string SectionParagraph::aligned_number() const {
  const std::string number = shown_number();
  return spaces(L_.Number_Width - static_cast<long long>(number.size())) + number;
}

// The cells of the current line before its measures: the music indent, or more where a measure
// continued from an earlier phrase opens the line with its number and dot 3.
int32_t SectionParagraph::line_margin() {
  const std::string& text = line();
  const size_t fill = std::min(text.size(), static_cast<size_t>(std::max(0, L_.Line_Fill)));
  return static_cast<int32_t>(std::max<long long>(
      L_.Music_Indent, visible_cells(std::string_view(text).substr(0, text.size() - fill))));
}

int32_t SectionParagraph::staff_name_margin() const {
  return S_.Show_Staff_Name ? S_.Stave_Name_Width + 3 : 0;
}

void SectionParagraph::call_bar_translation() {
  if (L_.links.Build_Braille_Bar)
    L_.links.Build_Braille_Bar(reg_.Current_Page, static_cast<int16_t>(stave_), L_.Loop_Bar);
}

void SectionParagraph::lay_out() {
  Start_Paragraph();
  SectionPosition& start = L_.Section_Start.at(static_cast<size_t>(stave_));
  bool section_full = false;
  for (int page = start.page; page <= score_.Last_Page && !section_full; ++page) {
    reg_.Current_Page = static_cast<int16_t>(page);
    const int first_bar = start.bar;
    L_.Number_In = to_i32(static_cast<long long>(bars_) * page + S_.Start_Bar_Number + first_bar - 1);
    for (int bar = first_bar; bar <= bars_; ++bar) {
      L_.Loop_Bar = static_cast<int16_t>(bar);
      if (!lay_measure()) {
        section_full = true;
        break;
      }
    }
    if (!section_full) start.bar = 1;
  }
  if (!section_full) {
    reg_.Current_Page = static_cast<int16_t>(score_.Last_Page + 1);
    L_.Loop_Bar = 1;
  }
  End_Paragraph();
}

void SectionParagraph::Start_Paragraph() {
  const SectionPosition start = L_.Section_Start.at(static_cast<size_t>(stave_));
  L_.Line_Fill = 0;
  reg_.Current_Page = 0;
  line().clear();
  if (!S_.Print_Page_System_Marking) {
    const bool margin = S_.Show_Measure_Number && !S_.Measure_On_Free_Line;
    const bool free_line = S_.Measure_On_Free_Line;
    if (margin && static_cast<int32_t>(L_.Number_Letters.size()) >= L_.Music_Indent)
      L_.Music_Indent = static_cast<int32_t>(L_.Number_Letters.size()) + 1;
    L_.Number_In = to_i32(static_cast<long long>(bars_) * start.page + S_.Start_Bar_Number + start.bar - 1);
    if (margin) L_.Number_Letters = aligned_number();
    if (free_line) L_.Number_Letters = shown_number();
    L_.Staff_Name_Margin = staff_name_margin();
    const bool signs = S_.Show_Clef_Signs || S_.Show_Hand_Signs || S_.Show_Staff_Name;
    if (margin) {
      line() = L_.Number_Letters + spaces(L_.Music_Indent - static_cast<long long>(L_.Number_Letters.size()));
    } else if (free_line && !S_.Show_Lyrics) {
      // The number stands on a line of its own above the music.
      line() = spaces(L_.Music_Indent + L_.Staff_Name_Margin + 2LL) + "#" + trimmed_left(L_.Number_Letters);
      next_line();
      line() = spaces(L_.Music_Indent);
    } else if (!signs) {
      line() = spaces(L_.Music_Indent);
    }
  }
  reg_.Current_Page = start.page;
}

void SectionParagraph::End_Paragraph() {
  next_line();
  if (!S_.Show_Clef_Signs && !S_.Show_Hand_Signs) line() = spaces(L_.Music_Indent);
  if (S_.Line_Between_Parallels && !S_.Show_Lyrics && !S_.Single_Line_Style) {
    line() = " ";
    next_line();
  }
  L_.Line_Fill = 0;
  L_.Section_Start.at(static_cast<size_t>(stave_)) = SectionPosition{reg_.Current_Page, L_.Loop_Bar};
}

bool SectionParagraph::lay_measure() {
  ++L_.Section_Count;
  if (L_.Section_Count > L_.Section_Length) {
    L_.Section_Count = 0;
    return false;
  }
  L_.Absolute_Measure = to_i32(static_cast<long long>(bars_) * reg_.Current_Page + L_.Loop_Bar);
  lay_measure_part(true);
  // A lyric phrase ended inside the measure: the rest of it is laid again for the next phrase.
  // Every turn takes a phrase record, so the turns end with the records.
  while (S_.Show_Lyrics && L_.Phrase_Split) {
    continue_after_phrase();
    lay_measure_part(false);
  }
  stave_end();
  ++L_.Number_In;
  return true;
}

void SectionParagraph::lay_measure_part(bool first_pass) {
  mark_line_ = false;
  rehearsal_text_.clear();
  signs_length_ = 0;
  if (S_.Show_Lyrics) lyric_phrase_step();
  if (braille() == "M ") join_rest_run();
  move_rehearsal_mark();
  // The print marks belong to the measure's start, not to a part laid again for a new phrase.
  if (S_.Print_Page_System_Marking && first_pass) print_marks();
  const bool fits = fits_on_line();
  const std::string& measure = braille();
  const bool qualifies =
      measure != " " && (measure.empty() || (measure.front() != '#' && measure.front() != '7'));
  if (!fits && qualifies) {
    retranslate_line_start();
  } else if (static_cast<int32_t>(line().size()) <= L_.Music_Indent && qualifies) {
    retranslate_line_start();
    music_.Partial_First = 0;
    music_.Partial_Last = 0;
  }
  if (braille().empty()) braille() = " ";
  if (L_.Section_Count == 1) Stave_Paragraph_Signs();
  const bool first_of_score = reg_.Current_Page == 0 && L_.Loop_Bar == 1;
  if (!first_of_score && !S_.Print_Page_System_Marking && braille() != " " && S_.Show_Measure_Number &&
      !S_.Measure_On_Free_Line)
    L_.Number_Letters = aligned_number();
  place_measure(braille());
}

// A whole-measure rest after a line that ends with one joins the run: up to three rests are
// written as one word of letters M, four or more as the number sign, the count and one M.
void SectionParagraph::join_rest_run() {
  std::string& text = line();
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "M ") != 0) return;
  const std::string body = text.substr(0, text.size() - 1);
  const size_t blank = body.rfind(' ');
  const size_t word_start = blank == std::string::npos ? 0 : blank + 1;
  const long long run = rest_run_length(body.substr(word_start));
  // A measure that merely ends with a rest cell is no run: it keeps its blank.
  if (run == 0) return;
  const long long count = run + 1;
  const std::string joined =
      count > 3 ? literary_number_text(count) : std::string(static_cast<size_t>(run), 'M');
  const auto before = static_cast<int32_t>(text.size());
  text = body.substr(0, word_start) + joined;
  // The line's fill follows what the line now holds, so the rest that completes the run finds the
  // room the run's word gave up.
  L_.Line_Fill += static_cast<int32_t>(text.size()) - before;
}

// A rehearsal mark goes to a line of its own before the measure.
void SectionParagraph::move_rehearsal_mark() {
  std::string& measure = braille();
  const std::string open = mark_open(Mark_Rehearsal);
  const std::string close = mark_close(Mark_Rehearsal);
  const size_t start = measure.find(open);
  if (start == std::string::npos) return;
  const size_t end = measure.find(close, start + open.size());
  if (end == std::string::npos) return;
  rehearsal_text_ = measure.substr(start, end + close.size() - start) + " ";
  // The music around the mark stays in the measure.
  measure = measure.substr(0, start) + measure.substr(end + close.size());
  // A mark wider than the line runs over as many lines as it needs. A line that holds nothing but
  // its margin yet (a paragraph's first, with the section number) takes the mark's first line: the
  // number would otherwise stand alone on it, and the measure after the mark opens a line of its own
  // with the number again.
  bool on_this_line = line_holds_only_margin();
  for (const std::string& piece : fitted_text_lines(rehearsal_text_, 0, L_.Line_Width)) {
    if (!on_this_line) next_line();
    on_this_line = false;
    line() = piece;
    line_measure_entry();
  }
  mark_line_ = true;
  L_.Line_Fill = L_.Line_Width;
  L_.Line_Escapes = 0;
}

bool SectionParagraph::line_holds_only_margin() {
  if (L_.Line_Fill != 0) return false;
  const auto out = static_cast<size_t>(L_.Out_Line);
  if (out < L_.Lyric_Lines.size() && !trimmed_right(L_.Lyric_Lines[out]).empty()) return false;
  const std::string held = trimmed_left(trimmed_right(line()));
  return held.empty() || held == trimmed_left(trimmed_right(L_.Number_Letters));
}

// Whether the measure joins the current line, counting the cells of both without the marks; it
// leaves in Line_Escapes the mark characters within the line's width. After a rehearsal-mark line
// the measure opens the next line, whatever the marks on that line.
bool SectionParagraph::fits_on_line() {
  if (mark_line_) return false;
  const std::string joined = trimmed_right(line() + braille());
  int32_t cells = 0;
  int32_t escapes = 0;
  for (size_t i = 0; i < joined.size() && cells < L_.Line_Width; ++i) {
    if (joined[i] == kEscape) {
      escapes += 2;
      ++i;
    } else {
      ++cells;
    }
  }
  L_.Line_Escapes = escapes;
  return static_cast<long long>(joined.size()) <= static_cast<long long>(L_.Line_Width) + escapes;
}

// A measure that opens a line is translated again so that its first note carries an octave mark;
// the slot range a lyric phrase left stands.
void SectionParagraph::retranslate_line_start() {
  const int16_t first = music_.Partial_First;
  const int16_t last = music_.Partial_Last;
  music_.Force_Octave = S_.Style_Name == kSingleLineStyle ? 0 : 1;
  music_.SpanOpen.fill(0);
  music_.Retranslating = true;
  call_bar_translation();
  music_.Partial_First = first;
  music_.Partial_Last = last;
  if (S_.Show_Lyrics && L_.Absolute_Measure == L_.Phrase_End_Measure && L_.Phrase_End_Event != 0)
    append_music_hyphen();
}

// Before a paragraph's first measure: the stave name, the clef sign and the hand sign, with dot 3
// where the music would otherwise run into a sign.
void SectionParagraph::Stave_Paragraph_Signs() {
  std::string& measure = braille();
  const size_t before = measure.size();
  reg_.Clef_In_Force = score_.event(0, stave_, 1, 1).Value;
  const auto separate = [&] {
    if (measure.empty() || L_.Octave_Set.find(measure.front()) == std::string::npos)
      measure.insert(0, 1, kDot3);
  };
  if (S_.Show_Hand_Signs) {
    separate();
    measure.insert(0, clef_hand_sign(reg_.Clef_In_Force));
  }
  if (S_.Show_Clef_Signs) {
    separate();
    measure.insert(0, clef_sign(reg_.Clef_In_Force));
  }
  if (S_.Show_Staff_Name) measure.insert(0, ">" + literary_numbers(S_.stave_name(stave_)) + "' ");
  signs_length_ = static_cast<int32_t>(measure.size() - before);
}

void SectionParagraph::place_measure(std::string m) {
  if (m == " ") m.clear();
  const int escapes = hidden_count(m);
  for (;;) {
    const auto cells = static_cast<long long>(trimmed_right(m).size());
    const long long room = static_cast<long long>(L_.Line_Width) - line_margin();
    if (L_.Line_Fill == 0 && !m.empty() && cells > room + escapes) {
      divide_measure(m);
      return;
    }
    // The measure's closing blank may stand beyond the last cell.
    if (cells <= room + L_.Line_Escapes - L_.Line_Fill) {
      line() += m;
      line_measure_entry();
      L_.Line_Fill += static_cast<int32_t>(m.size());
      return;
    }
    open_music_line(escapes);
  }
}

// A new music line for a measure that does not fit: its margin holds the measure number, or the
// number stands on a free line above it when lyrics are shown.
void SectionParagraph::open_music_line(int escapes) {
  next_line();
  L_.Line_Escapes = escapes;
  const bool numbered =
      braille() != " " && S_.Show_Measure_Number && !S_.Measure_On_Free_Line && !S_.Print_Page_System_Marking;
  line() = numbered ? L_.Number_Letters +
                          spaces(L_.Music_Indent - static_cast<long long>(L_.Number_Letters.size()))
                    : spaces(L_.Music_Indent);
  if (S_.Measure_On_Free_Line && S_.Show_Lyrics && !S_.Print_Page_System_Marking) {
    L_.Number_Letters = shown_number();
    if (L_.Phrase_Start_Event > 1) L_.Number_Letters += kDot3;
    L_.Staff_Name_Margin = staff_name_margin();
    line() = spaces(L_.Music_Indent + L_.Staff_Name_Margin + 2LL) + "#" + L_.Number_Letters;
    line_measure_entry();
    next_line();
    // The measure goes on this line, so its marks are counted here.
    L_.Line_Escapes = escapes;
    line() = spaces(L_.Music_Indent);
  }
  L_.Line_Fill = 0;
  L_.Music_Line_Wrapped = true;
}

// After the stave's last measure in the lyric and single-line layouts, the next sounding stave
// begins a new braille page under the music heading.
void SectionParagraph::stave_end() {
  music_.Partial_First = 0;
  music_.Partial_Last = 0;
  if (L_.Absolute_Measure == L_.Measure_Count && stave_ < score_.Staves_Per_System - 1 &&
      (S_.Show_Lyrics || S_.Single_Line_Style) && S_.sounding(stave_ + 1)) {
    next_line();
    line() = std::string(1, Section_Break_Line);
    next_line();
    line() = L_.BrailleHeading;
  }
}

// The current line records the first measure that starts on it; lines passed over take the
// measure before them.
void SectionParagraph::line_measure_entry() {
  std::vector<int32_t>& measure = L_.Braille_Line_Measure;
  const auto out = static_cast<size_t>(L_.Out_Line);
  if (measure.size() <= out) {
    const int32_t last = measure.empty() ? 0 : measure.back();
    measure.resize(out + 1, last);
    measure[out] = 0;
  }
  if (measure[out] == 0) measure[out] = L_.Number_In;
}

void Lay_Out_Paragraph(const BrailleLayoutContext& ctx, int16_t stave) {
  SectionParagraph(ctx, stave).lay_out();
}

}  // namespace vellora

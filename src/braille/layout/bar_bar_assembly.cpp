// The assembly of the bar-over-bar layout: set-up, title and heading lines, then every bar column
// of the score appended to one long line per sounding stave, the measures of all staves aligned.

#include <algorithm>
#include <string>
#include <vector>

#include "braille/layout/bar_bar_work.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_number.h"
#include "braille/layout/title_lines.h"

namespace vellora {

namespace {

// 0-based position of a sign in a bar, or -1.
int find_sign(const std::string& text, const std::string& sign) {
  const size_t at = text.find(sign);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

}  // namespace

BarBarWork::BarBarWork(const BrailleLayoutContext& ctx)
    : ctx_(ctx),
      layout_(ctx.braille_layout),
      settings_(ctx.braille_layout.Settings),
      score_(ctx.score),
      reg_(ctx.reg),
      staves_(ctx.score.Staves_Per_System) {}

int BarBarWork::bars_per_page() const { return score_.Bars_Per_Page(); }

std::string& BarBarWork::bar(int stave) {
  return score_.Braille_Bars(reg_.Current_Page, stave, layout_.Loop_Bar);
}

std::string& BarBarWork::line_at(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(layout_.Braille_Lines.size())) fail(kFailureSubscript);
  return layout_.Braille_Lines[static_cast<size_t>(index)];
}

void BarBarWork::lay_out() {
  // The memory stands for this layout only once it has run to its end.
  old_ = std::move(layout_.bar_bar_memory);
  layout_.bar_bar_memory = BarBarMemory{};
  keep_ = ctx_.settings.Immediate_Translation;
  set_up();
  // A score whose bars have not been translated yet has no bars to lay out.
  const int bars =
      score_.Braille_Bars.contains(score_.Last_Page, staves_ - 1, bars_per_page()) ? bars_per_page() : 0;
  if (keep_) {
    BarBarMemory& memory = layout_.bar_bar_memory;
    memory.start = layout_start(bars);
    const TranslatedBars& made = ctx_.braille_music.Translated_Bars;
    memory.translation = made.current ? made.generation : 0;
    reuse_ = old_.valid && old_.start == memory.start && old_.lines.size() == old_.lines_size;
  }
  assemble(bars);
  first_measure_number();
  cut_systems();
  if (keep_) finish_memory();
  old_ = BarBarMemory{};
  join_document();
}

void BarBarWork::assemble(int bars) {
  const int columns = bars > 0 ? std::max(0, score_.Last_Page + 1) * bars : 0;
  BarBarMemory& memory = layout_.bar_bar_memory;
  int last_changed = -1;
  first_column_ = 0;
  if (reuse_) reuse_ = find_changed_columns(bars, first_column_, last_changed);
  if (reuse_) {
    // The old marks stay in place until the column they stand for is laid out again.
    memory.columns = std::move(old_.columns);
    memory.column_staves = std::move(old_.column_staves);
    restore_column(first_column_);
    same_to_.assign(parallel_line_.size(), std::string::npos);
    if (first_column_ < columns)
      for (size_t s = 0; s < parallel_line_.size(); ++s)
        same_to_[s] = parallel_line_[s].empty() ? 0 : parallel_line_[s].size() - 1;
  } else if (keep_) {
    memory.columns.assign(static_cast<size_t>(columns) + 1, {});
    memory.column_staves.assign((static_cast<size_t>(columns) + 1) * static_cast<size_t>(staves_), {});
  }
  bool taken = false;
  // The columns from the first laid out again, until the old ones are taken; the page and bar
  // registers end as a walk over every column leaves them.
  for (int c = first_column_; c < columns; ++c) {
    reg_.Current_Page = static_cast<int16_t>(c / bars);
    layout_.Loop_Bar = static_cast<int16_t>(c % bars + 1);
    if (reuse_ && c > last_changed && column_matches(c)) {
      take_old_columns(c, columns);
      taken = true;
      break;
    }
    if (keep_) mark_column(c);
    bar_column();
  }
  reg_.Current_Page = static_cast<int16_t>(std::max(0, score_.Last_Page + 1));
  if (score_.Last_Page >= 0) layout_.Loop_Bar = static_cast<int16_t>(bars + 1);
  if (reuse_ && !taken) {
    if (first_column_ == columns && column_matches(columns))
      take_old_columns(columns, columns);
    else
      mark_column(columns);
  } else if (keep_ && !reuse_) {
    mark_column(columns);
  }
  if (keep_) {
    memory.assembled = parallel_line_;
    memory.rehearsal_text = rehearsal_text_;
  }
}

void BarBarWork::set_up() {
  BrailleLayout& L = layout_;
  const LayoutSettings& S = settings_;
  L.Out_Line = 1;
  page_length_0_ = L.Page_Length;
  braille_page_count_ = 1;

  const auto count = static_cast<size_t>(std::max(0, staves_));
  parallel_line_.assign(count, {});
  parallel_out_.assign(count, {});
  continuations_.assign(count, {});
  hidden_count_.assign(count, 0);
  segment_hidden_.assign(count, 0);
  L.Braille_Line_Measure.assign(2, 0);
  L.Braille_Lines.assign(static_cast<size_t>(L.Page_Length) + 1, {});
  L.Lyric_Lines.assign(static_cast<size_t>(L.Page_Length) + 1, {});

  first_sounding_ = staves_ - 1;
  last_sounding_ = 0;
  sounding_count_ = 0;
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    ++sounding_count_;
    first_sounding_ = std::min(first_sounding_, s);
    last_sounding_ = std::max(last_sounding_, s);
    if (S.Show_Repeats && L.links.Braille_Find_Repeats) L.links.Braille_Find_Repeats(static_cast<int16_t>(s));
  }
  system_lines_ = sounding_count_ + (S.Line_Between_Parallels ? 1 : 0) + (S.Measure_On_Free_Line ? 1 : 0);

  // The first page's number line, when that page is numbered, is its first line; it is kept
  // before the title so that every later page break falls where the pages really end.
  page_top_ = L.Out_Line;
  if (S.Braille_Page_Numbering && S.First_Page_To_Number == 1) {
    const std::string number = literary_number_text(S.Start_Page_Number);
    write_line(spaces(L.Line_Width - static_cast<long long>(number.size())) + number);
    page_top_ = L.Out_Line;
  }

  if (ctx_.ports.Take_Title_Braille)
    for (const std::string& line : title_lines(ctx_.ports.Take_Title_Braille())) write_line(line);

  // The heading and the first system go to the next page when they do not fit on this one, unless
  // this one has nothing on it yet.
  if (system_lines_ < page_length_0_ && L.Out_Line != page_top_ &&
      L.Out_Line + system_lines_ > L.Page_Length) {
    for (int32_t i = L.Out_Line; i <= L.Page_Length; ++i) line_at(i) = " ";
    L.Out_Line = L.Page_Length + 1;
    page_end();
  }
  write_line(L.BrailleHeading);

  L.Number_In = bars_per_page() * score_.Last_Page + S.Start_Bar_Number;
  measure_digits_ = decimal_digit_count((score_.Last_Page + 1) *
                                        static_cast<long long>(score_.Max_Bars_Per_Page) / staves_);
  Set_Measure_No(L);
  if (!S.Show_Measure_Number) {
    L.Number_Letters.clear();
    measure_digits_ = 0;
  } else if (!S.Measure_On_Free_Line && static_cast<int32_t>(L.Number_Letters.size()) >= L.Music_Indent) {
    L.Music_Indent = static_cast<int32_t>(L.Number_Letters.size()) + 1;
  }
  // The print system numbers stand in the second stave's margin: it widens for them as it does for
  // the measure numbers.
  if (S.Print_Page_System_Marking && S.Show_Measure_Number && !S.Measure_On_Free_Line) {
    const auto widest =
        static_cast<int32_t>(widest_print_system_number(ctx_.braille_music.PrintMarkTable).size());
    if (widest >= L.Music_Indent) L.Music_Indent = widest + 1;
  }
}

void BarBarWork::bar_column() {
  rehearsal_found_ = false;
  std::fill(hidden_count_.begin(), hidden_count_.end(), 0);
  cut_rehearsal_marks();
  text_offset();
  line_end_test();
  if (line_full_)
    start_new_line();
  else if (reg_.Current_Page == 0 && layout_.Loop_Bar == 1)
    line_start_signs();
  // In-bar repeat ("<2", dot 5, blank) and in-bar double bar ("<K'", dot 5, blank): the music
  // after the sign starts in the same column on every stave.
  align_sign(std::string("<2") + kDot5 + " ", 3);
  align_sign(std::string("<K'") + kDot5 + " ", 4);
  equal_bar_lengths();
  align_hidden_pairs();
  append_bars();
  equal_line_lengths();
  segment_bookkeeping();
}

// A rehearsal mark is cut out of the bar (the music around it stays); the first sounding stave's
// mark is kept with its measure for a line of its own, and the mark starts a new braille line.
void BarBarWork::cut_rehearsal_marks() {
  const std::string open = mark_open(Mark_Rehearsal);
  const std::string close = mark_close(Mark_Rehearsal);
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    std::string& b = bar(s);
    const size_t start = b.find(open);
    const size_t closing =
        start == std::string::npos ? std::string::npos : b.find(close, start + open.size());
    if (closing != std::string::npos) {
      const size_t end = closing + close.size();
      if (s == first_sounding_) {
        layout_.Link_Measure = score_.absolute_bar(reg_.Current_Page, layout_.Loop_Bar);
        rehearsal_text_ += "|" + std::to_string(layout_.Link_Measure) + "|" + b.substr(start, end - start);
        rehearsal_found_ = true;
      }
      b = b.substr(0, start) + b.substr(end);
    }
    hidden_count_[static_cast<size_t>(s)] = hidden_count(b);
  }
}

void BarBarWork::line_end_test() {
  const BrailleLayout& L = layout_;
  const int width = L.Line_Width - L.Music_Indent;
  const int absolute_bar = score_.absolute_bar(reg_.Current_Page, L.Loop_Bar);
  bool forced = rehearsal_found_;
  const Table<PrintMark, 1>& marks = ctx_.braille_music.PrintMarkTable;
  if (settings_.Print_Page_System_Marking && marks.contains(absolute_bar)) {
    const PrintMark& mark = marks(absolute_bar);
    forced = forced || mark.Page != 0 || mark.System != 0;
  }
  line_full_ = false;
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    const auto i = static_cast<size_t>(s);
    std::string& line = parallel_line_[i];
    const int used = segment_length_ - segment_hidden_[i];
    if (forced) {
      const int fill = width - used;
      if (!line.empty() && fill >= 0) {
        line.pop_back();
        line += spaces(fill);
        line += Align_Pad;
      }
      line_full_ = true;
      segment_start_ = static_cast<int>(line.size());
    }
    const std::string& b = bar(s);
    if (b != " " && used + (static_cast<int>(b.size()) - 1 - hidden_count_[i]) > width) {
      line_full_ = true;
      segment_start_ = static_cast<int>(line.size());
    }
  }
}

// The bar column opens a braille line: every bar is translated again so that its first note
// carries an octave mark, and the line-start signs go before it.
void BarBarWork::start_new_line() {
  BrailleLayout& L = layout_;
  const int width = L.Line_Width - L.Music_Indent;
  int widest = 0;
  bool offset_fits = true;
  for (int s = 0; s < staves_; ++s) {
    const std::string& b = bar(s);
    if (b == " " || (!b.empty() && (b[0] == '#' || b[0] == '7'))) continue;
    if (L.links.Retranslate_Line_Start)
      L.links.Retranslate_Line_Start(reg_.Current_Page, static_cast<int16_t>(s), L.Loop_Bar);
    widest = std::max(widest, static_cast<int>(bar(s).size()) - hidden_count_[static_cast<size_t>(s)]);
    if (widest > width) offset_fits = false;
  }
  if (offset_fits) text_offset();
  line_start_signs();
}

// Inserts blanks after a sign that several staves hold inside the bar, so that the music after it
// starts in the same printed column on every stave. insert_after: the characters of the sign
// before the blank at its end.
void BarBarWork::align_sign(const std::string& sign, int insert_after) {
  int best = -1;
  int best_column = 0;
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    const std::string& b = bar(s);
    const int at = find_sign(b, sign);
    if (at < 0) continue;
    const int column = at - hidden_count(std::string_view(b).substr(0, static_cast<size_t>(at)));
    if (best < 0 || column > best_column) {
      best = s;
      best_column = column;
    }
  }
  if (best < 0) return;
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s) || s == best) continue;
    std::string& b = bar(s);
    const int at = find_sign(b, sign);
    if (at < 0) continue;
    const int column = at - hidden_count(std::string_view(b).substr(0, static_cast<size_t>(at)));
    if (best_column > column) b.insert(static_cast<size_t>(at + insert_after), spaces(best_column - column));
  }
}

void BarBarWork::equal_bar_lengths() {
  size_t longest = 0;
  for (int s = 0; s < staves_; ++s)
    if (sounding(s)) longest = std::max(longest, bar(s).size());
  for (int s = 0; s < staves_; ++s)
    if (sounding(s) && bar(s).size() < longest)
      bar(s) += spaces(static_cast<long long>(longest - bar(s).size()));
}

// Where one stave's bar has a coloured pair, every other stave gets an uncoloured filler pair
// (escape "d") at the same position, so that the cells after it stand in the same column.
void BarBarWork::align_hidden_pairs() {
  // The sounding staves' bars, each looked up once: the insertions below change their text, never
  // where they are kept.
  std::vector<std::string*> bars;
  size_t longest = 0;
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    bars.push_back(&bar(s));
    if (bars.back()->size() > bars[longest]->size()) longest = bars.size() - 1;
  }
  // A pair in a lone stave has no other stave to be aligned with.
  if (bars.size() < 2) return;
  for (size_t c = 0; c < bars[longest]->size(); ++c) {
    for (const std::string* b : bars) {
      if (b->size() <= c || (*b)[c] != kEscape || (c + 1 < b->size() && (*b)[c + 1] == kBarBarLetter))
        continue;
      for (std::string* other : bars)
        if (other->size() > c && (*other)[c] != kEscape) other->insert(c, Mark_BarBar);
    }
  }
}

void BarBarWork::append_bars() {
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    std::string& line = parallel_line_[static_cast<size_t>(s)];
    std::string& b = bar(s);
    if (b.empty()) {
      // An empty bar is one measure with nothing in it: a single separator.
      b = std::string(1, Align_Pad);
      line += b;
      continue;
    }
    line += b;
    trim_right(line);
    line += Align_Pad;
  }
}

void BarBarWork::equal_line_lengths() {
  longest_stave_ = -1;
  for (int s = 0; s < staves_; ++s)
    if (sounding(s) && (longest_stave_ < 0 || parallel_line_[static_cast<size_t>(s)].size() >
                                                  parallel_line_[static_cast<size_t>(longest_stave_)].size()))
      longest_stave_ = s;
  if (longest_stave_ < 0) return;
  const size_t length = parallel_line_[static_cast<size_t>(longest_stave_)].size();
  for (int s = 0; s < staves_; ++s) {
    std::string& line = parallel_line_[static_cast<size_t>(s)];
    if (!sounding(s) || s == longest_stave_ || line.empty() || line.size() >= length) continue;
    const size_t missing = length - line.size();
    line.pop_back();
    line += spaces(static_cast<long long>(missing));
    line += Align_Pad;
  }
}

void BarBarWork::segment_bookkeeping() {
  if (longest_stave_ < 0) return;
  const int k = std::max(
      0, static_cast<int>(parallel_line_[static_cast<size_t>(longest_stave_)].size()) - segment_start_);
  for (int s = 0; s < staves_; ++s) {
    const std::string& line = parallel_line_[static_cast<size_t>(s)];
    const size_t tail = std::min(line.size(), static_cast<size_t>(k));
    segment_hidden_[static_cast<size_t>(s)] = hidden_count(std::string_view(line).substr(line.size() - tail));
  }
  segment_length_ = k;
}

// Number_Letters holds the printed number of the first measure when the line output begins.
void BarBarWork::first_measure_number() {
  BrailleLayout& L = layout_;
  L.Number_In = settings_.Start_Bar_Number;
  const int32_t kept = L.Number_In;
  L.Number_In = kept + bar_number_offset(score_, 1 - settings_.Start_Bar_Number + kept);
  Set_Measure_No(L);
  L.Number_In = kept;
}

}  // namespace vellora

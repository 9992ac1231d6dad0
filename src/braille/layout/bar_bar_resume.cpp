// Laying out again after an edit: the bar-over-bar layout starts at the first bar column whose
// bars the translation made anew (or whose bar before was: a line starting at a column translates
// that bar again), with the state the last layout had there, and takes the old layout's columns as
// soon as a later column starts from the same state; the systems are cut and written from the
// first one that read a changed part of the stave lines, and the old lines taken once a system
// starts from the same cut, numbers and page as an old one did.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "braille/layout/bar_bar_work.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"

namespace vellora {

namespace {

size_t stave_index(size_t at, int staves, int stave) {
  return at * static_cast<size_t>(staves) + static_cast<size_t>(stave);
}

// The line as far as it was assembled at a mark: the assembly only ever changes the last character
// of what it has already appended, and the mark keeps that character.
std::string_view marked_part(const std::string& assembled, size_t size) {
  return std::string_view(assembled).substr(0, std::min(size, assembled.size()));
}

void drop_trailing_blanks(std::string& line, size_t keep) {
  while (line.size() > keep && line.back() == ' ') line.pop_back();
}

}  // namespace

BarBarStart BarBarWork::layout_start(int bars) const {
  const BrailleLayout& L = layout_;
  BarBarStart start;
  start.settings = settings_;
  start.line_width = L.Line_Width;
  start.music_indent = L.Music_Indent;
  start.page_length = L.Page_Length;
  start.page_length_start = L.Page_Length_Start;
  start.out_line = L.Out_Line;
  start.page_top = page_top_;
  start.page_count = braille_page_count_;
  start.measure_digits = measure_digits_;
  start.number_in = L.Number_In;
  start.number_letters = L.Number_Letters;
  start.link_measure = L.Link_Measure;
  start.lines_size = L.Braille_Lines.size();
  start.lyric_lines_size = L.Lyric_Lines.size();
  for (int32_t line = 1; line < L.Out_Line && line < static_cast<int32_t>(L.Braille_Lines.size()); ++line)
    start.head_lines.push_back(L.Braille_Lines[static_cast<size_t>(line)]);
  start.staves = staves_;
  start.bars = bars;
  start.last_page = score_.Last_Page;
  // Every line start reads the clef of the first bar of each stave.
  for (int s = 0; s < staves_; ++s)
    start.first_clefs.push_back(score_.Score.contains(0, s, 1, 1) ? score_.event(0, s, 1, 1).Value
                                                                  : int16_t{0});
  start.print_marks = ctx_.braille_music.PrintMarkTable;
  start.bar_number_offsets = score_.Bar_Number_Offset;
  start.music = capture_bar_start(ctx_.braille_music, ctx_.layout);
  return start;
}

bool BarBarWork::find_changed_columns(int bars, int& first, int& last) const {
  const TranslatedBars& made = ctx_.braille_music.Translated_Bars;
  const int columns = bars > 0 ? std::max(0, score_.Last_Page + 1) * bars : 0;
  if (!made.current || old_.columns.size() != static_cast<size_t>(columns) + 1 ||
      old_.column_staves.size() != (static_cast<size_t>(columns) + 1) * static_cast<size_t>(staves_) ||
      old_.assembled.size() != parallel_line_.size())
    return false;
  first = columns;
  last = -1;
  // The translation after the one this layout's memory stands for lists the bars it translated
  // anew: every other bar holds the braille and the record it held then. The repeat search
  // rewrites bars by what the bars before them hold, which no list shows: then every bar is
  // compared.
  const bool repeats = settings_.Show_Repeats && layout_.links.Braille_Find_Repeats;
  if (made.translated_listed && !repeats && old_.translation != 0 && old_.translation + 1 == made.generation) {
    if (made.bars.upper(0) != score_.Last_Page || made.bars.upper(1) != staves_ - 1 || made.bars.upper(2) != bars)
      return false;
    for (const std::array<int32_t, 3>& row : made.translated) {
      // A line starting at the column after a changed one translates the changed bar again.
      const int c = row[0] * bars + row[2] - 1;
      first = std::min(first, c);
      last = std::max(last, std::min(c + 1, columns - 1));
    }
    return true;
  }
  bool before_changed = false;
  for (int page = 0; page <= score_.Last_Page; ++page)
    for (int bar = 1; bar <= bars; ++bar) {
      const auto c = static_cast<size_t>(page * bars + bar - 1);
      bool changed = false;
      for (int s = 0; s < staves_ && !changed; ++s) {
        if (!made.bars.contains(page, s, bar)) return false;
        const TranslatedBar& record = made.bars(page, s, bar);
        const BarBarColumnStave& kept = old_.column_staves[stave_index(c, staves_, s)];
        changed =
            !record.inputs || record.inputs != kept.inputs || score_.Braille_Bars(page, s, bar) != kept.bar;
      }
      if (changed || before_changed) {
        first = std::min(first, static_cast<int>(c));
        last = static_cast<int>(c);
      }
      before_changed = changed;
    }
  return true;
}

void BarBarWork::mark_column(int c) {
  BarBarMemory& memory = layout_.bar_bar_memory;
  BarBarColumnMark& mark = memory.columns.at(static_cast<size_t>(c));
  mark.segment_start = static_cast<size_t>(std::max(0, segment_start_));
  mark.segment_length = segment_length_;
  mark.longest_stave = longest_stave_;
  mark.rehearsal_size = rehearsal_text_.size();
  mark.link_measure = layout_.Link_Measure;
  mark.music = capture_bar_start(ctx_.braille_music, ctx_.layout);
  const int bars = bars_per_page();
  const int page = bars > 0 ? c / bars : 0;
  const int bar = bars > 0 ? c % bars + 1 : 1;
  const TranslatedBars& made = ctx_.braille_music.Translated_Bars;
  for (int s = 0; s < staves_; ++s) {
    BarBarColumnStave& stave = memory.column_staves.at(stave_index(static_cast<size_t>(c), staves_, s));
    const std::string& line = parallel_line_[static_cast<size_t>(s)];
    stave.line_size = line.size();
    stave.last = line.empty() ? '\0' : line.back();
    stave.segment_hidden = segment_hidden_[static_cast<size_t>(s)];
    const bool column = page <= score_.Last_Page && score_.Braille_Bars.contains(page, s, bar);
    stave.bar = column ? score_.Braille_Bars(page, s, bar) : std::string();
    stave.inputs =
        column && made.current && made.bars.contains(page, s, bar) ? made.bars(page, s, bar).inputs : nullptr;
  }
}

void BarBarWork::restore_column(int c) {
  const BarBarMemory& memory = layout_.bar_bar_memory;
  const BarBarColumnMark& mark = memory.columns.at(static_cast<size_t>(c));
  for (int s = 0; s < staves_; ++s) {
    const BarBarColumnStave& stave = memory.column_staves.at(stave_index(static_cast<size_t>(c), staves_, s));
    std::string& line = parallel_line_[static_cast<size_t>(s)];
    line.assign(marked_part(old_.assembled[static_cast<size_t>(s)], stave.line_size));
    if (!line.empty()) line.back() = stave.last;
    segment_hidden_[static_cast<size_t>(s)] = stave.segment_hidden;
  }
  segment_start_ = static_cast<int>(mark.segment_start);
  segment_length_ = mark.segment_length;
  longest_stave_ = mark.longest_stave;
  rehearsal_text_.assign(old_.rehearsal_text, 0, std::min(mark.rehearsal_size, old_.rehearsal_text.size()));
  layout_.Link_Measure = mark.link_measure;
  restore_bar_start(mark.music, ctx_.braille_music, ctx_.layout);
}

// The column starts as the old one did, its bars and all after it unchanged: the lines may have
// grown or shrunk by the same number of characters, the part of the braille line in hand is the
// same, and so are the translation state and the counts the next columns read.
bool BarBarWork::column_matches(int c) const {
  const BarBarMemory& memory = layout_.bar_bar_memory;
  const BarBarColumnMark& mark = memory.columns.at(static_cast<size_t>(c));
  if (mark.segment_length != segment_length_ || mark.longest_stave != longest_stave_ ||
      mark.link_measure != layout_.Link_Measure ||
      !(mark.music == capture_bar_start(ctx_.braille_music, ctx_.layout)))
    return false;
  const long long delta = static_cast<long long>(segment_start_) - static_cast<long long>(mark.segment_start);
  for (int s = 0; s < staves_; ++s) {
    const BarBarColumnStave& stave = memory.column_staves.at(stave_index(static_cast<size_t>(c), staves_, s));
    const std::string& line = parallel_line_[static_cast<size_t>(s)];
    if (line.empty() != (stave.line_size == 0)) return false;
    if (line.empty()) continue;
    if (static_cast<long long>(line.size()) - static_cast<long long>(stave.line_size) != delta ||
        line.back() != stave.last || segment_hidden_[static_cast<size_t>(s)] != stave.segment_hidden)
      return false;
    const std::string_view old_line = marked_part(old_.assembled[static_cast<size_t>(s)], stave.line_size);
    if (old_line.size() != stave.line_size) return false;
    const size_t from = std::min(static_cast<size_t>(std::max(0, segment_start_)), line.size() - 1);
    const size_t old_from = std::min(mark.segment_start, stave.line_size - 1);
    if (std::string_view(line).substr(from, line.size() - 1 - from) !=
        old_line.substr(old_from, stave.line_size - 1 - old_from))
      return false;
  }
  return true;
}

void BarBarWork::take_old_columns(int c, int columns) {
  BarBarMemory& memory = layout_.bar_bar_memory;
  const BarBarColumnMark& mark = memory.columns.at(static_cast<size_t>(c));
  delta_ = static_cast<long long>(segment_start_) - static_cast<long long>(mark.segment_start);
  const long long rehearsal_delta =
      static_cast<long long>(rehearsal_text_.size()) - static_cast<long long>(mark.rehearsal_size);
  splice_from_.assign(parallel_line_.size(), 0);
  for (int s = 0; s < staves_; ++s) {
    const BarBarColumnStave& stave = memory.column_staves.at(stave_index(static_cast<size_t>(c), staves_, s));
    std::string& line = parallel_line_[static_cast<size_t>(s)];
    const std::string& old_line = old_.assembled[static_cast<size_t>(s)];
    // The last character appended so far is the old one's, as later columns changed it.
    size_t from = stave.line_size;
    if (!line.empty()) {
      line.pop_back();
      from = stave.line_size - 1;
    }
    splice_from_[static_cast<size_t>(s)] = line.size();
    line.append(old_line, std::min(from, old_line.size()));
  }
  rehearsal_text_.append(old_.rehearsal_text, std::min(mark.rehearsal_size, old_.rehearsal_text.size()));
  const auto shift = [](size_t value, long long by) {
    return static_cast<size_t>(std::max(0LL, static_cast<long long>(value) + by));
  };
  for (auto k = static_cast<size_t>(c); k <= static_cast<size_t>(columns); ++k) {
    BarBarColumnMark& later = memory.columns[k];
    later.segment_start = shift(later.segment_start, delta_);
    later.rehearsal_size = shift(later.rehearsal_size, rehearsal_delta);
    for (int s = 0; s < staves_; ++s) {
      BarBarColumnStave& stave = memory.column_staves[stave_index(k, staves_, s)];
      if (stave.line_size > 0) stave.line_size = shift(stave.line_size, delta_);
    }
  }
  const BarBarColumnMark& end = memory.columns[static_cast<size_t>(columns)];
  segment_start_ = static_cast<int>(end.segment_start);
  segment_length_ = end.segment_length;
  longest_stave_ = end.longest_stave;
  layout_.Link_Measure = end.link_measure;
  for (int s = 0; s < staves_; ++s)
    segment_hidden_[static_cast<size_t>(s)] =
        memory.column_staves[stave_index(static_cast<size_t>(columns), staves_, s)].segment_hidden;
  restore_bar_start(end.music, ctx_.braille_music, ctx_.layout);
  // The last line start the old columns made left the clef register as every line start does.
  for (int s = 0; s < staves_; ++s)
    if (sounding(s) && columns > 0) reg_.Clef_In_Force = score_.event(0, s, 1, 1).Value;
  spliced_ = true;
}

void BarBarWork::mark_system(size_t i) {
  BarBarMemory& memory = layout_.bar_bar_memory;
  const BrailleLayout& L = layout_;
  memory.systems.resize(i + 1);
  memory.system_staves.resize((i + 1) * static_cast<size_t>(staves_));
  BarBarSystemMark& mark = memory.systems[i];
  mark.number_in = L.Number_In;
  mark.number_letters = L.Number_Letters;
  mark.rehearsal_left = rehearsal_text_;
  mark.system_mark = system_mark_letters_;
  mark.page_mark = page_mark_letters_;
  mark.print_page_indicator = print_page_indicator_;
  mark.continuation_count = continuation_count_;
  mark.out_line = L.Out_Line;
  mark.page_length = L.Page_Length;
  mark.page_top = page_top_;
  mark.page_count = braille_page_count_;
  mark.lines_size = L.Braille_Lines.size();
  mark.lyric_lines_size = L.Lyric_Lines.size();
  const std::vector<int32_t>& measures = L.Braille_Line_Measure;
  mark.measures_size = measures.size();
  mark.measure_before = measures.size() >= 2 ? measures[measures.size() - 2] : 0;
  mark.measure_last = measures.empty() ? 0 : measures.back();
  for (int s = 0; s < staves_; ++s) {
    const auto at = static_cast<size_t>(s);
    BarBarSystemStave& stave = memory.system_staves[stave_index(i, staves_, s)];
    stave.cut_from = cut_from_[at];
    stave.line_size = parallel_line_[at].size();
    stave.trimmed = trimmed_[at] != 0;
    stave.as_assembled = rewritten_to_[at] <= cut_from_[at];
    stave.reach = 0;
  }
}

// The systems before the first one whose reading reached a part of a stave line that this layout
// assembled anew: they read the same and are written the same.
size_t BarBarWork::reusable_systems() const {
  if (old_.rehearsal_text != rehearsal_text_ || old_.systems.empty() ||
      old_.system_staves.size() != old_.systems.size() * static_cast<size_t>(staves_) ||
      old_.measures.empty())
    return 0;
  size_t i = 0;
  while (i + 1 < old_.systems.size()) {
    bool read_same = true;
    for (int s = 0; s < staves_ && read_same; ++s)
      if (sounding(s))
        read_same = old_.system_staves[stave_index(i, staves_, s)].reach <= same_to_[static_cast<size_t>(s)];
    if (!read_same) break;
    bool untouched = true;
    for (int s = 0; s < staves_ && untouched; ++s)
      if (sounding(s)) untouched = old_.system_staves[stave_index(i + 1, staves_, s)].as_assembled;
    if (!untouched) break;
    ++i;
  }
  const BarBarSystemMark& mark = old_.systems[i];
  if (mark.measures_size < 1 || old_.measures.size() < mark.measures_size - 1 ||
      old_.lines.size() < static_cast<size_t>(std::max(0, mark.out_line)))
    return 0;
  return i;
}

void BarBarWork::restore_system(size_t i) {
  BrailleLayout& L = layout_;
  BarBarMemory& memory = layout_.bar_bar_memory;
  const BarBarSystemMark& mark = old_.systems[i];
  for (int s = 0; s < staves_; ++s) {
    const auto at = static_cast<size_t>(s);
    const BarBarSystemStave& stave = old_.system_staves[stave_index(i, staves_, s)];
    cut_from_[at] = stave.cut_from;
    trimmed_[at] = stave.trimmed ? 1 : 0;
    if (stave.trimmed) drop_trailing_blanks(parallel_line_[at], cut_from_[at]);
  }
  L.Number_In = mark.number_in;
  L.Number_Letters = mark.number_letters;
  rehearsal_text_ = mark.rehearsal_left;
  system_mark_letters_ = mark.system_mark;
  page_mark_letters_ = mark.page_mark;
  print_page_indicator_ = mark.print_page_indicator;
  continuation_count_ = mark.continuation_count;
  L.Page_Length = mark.page_length;
  page_top_ = mark.page_top;
  braille_page_count_ = mark.page_count;
  L.Braille_Lines.resize(mark.lines_size);
  L.Lyric_Lines.resize(mark.lyric_lines_size);
  for (int32_t line = L.Out_Line; line < mark.out_line; ++line)
    L.Braille_Lines.at(static_cast<size_t>(line)) = std::move(old_.lines[static_cast<size_t>(line)]);
  L.Out_Line = mark.out_line;
  L.Braille_Line_Measure.assign(old_.measures.begin(),
                                old_.measures.begin() + static_cast<long>(mark.measures_size - 1));
  L.Braille_Line_Measure.push_back(mark.measure_last);
  memory.systems.assign(std::make_move_iterator(old_.systems.begin()),
                        std::make_move_iterator(old_.systems.begin() + static_cast<long>(i)));
  memory.system_staves.assign(
      old_.system_staves.begin(),
      old_.system_staves.begin() + static_cast<long>(i * static_cast<size_t>(staves_)));
}

// Once every stave is cut past the point from which its line is the old one's, a system that starts
// where an old one started, with the same numbers, marks and page, writes what the old one wrote,
// and so does every system after it: the old lines are taken from there to the end.
bool BarBarWork::take_old_systems() {
  for (int s = 0; s < staves_; ++s)
    if (sounding(s) && cut_from_[static_cast<size_t>(s)] < splice_from_[static_cast<size_t>(s)]) return false;
  BrailleLayout& L = layout_;
  const auto n = static_cast<size_t>(staves_);
  if (old_.systems.empty() || old_.system_staves.size() != old_.systems.size() * n ||
      old_.lines.size() != old_.lines_size || longest_stave_ < 0)
    return false;
  const auto longest = static_cast<size_t>(longest_stave_);
  const long long wanted = static_cast<long long>(cut_from_[longest]) - delta_;
  if (wanted < 0) return false;
  // The cuts of a stave line only move on: the old system that started here, if one did.
  size_t low = 0;
  size_t high = old_.systems.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (old_.system_staves[mid * n + longest].cut_from < static_cast<size_t>(wanted))
      low = mid + 1;
    else
      high = mid;
  }
  if (low == old_.systems.size()) return false;
  const size_t j = low;
  const BarBarSystemMark& mark = old_.systems[j];
  const std::vector<int32_t>& measures = L.Braille_Line_Measure;
  if (mark.number_in != L.Number_In || mark.number_letters != L.Number_Letters ||
      mark.rehearsal_left != rehearsal_text_ || mark.system_mark != system_mark_letters_ ||
      mark.page_mark != page_mark_letters_ || mark.print_page_indicator != print_page_indicator_ ||
      mark.continuation_count != continuation_count_ || mark.out_line != L.Out_Line ||
      mark.page_length != L.Page_Length || mark.page_top != page_top_ ||
      mark.page_count != braille_page_count_ || mark.lines_size != L.Braille_Lines.size() ||
      mark.lyric_lines_size != L.Lyric_Lines.size() || mark.measures_size != measures.size() ||
      measures.size() < 2 || mark.measure_before != measures[measures.size() - 2] ||
      mark.measure_last != measures.back())
    return false;
  for (int s = 0; s < staves_; ++s) {
    const auto at = static_cast<size_t>(s);
    const BarBarSystemStave& stave = old_.system_staves[j * n + at];
    const auto shifted = [&](size_t value) { return static_cast<long long>(value) + delta_; };
    if (!sounding(s)) {
      if (stave.cut_from != cut_from_[at] || stave.line_size != parallel_line_[at].size()) return false;
      continue;
    }
    if (shifted(stave.cut_from) != static_cast<long long>(cut_from_[at]) ||
        shifted(stave.line_size) != static_cast<long long>(parallel_line_[at].size()) ||
        stave.trimmed != (trimmed_[at] != 0) || !stave.as_assembled || rewritten_to_[at] > cut_from_[at])
      return false;
  }
  // The old lines from this system on, and the line measures after the last line written.
  const auto out_line = static_cast<size_t>(L.Out_Line);
  if (old_.measures.size() < out_line) return false;
  L.Braille_Lines.resize(old_.lines_size);
  L.Lyric_Lines.resize(old_.lyric_lines_size);
  L.Lines_Rewritten_To = L.Out_Line;
  for (size_t line = out_line; line < old_.lines_size; ++line)
    L.Braille_Lines[line] = std::move(old_.lines[line]);
  L.Braille_Line_Measure.resize(out_line);
  L.Braille_Line_Measure.insert(L.Braille_Line_Measure.end(),
                                old_.measures.begin() + static_cast<long>(out_line), old_.measures.end());
  L.Out_Line = old_.out_line;
  L.Page_Length = old_.page_length;
  L.Number_In = old_.number_in;
  L.Number_Letters = old_.number_letters;
  if (keep_) {
    BarBarMemory& memory = layout_.bar_bar_memory;
    const size_t first = memory.systems.size();
    if (first == j && memory.system_staves.size() == j * n) {
      // As many systems as before precede the old ones taken: the new ones go into their places
      // and the old marks stay where they are.
      std::move(memory.systems.begin(), memory.systems.end(), old_.systems.begin());
      std::copy(memory.system_staves.begin(), memory.system_staves.end(), old_.system_staves.begin());
      memory.systems = std::move(old_.systems);
      memory.system_staves = std::move(old_.system_staves);
    } else {
      memory.systems.insert(memory.systems.end(),
                            std::make_move_iterator(old_.systems.begin() + static_cast<long>(j)),
                            std::make_move_iterator(old_.systems.end()));
      memory.system_staves.insert(memory.system_staves.end(),
                                  old_.system_staves.begin() + static_cast<long>(j * n),
                                  old_.system_staves.end());
    }
    for (size_t k = first * n; delta_ != 0 && k < memory.system_staves.size(); ++k) {
      BarBarSystemStave& stave = memory.system_staves[k];
      if (!sounding(static_cast<int>(k % n))) continue;
      stave.cut_from = static_cast<size_t>(static_cast<long long>(stave.cut_from) + delta_);
      stave.line_size = static_cast<size_t>(static_cast<long long>(stave.line_size) + delta_);
      stave.reach = static_cast<size_t>(static_cast<long long>(stave.reach) + delta_);
    }
  }
  return true;
}

void BarBarWork::finish_memory() {
  BarBarMemory& memory = layout_.bar_bar_memory;
  const BrailleLayout& L = layout_;
  memory.out_line = L.Out_Line;
  memory.page_length = L.Page_Length;
  memory.number_in = L.Number_In;
  memory.number_letters = L.Number_Letters;
  memory.lines_size = L.Braille_Lines.size();
  memory.lyric_lines_size = L.Lyric_Lines.size();
  memory.valid = true;
}

}  // namespace vellora

// Cutting the assembled stave lines into braille systems: each pass takes off the front of every
// sounding stave's line what fits on one braille line, divides a measure at a sensible sign when no
// measure end fits, and keeps the running measure number. A line is not shortened as it is cut: a
// read position moves past what the systems took, so that a cut costs what it takes and not what
// is left. Positions in this file count from 1 from that read position, as cuts are lengths: "the
// first t characters".

#include <algorithm>
#include <string>
#include <string_view>

#include "braille/layout/bar_bar_work.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_break_search.h"
#include "braille/layout/measure_units.h"

namespace vellora {

namespace {

// Position of printed cell number `cells` (escape pairs print nothing), or the length of the text
// when it holds fewer.
int cut_position(std::string_view line, int cells) {
  int printed = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == kEscape) {
      ++i;
      continue;
    }
    if (++printed == cells) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(line.size());
}

bool ends_measure(std::string_view line, int k) {
  return char_at(line, k) == Align_Pad || char_at(line, k + 1) == Align_Pad;
}

// 1-based position of the first Align_Pad, 0 when there is none.
int first_pad(std::string_view text) {
  const size_t found = text.find(Align_Pad);
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

void replace_all(std::string& text, char from, char to) { std::replace(text.begin(), text.end(), from, to); }

// The hidden pairs that only serve the layout: the fillers and the end of the line-start signs.
bool layout_pair(std::string_view text, size_t at) {
  return at + 1 < text.size() && text[at] == kEscape &&
         (text[at + 1] == kBarBarLetter || text[at + 1] == kSignsEndLetter);
}

void remove_layout_pairs(std::string& text) {
  for (size_t at = text.find(kEscape); at != std::string::npos; at = text.find(kEscape, at)) {
    if (layout_pair(text, at))
      text.erase(at, 2);
    else
      at += 2;
  }
}

// Runs of more than six blanks between cells become tracker dots (dot 3): all but the last blank
// of a run at the start of the line, all but the first and the last inside it. A run at the end
// stays.
void tracker_dots(std::string& text) {
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      ++run;
      continue;
    }
    if (run > 6) {
      const size_t start = i - run;
      const size_t first = start == 0 ? 0 : start + 1;
      for (size_t j = first; j + 1 < i; ++j) text[j] = kDot3;
    }
    run = 0;
  }
}

}  // namespace

std::string_view BarBarWork::uncut(int s) const {
  return std::string_view(parallel_line_[static_cast<size_t>(s)]).substr(cut_from_[static_cast<size_t>(s)]);
}

void BarBarWork::cut_front(int s, size_t count) {
  cut_from_[static_cast<size_t>(s)] += std::min(count, uncut(s).size());
}

void BarBarWork::trim_uncut(int s) {
  trimmed_[static_cast<size_t>(s)] = 1;
  std::string& line = parallel_line_[static_cast<size_t>(s)];
  size_t& from = cut_from_[static_cast<size_t>(s)];
  while (from < line.size() && line[from] == ' ') ++from;
  while (line.size() > from && line.back() == ' ') line.pop_back();
}

void BarBarWork::cut_systems() {
  layout_.Lines_Rewritten_From = 1;
  layout_.Lines_Rewritten_To = INT32_MAX;
  if (longest_stave_ < 0) return;
  const int width = std::max(1, layout_.Line_Width - layout_.Music_Indent);
  // Where no line start was ever recorded, the lines before the first system belong to no measure
  // and the first system's lines to the first measure.
  layout_.Braille_Line_Measure.resize(static_cast<size_t>(std::max<int32_t>(layout_.Out_Line, 1)) + 1, 0);
  layout_.Braille_Line_Measure.back() = layout_.Number_In;
  cut_from_.assign(parallel_line_.size(), 0);
  trimmed_.assign(parallel_line_.size(), 0);
  rewritten_to_.assign(parallel_line_.size(), 0);
  size_t system = 0;
  if (reuse_) {
    system = reusable_systems();
    if (system > 0) restore_system(system);
    layout_.Lines_Rewritten_From = layout_.Out_Line;
  }
  BarBarMemory* memory = keep_ ? &layout_.bar_bar_memory : nullptr;
  while (!uncut(longest_stave_).empty()) {
    if (spliced_ && take_old_systems()) return;
    const size_t before = uncut(longest_stave_).size();
    std::vector<size_t> starts;
    int widest = 0;
    if (memory != nullptr) {
      mark_system(system);
      starts = cut_from_;
      for (int s = 0; s < staves_; ++s)
        if (sounding(s) && !uncut(s).empty()) widest = std::max(widest, cut_position(uncut(s), width));
    }
    system_start();
    cut_system(width);
    write_system();
    if (uncut(longest_stave_).size() >= before)
      fail(kFailureInvalidCall, "a braille system took nothing from the stave lines");
    if (memory != nullptr) {
      // Past the width the cut looks at most at the cell after the measure end it cuts at and at the
      // character after that; a divided measure is read to its end, which the system takes.
      for (size_t s = 0; s < starts.size(); ++s)
        memory->system_staves[system * starts.size() + s].reach =
            std::max(cut_from_[s] + 1, starts[s] + static_cast<size_t>(widest) + 3);
    }
    ++system;
  }
}

void BarBarWork::cut_system(int width) {
  BrailleLayout& L = layout_;
  for (int s = 0; s < staves_; ++s) {
    parallel_out_[static_cast<size_t>(s)].clear();
    continuations_[static_cast<size_t>(s)].clear();
  }
  // The line cut: the last measure end within the width, found on the first stave whose width
  // falls inside a measure, else on the longest stave (the lines are aligned).
  int inside = -1;
  int k = 0;
  for (int s = 0; s < staves_; ++s) {
    const std::string_view line = uncut(s);
    if (!sounding(s) || line.empty()) continue;
    k = cut_position(line, width);
    if (inside < 0 && !ends_measure(line, k)) inside = s;
  }
  std::string_view candidate;
  if (inside >= 0) {
    const std::string_view line = uncut(inside);
    k = cut_position(line, width);
    candidate = line.substr(0, static_cast<size_t>(k));
  } else {
    // Every stave's measure ends at the width: a measure that fills the line exactly stays on it.
    const std::string_view line = uncut(longest_stave_);
    if (char_at(line, k + 1) == Align_Pad) ++k;
    candidate = line.substr(0, static_cast<size_t>(std::max(0, k)));
  }
  const size_t last_pad = candidate.rfind(Align_Pad);
  const int line_cut =
      last_pad == std::string::npos ? static_cast<int>(candidate.size()) : static_cast<int>(last_pad) + 1;
  L.Number_In += static_cast<int32_t>(std::count(candidate.begin(), candidate.end(), Align_Pad));

  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s) || uncut(s).empty()) continue;
    cut_stave(s, line_cut, width);
    while (!uncut(s).empty() && uncut(s).front() == Align_Pad) {
      cut_front(s, 1);
      if (s == first_sounding_) ++L.Number_In;
    }
    convert_for_output(s);
  }
}

void BarBarWork::cut_stave(int s, int line_cut, int width) {
  std::string& out = parallel_out_[static_cast<size_t>(s)];
  int t = line_cut;
  for (;;) {
    const std::string_view line = uncut(s);
    int b = 0;
    if (line.substr(0, static_cast<size_t>(std::max(0, t))).find(Align_Pad) == std::string::npos) {
      // The first part of a divided measure ends with the music hyphen: one cell is left for it.
      t = find_measure_break(s, t, cut_position(line, std::max(1, width - 1)));
      b = first_pad(line);
    }
    out = line.substr(0, static_cast<size_t>(std::max(0, t)));
    if (b == 0) {
      cut_front(s, static_cast<size_t>(std::max(0, t)));
      trimmed_[static_cast<size_t>(s)] = 1;
      std::string& whole = parallel_line_[static_cast<size_t>(s)];
      while (whole.size() > cut_from_[static_cast<size_t>(s)] && whole.back() == ' ') whole.pop_back();
      return;
    }
    // The remainder of the measure prints nothing: take the whole measure.
    bool prints_nothing = true;
    for (int i = std::max(1, t); i <= b - 1 && prints_nothing; ++i) {
      const char c = char_at(line, i);
      prints_nothing =
          c == ' ' || c == kEscape || (char_at(line, i - 1) == kEscape && layout_pair(line, i - 2));
    }
    if (prints_nothing) {
      t = b;
      if (s == first_sounding_) ++layout_.Number_In;
      continue;
    }
    // Fillers in the part printed now move to the end of the divided measure, which keeps the
    // measure ends of all staves in the same column; then the cut is sought again.
    const auto fillers = std::count(out.begin(), out.end(), BarBar_Flag);
    if (fillers > 0) {
      std::string moved = out;
      moved.erase(std::remove(moved.begin(), moved.end(), BarBar_Flag), moved.end());
      moved += line.substr(static_cast<size_t>(t), static_cast<size_t>(b - 1 - t));
      moved += std::string(static_cast<size_t>(fillers), ' ');
      // The measure's first b - 1 characters are written anew; the line after them stays.
      std::string& whole = parallel_line_[static_cast<size_t>(s)];
      const size_t from = cut_from_[static_cast<size_t>(s)];
      size_t& rewritten = rewritten_to_[static_cast<size_t>(s)];
      if (t <= b - 1) {
        whole.replace(from, static_cast<size_t>(b - 1), moved);
        rewritten = std::max(rewritten, from + static_cast<size_t>(b - 1));
      } else {
        whole.replace(from, std::string::npos, moved + std::string(line.substr(static_cast<size_t>(b - 1))));
        rewritten = std::string::npos;
      }
      t = line_cut;
      continue;
    }
    divide_measure(s, t, b, width);
    return;
  }
}

// The measure is divided at t: its remainder goes on continuation lines, which stand two cells
// further in than the music; a remainder longer than that room is cut again where the room ends,
// between two units (or inside a unit longer than the room, where a reader reads on), as often as it
// takes, each piece but the last ending with the music hyphen.
void BarBarWork::divide_measure(int s, int t, int b, int width) {
  std::string& out = parallel_out_[static_cast<size_t>(s)];
  std::vector<std::string>& pieces = continuations_[static_cast<size_t>(s)];
  MeasureUnits::Division division = MeasureUnits(uncut(s).substr(0, static_cast<size_t>(std::max(0, b - 1))))
                                        .divide(static_cast<size_t>(t));
  out = std::move(division.line);
  std::string remainder = std::move(division.remainder);
  // The blanks and fillers that keep the staves' measure ends in one column take no room on a
  // continuation, nor end a piece.
  trim_left(remainder);
  remainder.resize(printed_length(remainder));
  if (!remainder.empty() && division.hyphen) out += kDot5;
  const int room = std::max(2, width - 2);
  while (visible_cells(remainder) > room) {
    // The remainder may go on inside a unit, with the signs of the note or sign that ended the line.
    const MeasureUnits units(remainder, division.remainder_from);
    division = units.divide(units.line_end(characters_of_cells(remainder, room - 1), 0));
    pieces.push_back(division.line + (division.hyphen ? std::string(1, kDot5) : std::string()));
    remainder = std::move(division.remainder);
  }
  if (!remainder.empty()) pieces.push_back(remainder);
  continuation_count_ += static_cast<int>(pieces.size());
  cut_front(s, static_cast<size_t>(b - 1));
  trim_uncut(s);
}

// A place to divide a measure before position t, keeping no more than the first `most`
// characters, and more than the signs that open the line (only those within the first t characters
// can stay, with music after them).
int BarBarWork::find_measure_break(int s, int t, int most) const {
  const std::string_view line = uncut(s);
  const std::string_view measure = line.substr(0, line.find(Align_Pad));
  const size_t signs_end = line.substr(0, static_cast<size_t>(std::max(0, t))).find(Mark_Signs_End);
  const int floor = signs_end != std::string::npos && static_cast<int>(signs_end) + 2 < t
                        ? static_cast<int>(signs_end) + 2
                        : 0;
  return static_cast<int>(search_measure_break(
      MeasureUnits(measure),
      {.start = t, .step = std::max(1, layout_.Line_Width / 4), .most = most, .floor = floor}));
}

// The part of the line printed now: separators and fillers become blanks, filler pairs go, and
// trailing blanks are dropped. Fillers left in a continuation become blanks too: no layout
// character reaches the document.
void BarBarWork::convert_for_output(int s) {
  auto convert = [](std::string& text) {
    replace_all(text, Align_Pad, ' ');
    replace_all(text, BarBar_Flag, ' ');
    remove_layout_pairs(text);
    trim_right(text);
  };
  convert(parallel_out_[static_cast<size_t>(s)]);
  for (std::string& piece : continuations_[static_cast<size_t>(s)]) convert(piece);
  std::string& out = parallel_out_[static_cast<size_t>(s)];
  if (settings_.Show_Tracker_Dots && !out.empty()) tracker_dots(out);
}

}  // namespace vellora

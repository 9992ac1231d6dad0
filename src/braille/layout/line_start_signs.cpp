// What stands before the music of a bar-over-bar line: the hand, clef and stave-name signs of a
// bar that opens a braille line, and the fillers that let the music after an expression text at
// the start of a bar begin in the same column on every stave.

#include <algorithm>
#include <string>
#include <string_view>

#include "braille/layout/bar_bar_work.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/stave_signs.h"

namespace vellora {

namespace {

// The cells after which the music needs no dot-3 separator: the octave marks and the blank.
constexpr std::string_view kOctaveCells = "@\",^.;_ ";

bool needs_separator(const std::string& bar) {
  if (bar.empty()) return false;
  return kOctaveCells.find(bar.front()) == std::string_view::npos && bar.front() != BarBar_Flag;
}

void put_separator(std::string& bar) {
  bar.insert(bar.begin(), !bar.empty() && bar.front() == BarBar_Flag ? BarBar_Flag : kDot3);
}

std::string hand_sign(const LayoutSettings& settings, int stave, int first, int last, int sounding_staves,
                      int16_t clef) {
  const bool keyboard = settings.Style_Name == "Keyboard.sty";
  if (keyboard && sounding_staves == 3 && stave == first) return std::string(1, kDot5) + ">";
  if (keyboard && stave == last) return "_>";
  if (keyboard && sounding_staves == 2 && stave == first) return ".>";
  if (keyboard && sounding_staves == 3 && stave != first && stave != last) return ".>";
  return clef_hand_sign(clef);
}

// The printed width of the expression texts a bar begins with, with the dot 3 and the blank that
// follow them, and where that lead-in ends; 0 when the bar begins with none.
int leading_text_width(const std::string& bar) {
  const std::string open = mark_open(Mark_Expression);
  const std::string close = mark_close(Mark_Expression);
  if (bar.compare(0, open.size(), open) != 0) return 0;
  size_t end = 0;
  while (bar.compare(end, open.size(), open) == 0) {
    const size_t closing = bar.find(close, end + open.size());
    if (closing == std::string::npos) return 0;
    end = closing + close.size();
  }
  if (end < bar.size() && bar[end] == kDot3) ++end;
  if (end < bar.size() && bar[end] == ' ') ++end;
  return static_cast<int>(end) - hidden_count(std::string_view(bar).substr(0, end));
}

}  // namespace

void BarBarWork::line_start_signs() {
  const LayoutSettings& S = settings_;
  bool needs_dot3 = false;
  if (S.Offset_Text)
    for (int s = 0; s < staves_; ++s)
      if (sounding(s) && needs_separator(bar(s))) needs_dot3 = true;
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    std::string& b = bar(s);
    const size_t music = b.size();
    reg_.Clef_In_Force = score_.event(0, s, 1, 1).Value;
    if (!S.Offset_Text) needs_dot3 = needs_separator(b);
    if (S.Show_Hand_Signs) {
      if (needs_dot3) put_separator(b);
      b.insert(0, hand_sign(S, s, first_sounding_, last_sounding_, sounding_count_, reg_.Clef_In_Force));
    }
    if (S.Show_Clef_Signs) {
      if (needs_dot3) put_separator(b);
      b.insert(0, clef_sign(reg_.Clef_In_Force));
    }
    if (S.Show_Staff_Name) {
      const std::string& name = S.stave_name(s);
      b.insert(0, ">" + name + "' " + spaces(S.Stave_Name_Width - static_cast<long long>(name.size())));
    }
    if (b.size() > music) b.insert(b.size() - music, Mark_Signs_End);
  }
}

void BarBarWork::text_offset() {
  if (!settings_.Offset_Text) return;
  int offset = 0;
  for (int s = 0; s < staves_; ++s)
    if (sounding(s)) offset = std::max(offset, leading_text_width(bar(s)));
  if (offset == 0) return;
  for (int s = 0; s < staves_; ++s) {
    if (!sounding(s)) continue;
    std::string& b = bar(s);
    const int fill = offset - leading_text_width(b);
    b.insert(0, std::string(static_cast<size_t>(fill), BarBar_Flag));
  }
}

}  // namespace vellora

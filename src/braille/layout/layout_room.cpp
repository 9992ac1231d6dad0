#include "braille/layout/layout_room.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/measure_number.h"
#include "braille/layout/stave_signs.h"

namespace vellora {

namespace {

// A divided measure goes on two cells further in than the music (as far in, in the single-line
// style of the section-by-section format).
constexpr long long kContinuationStep = 2;
// A line that a measure is divided on holds at least one cell of it and the music hyphen.
constexpr long long kCellAndHyphen = 2;
// After the signs before a stave's music stands at least one note with its octave mark, and the
// music hyphen when the measure goes on.
constexpr long long kNoteAndHyphen = 3;
// The widest hand sign, and the dot 3 that may part a sign from the music after it.
constexpr long long kHandSign = 2;
constexpr long long kSeparator = 1;

std::string cells(long long count) { return std::to_string(count) + (count == 1 ? " cell" : " cells"); }

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

class RoomCheck {
 public:
  explicit RoomCheck(const BrailleLayoutContext& ctx)
      : ctx_(ctx), S_(ctx.braille_layout.Settings), score_(ctx.score), width_(S_.Line_Width) {}

  // The sizes themselves are in their ranges: the build refused any that was not.
  std::optional<std::string> refusal() const {
    if (S_.Braille_Page_Numbering && S_.Page_Length < 2)
      return std::string(
          "With Braille Page Numbering on, the Page Length must be at least 2: the first line of every page "
          "holds its number.");
    // The signs, when shown, need more than the music alone: their message says why.
    if (auto signs = signs_room()) return signs;
    if (auto music = music_room()) return music;
    if (auto free_line = free_line_room()) return free_line;
    return lyric_room();
  }

 private:
  bool section() const { return S_.Braille_Format == 0; }
  bool margin_numbers() const { return S_.Show_Measure_Number && !S_.Measure_On_Free_Line; }

  std::string no_room(const std::string& what, long long needed, const std::string& change) const {
    return "The braille lines have no room for " + what + ": " + cells(needed) +
           " are needed and the Line Width is " + std::to_string(width_) + ". " + change;
  }

  // The highest measure number the piece can show, multi-measure rests included.
  long long highest_measure_number() const {
    long long offset = 0;
    const Table<int16_t, 1>& offsets = score_.Bar_Number_Offset;
    for (int32_t bar = 0; !offsets.empty() && bar <= offsets.upper(); ++bar)
      offset = std::max<long long>(offset, offsets(bar));
    return static_cast<long long>(score_.Bars_Per_Page()) * (score_.Last_Page + 1) + S_.Start_Bar_Number - 1 +
           offset;
  }

  // The music indent as the layout takes it: measure numbers in the margin widen it to hold the
  // highest of them and a blank.
  long long music_indent() const {
    long long indent = S_.Music_Indent;
    if (!margin_numbers()) return indent;
    const long long reachable =
        static_cast<long long>(score_.Bars_Per_Page()) * (score_.Last_Page + 1) + S_.Start_Bar_Number;
    for (long long number : {reachable, highest_measure_number()}) {
      const long long digits = static_cast<long long>(upper_cell_digits(number).size());
      if (digits >= indent) indent = digits + 1;
    }
    // Bar over bar, the print system numbers stand in the margin of the second stave.
    if (!section() && S_.Print_Page_System_Marking) {
      const auto digits =
          static_cast<long long>(widest_print_system_number(ctx_.braille_music.PrintMarkTable).size());
      if (digits >= indent) indent = digits + 1;
    }
    return indent;
  }

  std::string indent_phrase() const {
    const long long indent = music_indent();
    std::string text = "the Music Indent of " + cells(S_.Music_Indent);
    if (indent != S_.Music_Indent) text += " (" + cells(indent) + " for the numbers in the margin)";
    return text;
  }

  std::optional<std::string> music_room() const {
    const bool single_line = section() && S_.Style_Name == "Single Line.sty";
    long long needed = music_indent() + (single_line ? 0 : kContinuationStep) + kCellAndHyphen;
    // A measure continued for the next lyric phrase opens its line with its number and dot 3, one
    // cell wider than the indent.
    if (section() && S_.Show_Lyrics && margin_numbers())
      needed = std::max(needed, music_indent() + 1 + kCellAndHyphen);
    if (needed <= width_) return std::nullopt;
    return no_room(
        "the music", needed,
        "After " + indent_phrase() +
            ", a measure divided over two lines needs a cell and the music hyphen on its first line, "
            "and as much on its continuation line" +
            (single_line ? std::string() : ", which stands 2 cells further in") +
            ". Lower the Music Indent or widen the Line Width.");
  }

  // The widest run of signs a stave's music opens with at a line or paragraph start.
  long long widest_signs() const {
    long long widest = 0;
    for (int s = 0; s < score_.Staves_Per_System; ++s) {
      if (!S_.sounding(s)) continue;
      long long signs = 0;
      if (S_.Show_Staff_Name) {
        const long long name = section() ? visible_cells(literary_numbers(S_.stave_name(s)))
                                         : std::max<long long>(S_.Stave_Name_Width, 0);
        signs += name + 3;  // ">", the name, dot 3 and a blank
      }
      const int16_t clef = score_.Score.contains(0, s, 1, 1) ? score_.event(0, s, 1, 1).Value : int16_t{0};
      if (S_.Show_Clef_Signs) signs += static_cast<long long>(clef_sign(clef).size()) + kSeparator;
      if (S_.Show_Hand_Signs) signs += kHandSign + kSeparator;
      widest = std::max(widest, signs);
    }
    return widest;
  }

  std::optional<std::string> signs_room() const {
    std::vector<std::string> shown;
    if (S_.Show_Staff_Name) shown.emplace_back("Show Staff Name");
    if (S_.Show_Clef_Signs) shown.emplace_back("Show Clef Signs");
    if (S_.Show_Hand_Signs) shown.emplace_back("Show Hand Signs");
    if (shown.empty()) return std::nullopt;
    const long long signs = widest_signs();
    const long long needed = music_indent() + signs + kNoteAndHyphen;
    if (needed <= width_) return std::nullopt;
    return no_room(
        "the signs before each stave's music (" + listed(shown) + ")", needed,
        "After " + indent_phrase() + ", the signs take up to " + cells(signs) +
            ", and a note with its octave mark and the music hyphen stand on the line with them. Lower "
            "the Music Indent, widen the Line Width or turn off " +
            listed(shown) + ".");
  }

  std::optional<std::string> free_line_room() const {
    if (!S_.Measure_On_Free_Line) return std::nullopt;
    // The number stands 2 cells further in than the music, past the stave-name margin.
    const long long names = S_.Show_Staff_Name ? std::max<long long>(S_.Stave_Name_Width, 0) + 3 : 0;
    long long number = 1 + static_cast<long long>(upper_cell_digits(highest_measure_number()).size());
    // A measure continued for the next lyric phrase carries dot 3 after its number.
    if (section() && S_.Show_Lyrics) number += 1;
    // With the print marks the line reads "L#", the system number, "1 B#" and the number.
    if (S_.Print_Page_System_Marking)
      number +=
          static_cast<long long>(widest_print_system_number(ctx_.braille_music.PrintMarkTable).size()) + 5;
    const long long needed = S_.Music_Indent + names + 2 + number;
    if (needed <= width_) return std::nullopt;
    std::string place = "the Music Indent of " + cells(S_.Music_Indent);
    if (names > 0) place += " and the stave-name margin of " + cells(names);
    return no_room("the measure numbers on free lines (Measure on Free Line)", needed,
                   "A number stands 2 cells further in than " + place +
                       ", and the numbers of this piece take up to " + cells(number) +
                       ". Lower the Music Indent, widen the Line Width or turn off Measure on Free "
                       "Line.");
  }

  std::optional<std::string> lyric_room() const {
    if (S_.Lyric_Indent + 1LL > width_)
      return no_room("the lyrics", S_.Lyric_Indent + 1LL,
                     "A lyric line begins after the Lyric Indent of " + cells(S_.Lyric_Indent) +
                         " with a cell of the words. Lower the Lyric Indent or widen the Line Width.");
    const long long needed = static_cast<long long>(S_.Lyric_Indent) + S_.Lyric_Runover_Indent + 1;
    if (needed <= width_) return std::nullopt;
    return no_room(
        "the lyrics", needed,
        "A lyric line that runs over goes on after the Lyric Indent of " + cells(S_.Lyric_Indent) +
            " and the Lyric Runover of " + cells(S_.Lyric_Runover_Indent) +
            ", with a cell of the words. Lower the Lyric Indent or the Lyric Runover, or widen the Line "
            "Width.");
  }

  const BrailleLayoutContext& ctx_;
  const LayoutSettings& S_;
  const ScoreTables& score_;
  const long long width_;
};

}  // namespace

std::optional<std::string> layout_room_refusal(const BrailleLayoutContext& ctx) {
  return RoomCheck(ctx).refusal();
}

}  // namespace vellora

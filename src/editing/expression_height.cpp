#include "editing/expression_height.h"

#include <algorithm>

#include "score/score_event.h"
#include "score/score_tables.h"

namespace vellora {
namespace {

// The stave's top and bottom lines.
constexpr double kTopLine = 500;
constexpr double kBottomLine = 900;
// The words stand from 100 above their StaffY, and in the plain face at a picture's share of its
// height they are about this high at every zoom step.
constexpr double kWordsAbove = 100;
constexpr double kWordsHigh = 190;
// A head reaches half a staff space above and below its line; a stem pointing down, three and a
// half spaces below the head's middle.
constexpr double kHalfHead = 50;
constexpr double kStemDown = 350;
// The room left between the words and what stands above them.
constexpr double kGap = 50;
constexpr int32_t kTicksPerBeat = 64;

struct Span {
  double top;
  double bottom;
};

bool overlap(const Span& a, const Span& b) { return a.top < b.bottom && b.top < a.bottom; }

}  // namespace

double expression_words_height(const ScoreTables& score, const EventPlace& at, double pointer_y) {
  const int staves = std::max<int>(score.Staves_Per_System, 1);
  const int16_t stave = static_cast<int16_t>(((at.line % staves) + staves) % staves);
  const Span words{pointer_y - kWordsAbove, pointer_y - kWordsAbove + kWordsHigh};
  bool crossed = overlap(words, Span{kTopLine, kBottomLine});
  double lowest = kBottomLine;
  const long long from = static_cast<long long>(at.beat) * kTicksPerBeat + at.tick;
  const int count = score.count(at.page, stave, at.bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(at.page, stave, at.bar, slot);
    if (!has_key_number(e.kind_code()) || e.Value == RestValue) continue;
    const long long time = static_cast<long long>(e.Beat) * kTicksPerBeat + e.Ticks;
    if (time < from || time > from + kTicksPerBeat) continue;
    // A note glyph in lower case points its stem down.
    const bool stem_down = e.GlyphChar >= 'a' && e.GlyphChar <= 'z';
    const Span note{e.StaffY - kHalfHead, e.StaffY + (stem_down ? kStemDown : kHalfHead)};
    crossed = crossed || overlap(words, note);
    lowest = std::max(lowest, note.bottom);
  }
  return crossed ? lowest + kGap + kWordsAbove : pointer_y;
}

}  // namespace vellora

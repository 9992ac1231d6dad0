#include "braille/layout/measure_break_search.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_units.h"

namespace vellora {

long long search_measure_break(const MeasureUnits& units, const MeasureBreakRoom& room) {
  const auto at = [&](long long i) { return char_at(units.text(), i); };
  const auto between_units = [&](long long cut) {
    return cut > 0 ? static_cast<long long>(units.cut_at_or_before(static_cast<size_t>(cut))) : cut;
  };
  // The cut found, or the start where none is, kept within the room and off an escape character;
  // then moved back to the last place between two units past the floor, else inside the unit too
  // long for the room where a reader reads on, else between two of its signs.
  const auto settle = [&](long long cut) {
    cut = std::min(cut, room.most);
    if (cut > 1 && at(cut) == kEscape) --cut;
    if (cut <= 0) return cut;
    return static_cast<long long>(
        units.line_end(static_cast<size_t>(cut), static_cast<size_t>(std::max(0LL, room.floor))));
  };
  if (room.start <= room.step) return settle(room.start);
  // A sign found at i is a cut that keeps i - 1 characters, moved back to the last place between
  // two units; one that then keeps no more than the floor is passed over.
  const auto search = [&](long long low, const std::function<bool(long long)>& found) {
    for (long long i = room.start; i >= low; --i)
      if (found(i)) {
        if (const long long cut = between_units(i - 1); cut > std::max(0LL, room.floor)) return cut;
      }
    return -1LL;
  };
  const std::array<std::function<bool(long long)>, 5> passes = {
      [&](long long i) {
        return at(i) == Braille_In_Accord_Signs[0] && at(i + 1) == Braille_In_Accord_Signs[1];
      },
      [&](long long i) { return at(i) == kEscape && at(i + 1) == Mark_Expression.letter; },
      [&](long long i) { return in_sign_set(Braille_Rest_Cells, at(i)); },
      [&](long long i) { return in_sign_set(Braille_Octave_Marks, at(i)); },
      [&](long long i) { return in_sign_set(Braille_Note_Cells, at(i)); },
  };
  for (long long low = room.start - room.step;;) {
    for (const auto& pass : passes)
      if (const long long cut = search(low, pass); cut >= 0) return settle(cut);
    if (low <= 1) return settle(room.start);
    low = low > room.step ? low - room.step : 1;
  }
}

}  // namespace vellora

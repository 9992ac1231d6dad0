#pragma once
// The place an event is entered at: a page, a stave picture of it, a bar of the page and a time in
// the bar. The stave view's cursor holds the user's place in the position registers; work that
// places events of its own (a tie's or a hairpin's ends, an import) names its place with one of
// these and hands it to the insertion, so that it never moves the cursor to get there.

#include <cstdint>

namespace vellora {

struct EventPlace {
  int16_t page = 0;
  // The stave picture (Current_Line); its stave is the picture's number among a system's staves.
  int16_t line = 0;
  int16_t bar = 0;
  int16_t beat = 0;
  int32_t tick = 0;

  bool operator==(const EventPlace&) const = default;
};

}  // namespace vellora

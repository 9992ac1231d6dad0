#pragma once
// A NIFF score with the marks a transcriber meets most: a slur, a tie across the bar line, a
// dynamic, a text, a crescendo, a triplet, an accent, lyrics and a repeat sign. One stave in 4/4.

#include <string>

#include "niff/niff_scores.h"

namespace vellora::test::niff {

inline std::string marks_niff() {
  const std::string lengths = clt({{"part", 10}, {"stbl", -1}, {"pghd", 0}, {"syhd", 0}, {"sthd", 0}, {"tmsl", 5},
                                   {"note", 6},  {"clef", 3},  {"time", 2}, {"barl", 1}, {"slur", 0}, {"tie ", 0},
                                   {"hrpn", 1},  {"dynm", 1},  {"tupl", 0}, {"artc", 1}, {"lyrc", 3}, {"text", 2},
                                   {"rept", 3}});
  // Offsets 1 "Hap-", 6 "py", 9 "birth", 15 "day", 19 "Allegro".
  const std::string strings("\0Hap-\0py\0birth\0day\0Allegro\0", 27);
  const auto lyric = [](int offset) { return chunk("lyrc", be16(offset) + octets({0})); };
  const auto id = [](int object) { return tag(0x12, be16(object)); };
  const std::string triplet = tag(0x2D, be16(3) + be16(8) + be16(2) + be16(8) + octets({0}));
  const std::string below = tag(0x01, be16(0) + be16(40));
  const std::string above = tag(0x01, be16(0) + be16(-40));
  const std::string music = staff({
      measure(0, 1), time(4, 4), clef(1, 2),  //
      at(0, 1), chunk("text", be16(19) + above), chunk("slur", id(1)), note(2, 1, 4), lyric(1),
      chunk("dynm", octets({6}) + below),                          //
      at(1, 4), note(3, 1, 4), lyric(6), at(1, 2), note(4, 1, 4), lyric(9),  //
      at(3, 4), note(5, 1, 4), chunk("slur", id(1)), lyric(15), at(1, 1), bar_line(1),
      measure(1, 1), at(0, 1), chunk("tupl", id(2) + triplet), note(0, 1, 12), at(1, 12), note(1, 1, 12),
      at(1, 6), note(2, 1, 12), at(1, 4), note(2, 3, 4), chunk("tie ", id(3)), at(1, 1), bar_line(1),
      measure(2, 1), at(0, 1), note(2, 1, 2), chunk("tie ", id(3)), chunk("hrpn", octets({2}) + id(0)),
      at(1, 2), note(3, 1, 2), chunk("artc", octets({2})), chunk("hrpn", octets({2}) + id(0)),
      at(1, 1), bar_line(1), bar_line(1), chunk("rept", octets({0, 0, 2})),
  });
  return form({list("setp", {lengths, list("prts", {part(1)}), chunk("stbl", strings)}),
               list("data", {page({system({music})})})});
}

}  // namespace vellora::test::niff

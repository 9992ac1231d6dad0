#pragma once
// A small, well-formed NIFF file with a set-up section (chunk-length table, two parts, string
// table), information chunks and one staff of data whose chunks carry tags, odd sizes and pads.

#include <string>

#include "niff/niff_builder.h"

namespace vellora::test::niff {

inline std::string sample_chunk_lengths() {
  return clt({{"part", 10},
              {"stbl", -1},
              {"pghd", 0},
              {"syhd", 0},
              {"sthd", 0},
              {"tmsl", 5},
              {"clef", 3},
              {"note", 6},
              {"barl", 1},
              {"text", 2}});
}

inline std::string sample_note() {
  // step 2, duration 1/4, then object ID 5, voice 1, placement below, grace note, two flags.
  return chunk("note", octets({0, 2}) + be16(1) + be16(4) + tag(0x12, be16(5)) + tag(0x2F, be16(1)) +
                           tag(0x16, octets({0, 2, 1})) + tag(0x0E, be16(1) + be16(8)) +
                           tag(0x1B, octets({2})));
}

inline std::string sample_niff() {
  const std::string setup =
      list("setp", {sample_chunk_lengths(),
                    list("prts", {chunk("part", octets({0, 1, 0, 1, 0, 7, 1, 0, 0, 0})),
                                  chunk("part", octets({0, 2, 0, 13, 0, 0, 0, 0, 0, 0}))}),
                    chunk("stbl", std::string("\0Piano\0Pno\0Allegro\0", 19))});
  const std::string info =
      list("INFO", {chunk("INAM", std::string("Sonata\0", 7)), chunk("IART", std::string("Anon\0", 5)),
                    chunk("ISBJ", std::string("Study\0", 6))});
  const std::string staff =
      list("staf", {chunk("sthd"), time_slice(1, 0, 1), chunk("clef", octets({0, 2, 0})), time_slice(2, 0, 1),
                    sample_note(), chunk("zzzz", "abc"), chunk("barl", octets({1})),
                    chunk("text", be16(11) + tag_no_data(0x29))});
  const std::string data =
      list("data", {list("page", {chunk("pghd"), list("syst", {chunk("syhd"), staff})})});
  return form({setup, info, data});
}

}  // namespace vellora::test::niff

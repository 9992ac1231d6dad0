#pragma once
// The stave table: per stave (0..15) its clef, key and time signature at the start of the score
// (a working copy of the score's own, edited on the Stave tab) and its MIDI program and channel
// (kept only here). Columns 3 and 4 have no meaning; the seven-column shape is kept.

#include <cstdint>
#include <string>
#include <vector>

#include "base/table.h"

namespace vellora {

namespace StaveColumn {
inline constexpr int Clef = 0;     // ClefCode
inline constexpr int Key = 1;      // -7..+7
inline constexpr int TimeSig = 2;  // Time_Sig_Word; 0 is taken as 4/4
inline constexpr int Program = 5;  // General MIDI program 0..127
inline constexpr int Channel = 6;  // 0..15, 16 off
}  // namespace StaveColumn

inline constexpr int kChannelOff = 16;

using StaveTable = Table<int16_t, 2>;

inline StaveTable make_stave_table() { return StaveTable({15, 6}); }

// The name the stave list gives stave i (from 0) until the user names it: "(Staff  1)", a blank
// held for the number's sign.
inline std::string default_stave_name(int stave) { return "(Staff  " + std::to_string(stave + 1) + ")"; }

// The names of a fresh score's `staves` staves, each its default.
inline std::vector<std::string> default_stave_names(int staves) {
  std::vector<std::string> names;
  for (int stave = 0; stave < staves; ++stave) names.push_back(default_stave_name(stave));
  return names;
}

}  // namespace vellora

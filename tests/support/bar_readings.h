#pragma once
// How many ways the bars of a stave can be read: a braille reader must find one reading of the note
// and rest cells of every part of a bar that fills it, never two.

#include <string>
#include <vector>

#include "support/braille_music_reader.h"

namespace vellora::test {

// The bars of a stave (as read_stave takes them) whose parts fill them in more ways than one or in
// none, heeding the value signs, one line each naming the bar, its braille and the count of each
// part; a bar that cannot be read names its fault. A bar holding no music is passed over.
std::vector<std::string> bars_not_read_one_way(const std::vector<std::string>& bars,
                                               const std::vector<BarFrame>& frames, bool intervals_down);

}  // namespace vellora::test

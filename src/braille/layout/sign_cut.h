#pragma once
// Where a measure divided at a line's end may not be cut, in either layout: a sign that stands
// before what it belongs to goes to the next line with it. A value sign goes with the note or rest
// it names, an accidental and an octave mark with their note, and the in-accord sign is never cut
// in two. A line's part of a measure never ends with such a sign, nor holds a piece of one; nor
// does the next begin with the augmentation dots of a note or rest, which goes on with them.

#include <cstddef>
#include <string_view>

namespace vellora {

// How many of the first characters of `text` to keep where a cut would keep `kept`: the characters
// before the first of the signs that the kept part would end with, each belonging to the next, or
// before the sign the cut would fall inside, or before the note or rest whose dots the cut would
// part from it; else `kept`. Hidden mark pairs among the cells are looked through (between a note
// and its dots, only the fillers). The answer is 0 where every cell kept belongs to what follows.
size_t cut_before_parted_sign(std::string_view text, size_t kept);

}  // namespace vellora

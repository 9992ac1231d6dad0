#pragma once
// Where a measure divided at a line's end may not be cut, in either layout: a value sign names the
// value of the note or rest it stands before, so it goes to the next line with that note or rest.
// A line's part of a measure never ends with a value sign, nor holds a piece of one.

#include <cstddef>
#include <string_view>

namespace vellora {

// How many of the first characters of `text` to keep where a cut would keep `kept`: the characters
// before the value sign that the cut would end the kept part with or fall inside, else `kept`.
// Hidden mark pairs among the cells are looked through.
size_t cut_before_value_sign(std::string_view text, size_t kept);

}  // namespace vellora

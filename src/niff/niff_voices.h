#pragma once
// Which notes and rests of a NIFF file are divided into upper and lower parts. Voice tags divide a
// bar of a staff only where two voices meet in it; there the stem direction names a note's part and
// a rest's height names its own. A bar whose notes and rests all carry one voice is one part, so a
// single line whose stems turn with its pitch is read as the one line it is.

#include <vector>

namespace vellora {

struct NiffFile;

// One entry per item of the file, true for a note or rest that stands in a divided bar. A bar of a
// staff runs from a measure start to the next one, or to the next staff, system or page. The voice
// in force is followed through the tags of every chunk that has a handler, as the reading follows
// it; where a tag list cannot be read the reading stops too, and the items from there on are not
// divided.
std::vector<bool> niff_divided_items(const NiffFile& file);

}  // namespace vellora

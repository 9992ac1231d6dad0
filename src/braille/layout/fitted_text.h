#pragma once
// A text that stands on lines of its own among the music (a rehearsal mark) put on braille lines
// of a given width, so that no line is longer than the width whatever the indent or the text.

#include <string>
#include <vector>

namespace vellora {

// The text after `indent` blanks when it fits there; else as far in as it still fits; else, being
// wider than a whole line, broken at its last blank within the width (where the width ends, in a
// word longer than a line) over as many lines as it needs. Every cell is kept; mark pairs take no
// cell and are never parted; blanks at a break are dropped.
std::vector<std::string> fitted_text_lines(const std::string& text, long long indent, long long width);

}  // namespace vellora

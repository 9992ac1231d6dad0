#pragma once
// The RTF form of a rich-text box, as the score file stores it: the text with its colours,
// underlines and paragraph alignments. The RTF written is plain 7-bit ASCII (every other byte as
// \'hh), each paragraph on a line of its own ending with its \par, and a \pard with \qc or \qr
// where the alignment changes; the final paragraph too ends with \par, which a reader takes as the
// end of the text and not as a line break. Reading takes back everything written, byte for byte;
// other RTF is read as far as it holds text, colours, underlines and alignments, and anything that
// is not RTF is taken as plain text. Truncated or hostile input gives what could be read.

#include <string>
#include <string_view>

#include "ui/geometry.h"
#include "ui/rich_text.h"

namespace vellora::ui {

std::string write_rtf(const RichText& content, const FontSpec& font);
RichText read_rtf(std::string_view rtf);

}  // namespace vellora::ui

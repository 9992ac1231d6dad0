#include "braille/text/title_translation.h"

#include <algorithm>

namespace vellora {

literary::Text collect_title_text(const ui::RichText& title) {
  literary::Text text;
  text.reserve(title.text.size() + 2);
  const std::string& typed = title.text;
  for (size_t i = 0; i < typed.size(); ++i) {
    // A line end stays one, CR LF as it is and a lone CR or LF as CR LF; every other character is
    // written as the braille can, each of its units marked when the character is red.
    if (typed[i] == '\r' || typed[i] == '\n') {
      if (typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
      text += u"\r\n";
      continue;
    }
    const bool red = i < title.formats.size() && title.formats[i].colour == ui::kRed;
    for (const char16_t unit : literary::print_text(std::string_view(typed).substr(i, 1))) {
      if (red) text.push_back(literary::kNoTranslateMark);
      text.push_back(unit);
    }
  }
  if (!typed.empty() && typed.back() != '\n' && typed.back() != '\r') text += u"\r\n";
  return text;
}

std::string form_title_lines(std::string_view braille, const std::vector<ui::Alignment>& alignments,
                             int line_width) {
  const size_t width = static_cast<size_t>(std::max(line_width, 1));
  std::string out;
  auto put_line = [&](bool centred, std::string_view line, std::string_view ending) {
    if (centred) out.append((width - std::min(line.size(), width)) / 2, ' ');
    out += line;
    out += ending;
  };
  size_t from = 0;
  for (size_t paragraph = 0;; ++paragraph) {
    const bool centred = paragraph < alignments.size() && alignments[paragraph] == ui::Alignment::Centre;
    for (;;) {
      const size_t end = braille.find("\r\n", from);
      if (end == std::string_view::npos) return out + "\r\n";
      const std::string_view rest = braille.substr(from, end - from);
      if (rest.size() <= width) {
        put_line(centred, rest, "\r\n");
        from = end + 2;
        break;
      }
      // The last blank with between 1 and `width` cells before it ends the line; it stays there.
      const size_t blank = rest.rfind(' ', width);
      if (blank != std::string_view::npos && blank >= 1) {
        put_line(centred, rest.substr(0, blank), " \r\n");
        from += blank + 1;
      } else {
        put_line(false, rest.substr(0, width), "\r\n");
        from += width;
      }
    }
  }
}

}  // namespace vellora
